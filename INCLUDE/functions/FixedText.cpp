#include "functions/FixedText.h"

#include <array>
#include <cfloat>
#include <cstdint>
#include <cstring>
#include <iomanip>
#include <string_view>
#include <utility>

#include "functions/PowersOfTen.h"

namespace {

using u128 = unsigned __int128;

// Decimal digits of q, most significant first, into buf; returns their count.
int U128Digits(u128 q, char* buf) {
  char tmp[48];
  int n = 0;
  do {
    std::uint64_t part = static_cast<std::uint64_t>(q % kPow10U[19]);
    q /= kPow10U[19];
    for (int k = 0; k < 19 && (q != 0 || part != 0); ++k) {
      tmp[n++] = static_cast<char>('0' + part % 10);
      part /= 10;
    }
  } while (q != 0);
  if (n == 0) tmp[n++] = '0';
  for (int k = 0; k < n; ++k) buf[k] = tmp[n - 1 - k];
  return n;
}

constexpr char kPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// out.write(text, n): straight into the buffer when the stream is good, tied to
// nothing and not unit-buffered (all a sentry would check or do), else write().
void Put(std::ostream& out, const char* text, std::streamsize n) {
  std::streambuf* buf = out.rdbuf();
  if (buf != nullptr && out.good() && out.tie() == nullptr &&
      !(out.flags() & std::ios_base::unitbuf)) {
    if (buf->sputn(text, n) != n) out.setstate(std::ios_base::badbit);
    return;
  }
  out.write(text, n);
}

}  // namespace

namespace {

// Scaled reads the bytes of the x87 80-bit type: the 64-bit mantissa with its
// explicit integer bit in bytes 0 to 7, sign and exponent in bytes 8 and 9.
static_assert(LDBL_MANT_DIG == 64, "long double must be the 80-bit extended type");

// q = |v| 10^p rounded to an integer, ties to even, and the sign of v; false
// for the values the stream writes itself (NaN, infinities, more than 19
// decimals, magnitudes beyond 2^64).
[[gnu::always_inline]] inline bool Scaled(const long double& v, int p, u128& q, bool& negative) {
  if (p < 0 || p > 19) return false;
  const auto* raw = reinterpret_cast<const unsigned char*>(&v);
  std::uint64_t m;
  std::memcpy(&m, raw, 8);
  const unsigned se = raw[8] | (static_cast<unsigned>(raw[9]) << 8);
  negative = (se & 0x8000u) != 0;
  const int bexp = static_cast<int>(se & 0x7fffu);
  if (bexp == 0x7fff) return false;  // infinity, NaN
  // v = m * 2^e; denormals have the exponent of the smallest normal value.
  const int e = (bexp == 0 ? 1 : bexp) - 16383 - 63;
  if (m == 0) {
    q = 0;
    return true;
  }
  const u128 prod = static_cast<u128>(m) * kPow10U[p];  // < 2^128
  if (e >= 0) {
    if (e >= 64) return false;
    if ((prod >> (127 - e)) != 0) return false;
    q = prod << e;
    return true;
  }
  const int s = -e;
  if (s >= 128) return false;
  // Ties to even without a branch: the rest below the cut plus half - 1 plus
  // the last kept bit carries into that bit exactly when the rest exceeds
  // half, or equals it with the kept value odd (prod < 2^127.2, no overflow).
  const u128 half = static_cast<u128>(1) << (s - 1);
  q = (prod + (half - 1) + ((prod >> s) & 1)) >> s;
  return true;
}

// Decimal digits of u (1 for 0): from its bit length, log10(2) ~ 1233 / 4096,
// corrected by one comparison.
inline int DigitCount(std::uint64_t u) {
  const int bits = 64 - __builtin_clzll(u | 1);
  const int t = (bits * 1233) >> 12;  // digits - 1, or one less
  const int n = t + 1 - (u < kPow10U[t] ? 1 : 0);
  return n > 0 ? n : 1;
}

// Length of the text of q / 10^p with p decimals and its sign.
inline int FixedLength(std::uint64_t q, bool negative, int p) {
  const int nd = DigitCount(q);
  const int ni = nd > p ? nd - p : 1;
  return (negative ? 1 : 0) + ni + (p > 0 ? 1 + p : 0);
}

// Exactly D decimal digits of x < 10^D (leading zeros kept) at out, two at a
// time from a table; the divisors are constants and the parts of more than
// four digits are split first, so their digits do not wait on each other.
template <int D>
[[gnu::always_inline]] inline void Digits(std::uint64_t x, char* out) {
  if constexpr (D > 8) {
    Digits<D - 8>(x / 100000000U, out);
    Digits<8>(x % 100000000U, out + D - 8);
  } else if constexpr (D > 4) {
    const auto y = static_cast<std::uint32_t>(x);
    Digits<D - 4>(y / 10000U, out);
    Digits<4>(y % 10000U, out + D - 4);
  } else if constexpr (D > 2) {
    const auto y = static_cast<std::uint32_t>(x);
    Digits<D - 2>(y / 100U, out);
    std::memcpy(out + D - 2, kPairs + 2 * (y % 100U), 2);
  } else if constexpr (D == 2) {
    std::memcpy(out, kPairs + 2 * x, 2);
  } else if constexpr (D == 1) {
    *out = static_cast<char>('0' + x);
  }
}

// The integer digits of u (at least one), written backwards so that they end
// just before end; returns where they start.
[[gnu::always_inline]] inline char* IntegerDigits(std::uint64_t u, char* end) {
  char* e = end;
  while (u >= 100) {
    const std::uint64_t r = u % 100;
    u /= 100;
    e -= 2;
    std::memcpy(e, kPairs + 2 * r, 2);
  }
  if (u >= 10) {
    e -= 2;
    std::memcpy(e, kPairs + 2 * u, 2);
  } else {
    *--e = static_cast<char>('0' + u);
  }
  return e;
}

// Decimal text of v (a leading '-' when negative), two digits at a time from a
// table, written backwards so that it ends just before end; returns where it
// starts.
char* IntDigits(long v, char* end) {
  const std::uint64_t u =
      v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
  char* d = IntegerDigits(u, end);
  if (v < 0) *--d = '-';
  return d;
}

// The text of q / 10^P (its length from FixedLength), written so that
// it ends just before end: the sign, the integer digits (at least one), the
// point and P decimals.
template <int P>
void WriteFixedP(std::uint64_t q, bool negative, char* end) {
  std::uint64_t ip = q;
  if constexpr (P > 0) {
    ip = q / kPow10U[P];
    Digits<P>(q % kPow10U[P], end - P);
    end[-P - 1] = '.';
    end -= P + 1;
  }
  char* s = IntegerDigits(ip, end);
  if (negative) s[-1] = '-';
}

template <int... P>
constexpr auto MakeWriters(std::integer_sequence<int, P...>) {
  using Writer = void (*)(std::uint64_t, bool, char*);
  return std::array<Writer, sizeof...(P)>{&WriteFixedP<P>...};
}

constexpr auto kWriters = MakeWriters(std::make_integer_sequence<int, 20>{});

// The text of q / 10^p (p from 0 to 19) written backwards so that it ends just
// before end: the decimals, the point, the integer digits (at least one), the
// sign.
[[gnu::always_inline]] inline void WriteFixed(std::uint64_t q, bool negative, int p, char* end) {
  kWriters[static_cast<unsigned>(p)](q, negative, end);
}

}  // namespace

int FixedDigits(long double v, int p, char* buf) {
  u128 q;
  bool negative;
  if (!Scaled(v, p, q, negative)) return -1;
  if ((q >> 64) == 0) {
    const int n = FixedLength(static_cast<std::uint64_t>(q), negative, p);
    WriteFixed(static_cast<std::uint64_t>(q), negative, p, buf + n);
    return n;
  }
  // Above 2^64 (rare in the files): all digits first, then sign and point.
  char digits[48];
  const int nd = U128Digits(q, digits);
  int len = 0;
  if (negative) buf[len++] = '-';
  if (nd <= p) {  // no integer digit: "0." and the decimals, leading zeros first
    buf[len++] = '0';
    buf[len++] = '.';
    for (int k = nd; k < p; ++k) buf[len++] = '0';
    std::memcpy(buf + len, digits, static_cast<unsigned>(nd));
    return len + nd;
  }
  const int ni = nd - p;
  std::memcpy(buf + len, digits, static_cast<unsigned>(ni));
  len += ni;
  if (p > 0) {
    buf[len++] = '.';
    std::memcpy(buf + len, digits + ni, static_cast<unsigned>(p));
    len += p;
  }
  return len;
}

void PutFixed(std::ostream& out, long double v, int w, int p) {
  const std::ios_base::fmtflags fl = out.flags();
  const std::ios_base::fmtflags plain =
      std::ios_base::fixed | std::ios_base::dec | std::ios_base::skipws | std::ios_base::unitbuf |
      std::ios_base::left | std::ios_base::right | std::ios_base::boolalpha;
  char text[80];
  int len = -1;
  if ((fl & std::ios_base::floatfield) == std::ios_base::fixed && (fl & ~plain) == 0)
    len = FixedDigits(v, p, text);
  if (len < 0) {
    out << std::setw(w) << std::setprecision(p) << v;
    return;
  }
  out.width(0);
  out.precision(p);
  if (w > len) {
    char field[128];
    if (w <= static_cast<int>(sizeof field)) {
      const char fill = out.fill();
      const int pad = w - len;
      if (fl & std::ios_base::left) {
        std::memcpy(field, text, static_cast<std::size_t>(len));
        std::memset(field + len, fill, static_cast<std::size_t>(pad));
      } else {
        std::memset(field, fill, static_cast<std::size_t>(pad));
        std::memcpy(field + pad, text, static_cast<std::size_t>(len));
      }
      Put(out, field, w);
      return;
    }
    out << std::setw(w) << std::setprecision(p) << v;
    return;
  }
  Put(out, text, len);
}

void PutInt(std::ostream& out, long v, int w) {
  const std::ios_base::fmtflags fl = out.flags();
  const std::ios_base::fmtflags plain =
      std::ios_base::floatfield | std::ios_base::dec | std::ios_base::skipws |
      std::ios_base::unitbuf | std::ios_base::left | std::ios_base::right |
      std::ios_base::boolalpha;
  if ((fl & ~plain) != 0 || (fl & std::ios_base::basefield) != std::ios_base::dec ||
      w > 64) {
    out << std::setw(w) << v;
    return;
  }
  char field[96];
  char* end = field + sizeof field;
  char* d = IntDigits(v, end);
  const int len = static_cast<int>(end - d);
  out.width(0);
  if (w > len) {
    const int pad = w - len;
    if (fl & std::ios_base::left) {
      std::memmove(field, d, static_cast<std::size_t>(len));
      std::memset(field + len, out.fill(), static_cast<std::size_t>(pad));
      Put(out, field, w);
    } else {
      d -= pad;
      std::memset(d, out.fill(), static_cast<std::size_t>(pad));
      Put(out, d, w);
    }
    return;
  }
  Put(out, d, len);
}

namespace {
FieldLine* newestLine = nullptr;
}  // namespace

FieldLine::FieldLine(std::ostream& o) : out(o), older(newestLine) {
  if (older) older->newer = this;
  newestLine = this;
  const std::ios_base::fmtflags fl = out.flags();
  // Right alignment is the default: no adjustment flag at all pads alike.
  const std::ios_base::fmtflags usual =
      std::ios_base::fixed | std::ios_base::dec | std::ios_base::skipws;
  const std::ios_base::fmtflags adjust = fl & std::ios_base::adjustfield;
  fast = (fl & ~std::ios_base::adjustfield) == usual &&
         (adjust == std::ios_base::right || adjust == std::ios_base::fmtflags{}) &&
         out.fill() == ' ';
  row.resize(1024);
}

FieldLine::~FieldLine() {
  if (older) older->newer = newer;
  if (newer)
    newer->older = older;
  else
    newestLine = older;
}

void FlushPendingLines() {
  FieldLine* line = newestLine;
  while (line && line->older) line = line->older;
  for (; line; line = line->newer) {
    line->Flush();
    line->out.flush();
  }
}

void FieldLine::Grow(std::size_t n) { row.resize(2 * (len + n)); }

template <class F>
void FieldLine::Side(F put) {
  if (!side) {
    side = std::make_unique<std::ostringstream>();
    side->flags(out.flags());
    side->fill(out.fill());
    side->precision(precision >= 0 ? precision : out.precision());
  }
  side->str("");
  put();
  const std::string t = side->str();
  Room(t.size());
  std::memcpy(row.data() + len, t.data(), t.size());
  len += t.size();
  precision = static_cast<int>(side->precision());
}

void FieldLine::SideChar(char c) {
  Side([&] { *side << c; });
}

void FieldLine::Text(const char* t, std::size_t n, int w) {
  if (!fast) return Side([&] { *side << std::setw(w) << std::string_view(t, n); });
  Pad(w, n);
  Room(n);
  std::memcpy(row.data() + len, t, n);
  len += n;
}

void FieldLine::Int(long v, int w) {
  if (!fast) return Side([&] { *side << std::setw(w) << v; });
  // The text goes straight to its place after the padding; it fits a usual
  // field of D places for digits (the width less the sign) when u < 10^D.
  const std::uint64_t u = v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
  const int digits = w - (v < 0 ? 1 : 0);
  if (w <= 32 && digits > 0 && (digits >= 20 || u < kPow10U[digits]))
    return UsualField(w, [&](char* end) { IntDigits(v, end); });
  const std::size_t n = static_cast<std::size_t>(DigitCount(u) + (v < 0 ? 1 : 0));
  Field(w, n, [&](char* end) { IntDigits(v, end); });
}

void FieldLine::Fixed(const long double& v, int w, int p) {
  u128 q;
  bool negative;
  // The usual field: its text fits the width.  With D places for digits
  // (the width less the sign and the point, more than p for the digit before
  // the point), it fits when q < 10^D, a test that does not wait for the
  // digit count of q (any q below 2^64 when D is 20 or more).
  if (fast && w <= 32 && Scaled(v, p, q, negative)) {
    const int digits = w - (negative ? 1 : 0) - (p > 0 ? 1 : 0);
    if (digits > p && (digits < 20 ? q < kPow10U[digits] : (q >> 64) == 0)) {
      const std::uint64_t u = static_cast<std::uint64_t>(q);
      UsualField(w, [&](char* end) { WriteFixed(u, negative, p, end); });
      precision = p;
      if (side) side->precision(p);
      return;
    }
  }
  FixedOther(v, w, p);
}

void FieldLine::FixedOther(const long double& v, int w, int p) {
  u128 q;
  bool negative;
  if (fast && Scaled(v, p, q, negative) && (q >> 64) == 0) {
    const std::uint64_t u = static_cast<std::uint64_t>(q);
    const int n = FixedLength(u, negative, p);
    Field(w, static_cast<std::size_t>(n), [&](char* end) { WriteFixed(u, negative, p, end); });
  } else {
    char num[64];
    const int n = fast ? FixedDigits(v, p, num) : -1;
    if (n < 0) return Side([&] { *side << std::setw(w) << std::setprecision(p) << v; });
    Pad(w, static_cast<std::size_t>(n));
    Room(static_cast<std::size_t>(n));
    std::memcpy(row.data() + len, num, static_cast<std::size_t>(n));
    len += static_cast<std::size_t>(n);
  }
  precision = p;
  if (side) side->precision(p);
}

void FieldLine::Flush(std::size_t pending) {
  if (len < pending) return;
  if (len > 0) Put(out, row.data(), static_cast<std::streamsize>(len));
  len = 0;
  if (precision >= 0) out.precision(precision);
}

#include "functions/FixedText.h"

#include <cfloat>
#include <cstdint>
#include <cstring>
#include <iomanip>
#include <string_view>

#include "functions/PowersOfTen.h"

namespace {

using u128 = unsigned __int128;

constexpr char kPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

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

// Decimal digits of u (1 for 0).
inline int DigitCount(std::uint64_t u) {
  int n = 1;
  while (n < 20 && u >= kPow10U[n]) ++n;
  return n;
}

// Length of the text of q / 10^p with p decimals and its sign.
inline int FixedLength(std::uint64_t q, bool negative, int p) {
  const int nd = DigitCount(q);
  const int ni = nd > p ? nd - p : 1;
  return (negative ? 1 : 0) + ni + (p > 0 ? 1 + p : 0);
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

// The text of q / 10^p (p from 0 to 19) written backwards so that it ends just
// before end: the decimals two at a time, the point, the integer digits (at
// least one), the sign.
[[gnu::always_inline]] inline void WriteFixed(std::uint64_t q, bool negative, int p, char* end) {
  const bool point = p > 0;
  for (; p >= 2; p -= 2) {
    end -= 2;
    std::memcpy(end, kPairs + 2 * (q % 100), 2);
    q /= 100;
  }
  if (p == 1) {
    *--end = static_cast<char>('0' + q % 10);
    q /= 10;
  }
  if (point) *--end = '.';
  char* s = IntegerDigits(q, end);
  if (negative) s[-1] = '-';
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
  return -1;  // above 2^64, rare in the files: the stream writes it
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
      out.write(field, w);
      return;
    }
    out << std::setw(w) << std::setprecision(p) << v;
    return;
  }
  out.write(text, len);
}

void PutInt(std::ostream& out, long v, int w) { out << std::setw(w) << v; }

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
  if (len > 0) out.write(row.data(), static_cast<std::streamsize>(len));
  len = 0;
  if (precision >= 0) out.precision(precision);
}

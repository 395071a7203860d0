#include "functions/FixedText.h"

#include <cstdint>
#include <cstring>
#include <iomanip>
#include <string_view>

namespace {

using u128 = unsigned __int128;

constexpr std::uint64_t kPow10[20] = {1ULL,
                                      10ULL,
                                      100ULL,
                                      1000ULL,
                                      10000ULL,
                                      100000ULL,
                                      1000000ULL,
                                      10000000ULL,
                                      100000000ULL,
                                      1000000000ULL,
                                      10000000000ULL,
                                      100000000000ULL,
                                      1000000000000ULL,
                                      10000000000000ULL,
                                      100000000000000ULL,
                                      1000000000000000ULL,
                                      10000000000000000ULL,
                                      100000000000000000ULL,
                                      1000000000000000000ULL,
                                      10000000000000000000ULL};

// Decimal digits of q, most significant first, into buf; returns their count.
int U128Digits(u128 q, char* buf) {
  char tmp[48];
  int n = 0;
  do {
    std::uint64_t part = static_cast<std::uint64_t>(q % kPow10[19]);
    q /= kPow10[19];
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

// Decimal text of v (a leading '-' when negative), written backwards so that it
// ends just before end; returns where it starts.
char* IntDigits(long v, char* end) {
  char* d = end;
  unsigned long u = v < 0 ? 0UL - static_cast<unsigned long>(v) : static_cast<unsigned long>(v);
  do {
    *--d = static_cast<char>('0' + u % 10);
    u /= 10;
  } while (u != 0);
  if (v < 0) *--d = '-';
  return d;
}

}  // namespace

int FixedDigits(long double v, int p, char* buf) {
  static_assert(sizeof(long double) >= 10, "80-bit extended long double expected");
  if (p < 0 || p > 19) return -1;
  unsigned char raw[sizeof(long double)];
  std::memcpy(raw, &v, sizeof raw);
  std::uint64_t m;
  std::memcpy(&m, raw, 8);
  const unsigned se = raw[8] | (static_cast<unsigned>(raw[9]) << 8);
  const bool negative = (se & 0x8000u) != 0;
  const int bexp = static_cast<int>(se & 0x7fffu);
  if (bexp == 0x7fff) return -1;  // infinity, NaN
  // v = m * 2^e; denormals have the exponent of the smallest normal value.
  const int e = (bexp == 0 ? 1 : bexp) - 16383 - 63;

  // q = m * 10^p * 2^e rounded to an integer, ties to even.
  u128 q;
  if (m == 0) {
    q = 0;
  } else {
    const u128 prod = static_cast<u128>(m) * kPow10[p];  // < 2^128
    if (e >= 0) {
      if (e >= 64) return -1;
      if ((prod >> (127 - e)) != 0) return -1;
      q = prod << e;
    } else {
      const int s = -e;
      if (s >= 128) return -1;
      q = prod >> s;
      const u128 rest = prod & ((static_cast<u128>(1) << s) - 1);
      const u128 half = static_cast<u128>(1) << (s - 1);
      if (rest > half || (rest == half && (q & 1) != 0)) ++q;
    }
  }

  // The digits of q without leading zeros: below 2^64 in blocks of eight from
  // the end, each made of 32-bit steps; larger values (rare in the files)
  // through U128Digits.
  // 24 bytes of slack after the digits let them be copied in fixed-size blocks.
  char digits[48 + 24];
  const char* d;
  int nd;
  if ((q >> 64) == 0) {
    char* const end = digits + 48;
    char* e = end;
    std::uint64_t u = static_cast<std::uint64_t>(q);
    while (u >= 100000000u) {
      std::uint32_t low = static_cast<std::uint32_t>(u % 100000000u);
      u /= 100000000u;
      const std::uint32_t a = low / 10000, b = low % 10000;
      e -= 8;
      std::memcpy(e, kPairs + 2 * (a / 100), 2);
      std::memcpy(e + 2, kPairs + 2 * (a % 100), 2);
      std::memcpy(e + 4, kPairs + 2 * (b / 100), 2);
      std::memcpy(e + 6, kPairs + 2 * (b % 100), 2);
    }
    std::uint32_t top = static_cast<std::uint32_t>(u);
    while (top >= 100) {
      const std::uint32_t r = top % 100;
      top /= 100;
      e -= 2;
      std::memcpy(e, kPairs + 2 * r, 2);
    }
    if (top >= 10) {
      e -= 2;
      std::memcpy(e, kPairs + 2 * top, 2);
    } else {
      *--e = static_cast<char>('0' + top);
    }
    d = e;
    nd = static_cast<int>(end - e);
  } else {
    nd = U128Digits(q, digits);
    d = digits;
  }
  int len = 0;
  if (negative) buf[len++] = '-';
  // buf holds 64 characters: a text of up to 42 with a block of 24 after its
  // last start fits; longer ones are copied by their length.
  auto copy = [&](const char* from, unsigned n) {
    if (n <= 24 && len + 24 <= 64)
      std::memcpy(buf + len, from, 24);
    else
      std::memcpy(buf + len, from, n);
    len += static_cast<int>(n);
  };
  if (nd <= p) {  // no integer digit: "0." and the decimals, leading zeros first
    buf[len++] = '0';
    buf[len++] = '.';
    for (int k = nd; k < p; ++k) buf[len++] = '0';
    copy(d, static_cast<unsigned>(nd));
    return len;
  }
  const int ni = nd - p;
  copy(d, static_cast<unsigned>(ni));
  if (p > 0) {
    buf[len++] = '.';
    copy(d + ni, static_cast<unsigned>(p));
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

FieldLine::FieldLine(std::ostream& o) : out(o) {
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
  char text[24];
  char* end = text + sizeof text;
  const char* d = IntDigits(v, end);
  const std::size_t n = static_cast<std::size_t>(end - d);
  Pad(w, n);
  Room(n);
  std::memcpy(row.data() + len, d, n);
  len += n;
}

void FieldLine::Fixed(long double v, int w, int p) {
  char num[64];
  const int n = fast ? FixedDigits(v, p, num) : -1;
  if (n < 0) return Side([&] { *side << std::setw(w) << std::setprecision(p) << v; });
  Pad(w, static_cast<std::size_t>(n));
  Room(sizeof num);
  std::memcpy(row.data() + len, num, sizeof num);  // one fixed-size copy; n of it counts
  len += static_cast<std::size_t>(n);
  precision = p;
  if (side) side->precision(p);
}

void FieldLine::Flush(std::size_t pending) {
  if (len < pending) return;
  if (len > 0) Put(out, row.data(), static_cast<std::streamsize>(len));
  len = 0;
  if (precision >= 0) out.precision(precision);
}

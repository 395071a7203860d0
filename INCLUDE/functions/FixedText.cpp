#include "functions/FixedText.h"

#include <cstdint>
#include <cstring>
#include <iomanip>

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
  if ((q >> 64) == 0) {
    std::uint64_t v = static_cast<std::uint64_t>(q);
    do {
      tmp[n++] = static_cast<char>('0' + v % 10);
      v /= 10;
    } while (v != 0);
    for (int k = 0; k < n; ++k) buf[k] = tmp[n - 1 - k];
    return n;
  }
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

  char digits[48];
  int nd = U128Digits(q, digits);
  int len = 0;
  if (negative) buf[len++] = '-';
  if (nd <= p) {  // pad to one integer digit and p decimals
    const int pad = p + 1 - nd;
    std::memmove(digits + pad, digits, static_cast<std::size_t>(nd));
    std::memset(digits, '0', static_cast<std::size_t>(pad));
    nd = p + 1;
  }
  const int ni = nd - p;
  std::memcpy(buf + len, digits, static_cast<std::size_t>(ni));
  len += ni;
  if (p > 0) {
    buf[len++] = '.';
    std::memcpy(buf + len, digits + ni, static_cast<std::size_t>(p));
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
      out.write(field, w);
      return;
    }
    out << std::setw(w) << std::setprecision(p) << v;
    return;
  }
  out.write(text, len);
}

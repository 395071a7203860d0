#include "functions/LineWords.h"

#include <bit>
#include <cstring>

#include <emmintrin.h>

#include "functions/PowersOfTen.h"

namespace {

// Bit i set where p[i] is white space, for the 64 characters at p.
std::uint64_t WhiteMask(const char* p)
{
  const __m128i blank = _mm_set1_epi8(' ');
  const __m128i tab = _mm_set1_epi8('\t');
  const __m128i span = _mm_set1_epi8('\r' - '\t');
  std::uint64_t mask = 0;
  for (int k = 0; k < 4; ++k) {
    const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * k));
    const __m128i d = _mm_sub_epi8(c, tab);  // 0 to 4 for tab to carriage return
    const __m128i ctrl = _mm_cmpeq_epi8(_mm_min_epu8(d, span), d);
    const auto white =
        static_cast<std::uint16_t>(_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(c, blank), ctrl)));
    mask |= static_cast<std::uint64_t>(white) << (16 * k);
  }
  return mask;
}

// '0' in the low 8 - k bytes of a word of eight characters, for k = 0 to 8.
constexpr std::uint64_t kLeadingZeros[9] = {
    0x3030303030303030ULL, 0x30303030303030ULL, 0x303030303030ULL, 0x3030303030ULL,
    0x30303030ULL,         0x303030ULL,         0x3030ULL,         0x30ULL,
    0ULL};

// The value of the k (1 to 8) digits at p: the eight characters at p, moved
// so that the k digits are the last ones and preceded by '0's, are converted
// at once (the first character is the lowest byte).
[[gnu::always_inline]] inline std::uint64_t ChunkValue(const char* p, int k)
{
  std::uint64_t x;
  std::memcpy(&x, p, 8);
  x = (x << (64 - 8 * k)) | kLeadingZeros[k];
  x -= 0x3030303030303030ULL;
  x = x * 10 + (x >> 8);  // pairs of digits in every other byte
  return (((x & 0x000000FF000000FFULL) * (100 + (1000000ULL << 32))) +
          (((x >> 16) & 0x000000FF000000FFULL) * (1 + (10000ULL << 32)))) >>
         32;
}

// The value of the n (0 to 19) digits at p (0 for none); below 10^19, it fits.
[[gnu::always_inline]] inline std::uint64_t DigitsValue(const char* p, int n)
{
  if (n == 0) return 0;
  if (n <= 8) return ChunkValue(p, n);
  if (n <= 16) return ChunkValue(p, n - 8) * 100000000ULL + ChunkValue(p + n - 8, 8);
  return (ChunkValue(p, n - 16) * 100000000ULL + ChunkValue(p + n - 16, 8)) * 100000000ULL +
         ChunkValue(p + n - 8, 8);
}

// Bit i set where p[i] is a digit, and where it is a decimal point, for the
// 32 characters at p.
struct Classes {
  unsigned digits, points;
};

[[gnu::always_inline]] inline Classes Classify(const char* p)
{
  const __m128i c0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  const __m128i c1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16));
  const __m128i zero = _mm_set1_epi8('0');
  const __m128i nine = _mm_set1_epi8(9);
  const __m128i point = _mm_set1_epi8('.');
  auto mask = [](__m128i lo, __m128i hi) {
    return static_cast<unsigned>(_mm_movemask_epi8(lo)) |
           (static_cast<unsigned>(_mm_movemask_epi8(hi)) << 16);
  };
  const __m128i d0 = _mm_sub_epi8(c0, zero), d1 = _mm_sub_epi8(c1, zero);  // 0 to 9 for digits
  return {mask(_mm_cmpeq_epi8(_mm_min_epu8(d0, nine), d0), _mm_cmpeq_epi8(_mm_min_epu8(d1, nine), d1)),
          mask(_mm_cmpeq_epi8(c0, point), _mm_cmpeq_epi8(c1, point))};
}

// The value of the n (1 to 18) characters at p when they are all digits.
[[gnu::always_inline]] inline bool Digits(const char* p, int n, std::uint64_t& v)
{
  const unsigned all = (1u << n) - 1;
  if ((Classify(p).digits & all) != all) return false;
  v = DigitsValue(p, n);
  return true;
}

}  // namespace

void LineWords::Places(std::uint64_t marks, std::uint16_t base, std::uint16_t* at, long& n)
{
  // Eight places written whether there are as many or not (there is room for
  // them, and later ones overwrite the extra): no branch on the count in the
  // usual case.
  long found = 0;
  if (n < kMaxWords) {
#pragma GCC unroll 8
    for (int j = 0; j < 8; ++j) {
      at[n + j] = static_cast<std::uint16_t>(base + std::countr_zero(marks));
      found += marks != 0;
      marks &= marks - 1;
    }
  }
  for (; marks != 0; ++found, marks &= marks - 1)
    if (n + found < kMaxWords) at[n + found] = static_cast<std::uint16_t>(base + std::countr_zero(marks));
  n += found;
}

bool LineWords::Split(const char* line)
{
  const std::size_t n = std::strlen(line);
  count = 0;
  if (n > kRoom) return false;
  std::memcpy(text, line, n);
  std::memset(text + n, ' ', kPad);
  long ends = 0;
  std::uint64_t before = 1;  // the place before the line counts as white space
  // Up to the group that holds the blank after the last character, where the
  // last word ends.
  for (std::size_t base = 0; base <= n; base += 64) {
    const std::uint64_t white = WhiteMask(text + base);
    const std::uint64_t after = (white << 1) | before;  // white space before each place
    before = white >> 63;
    Places(~white & after, static_cast<std::uint16_t>(base), begin, count);
    Places(white & ~after, static_cast<std::uint16_t>(base), end, ends);
  }
  return true;
}

bool LineWords::Unsigned(int k, unsigned long& v) const
{
  const int n = end[k] - begin[k];
  std::uint64_t u;
  if (n > 18 || !Digits(text + begin[k], n, u)) return false;
  v = u;
  return true;
}

bool LineWords::Signed(int k, long& v) const
{
  const char* p = text + begin[k];
  const char* const e = text + end[k];
  const bool negative = *p == '-';
  if (*p == '-' || *p == '+') ++p;
  const int n = static_cast<int>(e - p);
  std::uint64_t u;
  if (n == 0 || n > 18 || !Digits(p, n, u)) return false;
  v = negative ? -static_cast<long>(u) : static_cast<long>(u);
  return true;
}

// Word k as a plain decimal number (see Decimal()), its characters checked
// at once.
[[gnu::always_inline]] inline bool LineWords::DecimalAt(int k, long double& v) const
{
  const char* p = text + begin[k];
  const char* const e = text + end[k];
  const bool negative = *p == '-';
  if (*p == '-' || *p == '+') ++p;
  const int n = static_cast<int>(e - p);
  if (n > 20) return false;  // more than 19 digits and a point
  const unsigned all = (1u << n) - 1;
  const Classes c = Classify(p);  // there is room to read 32 characters
  const unsigned points = c.points & all;
  if (((c.digits & all) | points) != all || (points & (points - 1)) != 0) return false;
  const int ni = points != 0 ? std::countr_zero(points) : n;
  const int nf = points != 0 ? n - ni - 1 : 0;
  if (ni + nf == 0 || ni + nf > 19) return false;
  const std::uint64_t m = DigitsValue(p, ni) * kPow10U[nf] + DigitsValue(p + ni + 1, nf);
  const long double r = static_cast<long double>(m) / kPow10L[nf];
  v = negative ? -r : r;
  return true;
}

bool LineWords::Decimal(int k, long double& v) const { return DecimalAt(k, v); }

bool LineWords::Decimals(int k, int count, long double* v) const
{
  for (int j = 0; j < count; ++j)
    if (!DecimalAt(k + j, v[j])) return false;
  return true;
}

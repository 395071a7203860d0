// The plain number forms that the fast readers take themselves; every other
// form goes to the standard scanner, which gives the same value for these.
//
// PlainInteger: an optional sign (only when `sign`) and 1 to 18 digits.
// PlainDecimal: an optional sign and 1 to 19 digits in all, with or without a
// decimal point.  Either must end at white space or at the end of the text.
// On success the value is stored in v, p is moved past the number and the
// result is true; otherwise nothing changes and the result is false.  A
// decimal of that form is the quotient of two integers that the extended type
// holds exactly (the digits, up to 19, fit its 64-bit mantissa, whatever their
// leading zeros), so one correctly rounded division gives the correctly
// rounded value that the standard scanner gives.
#pragma once

#include <cstdint>

#include "functions/PowersOfTen.h"
#include "functions/WhiteSpace.h"

namespace plainnumber {

inline bool Digit(char c) { return c >= '0' && c <= '9'; }
inline bool EndOfNumber(char c) { return c == '\0' || IsWhite(c); }

}  // namespace plainnumber

[[gnu::always_inline]] inline bool PlainInteger(const char*& p, bool sign, long& v)
{
  using plainnumber::Digit;
  const char* s = p;
  bool neg = false;
  if (sign && (*s == '+' || *s == '-')) neg = *s++ == '-';
  long n = 0;
  int nd = 0;
  while (Digit(*s)) {
    if (++nd > 18) return false;
    n = n * 10 + (*s++ - '0');
  }
  if (nd == 0 || !plainnumber::EndOfNumber(*s)) return false;
  v = neg ? -n : n;
  p = s;
  return true;
}

[[gnu::always_inline]] inline bool PlainDecimal(const char*& p, long double& v)
{
  using plainnumber::Digit;
  const char* s = p;
  bool neg = false;
  if (*s == '+' || *s == '-') neg = *s++ == '-';
  std::uint64_t m = 0;
  const char* const i0 = s;
  while (Digit(*s)) m = m * 10 + static_cast<std::uint64_t>(*s++ - '0');
  const long ni = s - i0;
  long nf = 0;
  if (*s == '.') {
    const char* const f0 = ++s;
    while (Digit(*s)) m = m * 10 + static_cast<std::uint64_t>(*s++ - '0');
    nf = s - f0;
  }
  if (ni + nf == 0 || ni + nf > 19 || !plainnumber::EndOfNumber(*s)) return false;
  const long double r = static_cast<long double>(m) / kPow10L[nf];
  v = neg ? -r : r;
  p = s;
  return true;
}

/*
 * Walks the line and the format in step and stores each plain field through the caller's next
 * pointer. The two number readers advance a cursor of their own and hand it back only when the
 * whole number is accepted. The first thing that is not plain clears one flag, which ends the walk
 * and has the standard scanner read the line again from its start.
 */
#include "functions/FastScan.h"

#include <cstdarg>
#include <cstdint>
#include <cstdio>

#include "functions/PowersOfTen.h"

namespace {

bool White(char c)
{
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool Digit(char c) { return c >= '0' && c <= '9'; }

bool EndOfNumber(char c) { return c == '\0' || White(c); }

// Optional sign and 1 to 18 digits; false when the text is not of that form.
[[gnu::always_inline]] inline bool Integer(const char*& p, bool sign, long& v)
{
  const char* s = p;
  bool neg = false;
  if (sign && (*s == '+' || *s == '-')) neg = *s++ == '-';
  long n = 0;
  int nd = 0;
  while (Digit(*s)) {
    // Eighteen digits stay below 10^18, which a 64-bit long holds, so n cannot overflow.
    if (++nd > 18) return false;
    n = n * 10 + (*s++ - '0');
  }
  if (nd == 0 || !EndOfNumber(*s)) return false;
  v = neg ? -n : n;
  p = s;
  return true;
}

[[gnu::always_inline]] inline bool Decimal(const char*& p, long double& v)
{
  const char* s = p;
  bool neg = false;
  if (*s == '+' || *s == '-') neg = *s++ == '-';
  // Up to 19 digits in all fit the 64-bit mantissa, whatever their leading zeros.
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
  // A longer run of digits may have wrapped m, but the count refuses it here before m is used; 19
  // digits stay below 10^19, under 2^64. For "-12.50" m is 1250 and nf is 2, so the result is
  // -(1250 / 100) = -12.5.
  if (ni + nf == 0 || ni + nf > 19 || !EndOfNumber(*s)) return false;
  long double r = static_cast<long double>(m) / kPow10L[nf];
  v = neg ? -r : r;
  p = s;
  return true;
}

}  // namespace

bool FastScanDecimal(const char*& p, long double& v) { return Decimal(p, v); }

int FastScan(const char* line, const char* fmt, ...)
{
  va_list args, again;
  va_start(args, fmt);
  // The walk uses up args, so the fallback needs a list that still stands at the first target; it
  // then overwrites fields the walk had stored.
  va_copy(again, args);
  const char* p = line;
  const char* f = fmt;
  int n = 0;
  bool plain = true;
  while (plain && *f != '\0') {
    if (White(*f)) {
      while (White(*f)) ++f;
      while (White(*p)) ++p;
      continue;
    }
    if (*f != '%') {
      if (*p != *f) plain = false;
      ++p;
      ++f;
      continue;
    }
    ++f;
    while (White(*p)) ++p;
    if (*p == '\0') {
      plain = false;
      break;
    }
    long iv;
    long double dv;
    if (f[0] == 'd') {
      if (!(plain = Integer(p, true, iv))) break;
      *va_arg(args, int*) = static_cast<int>(iv);
      // 3000000000 has few enough digits for Integer but changes when narrowed to int, so the
      // standard scanner decides what is stored.
      if (static_cast<long>(static_cast<int>(iv)) != iv) plain = false;
      f += 1;
    } else if (f[0] == 'u') {
      if (!(plain = Integer(p, false, iv))) break;
      *va_arg(args, unsigned*) = static_cast<unsigned>(iv);
      if (static_cast<long>(static_cast<unsigned>(iv)) != iv) plain = false;
      f += 1;
    } else if (f[0] == 'l' && f[1] == 'd') {
      if (!(plain = Integer(p, true, iv))) break;
      *va_arg(args, long*) = iv;
      f += 2;
    } else if (f[0] == 'l' && f[1] == 'u') {
      if (!(plain = Integer(p, false, iv))) break;
      *va_arg(args, unsigned long*) = static_cast<unsigned long>(iv);
      f += 2;
    } else if (f[0] == 'L' && f[1] == 'f') {
      if (!(plain = Decimal(p, dv))) break;
      *va_arg(args, long double*) = dv;
      f += 2;
    } else if (f[0] == 's') {
      char* out = va_arg(args, char*);
      while (*p != '\0' && !White(*p)) *out++ = *p++;
      *out = '\0';
      f += 1;
    } else {
      plain = false;
      break;
    }
    ++n;
  }
  va_end(args);
  if (!plain) n = std::vsscanf(line, fmt, again);
  va_end(again);
  return n;
}

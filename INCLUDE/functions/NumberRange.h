// The range of the numbers that the suite's readers take.
//
// A value beyond the range of double (about 1.8e308) does not read in any
// reader, also where the extended type would hold it: the reader applies its
// rule for a value that does not read.  A value below that range (1e-400)
// reads as the nearest value the reader's type holds.  A reader of a file
// that a program also writes refuses in the same way a value that the
// writer's columns cannot hold, so that every result file reads back with its
// own reader: a fixed-point field that no separator precedes keeps at least
// one blank before its text.
#pragma once

#include <cmath>
#include <limits>

inline bool BeyondDouble(long double v)
{
  return std::fabs(v) > static_cast<long double>(std::numeric_limits<double>::max());
}

// The magnitude below which a value written in fixed notation with nDec
// decimals takes at most `chars` characters, whatever its sign: at most
// chars - nDec - 2 digits before the point, one unit of the last decimal kept
// below that power of ten for the rounding.
constexpr long double FixedLimit(int chars, int nDec)
{
  long double top = 1, unit = 1;
  for (int k = 0; k < chars - nDec - 2; ++k) top *= 10;
  for (int k = 0; k < nDec; ++k) unit /= 10;
  return top - unit;
}

// Whether |v| is below limit; a NaN is not.
inline bool Below(long double v, long double limit) { return std::fabs(v) < limit; }

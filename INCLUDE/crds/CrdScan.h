// Small pieces shared by the readers and writers of the coordinate lists.
#pragma once

#include <cstdint>
#include <limits>
#include <ostream>

#include "functions/NumberRange.h"
#include "gdata/TimeClasses.h"

namespace crdscan {

// Scanned integers that do not fit their field are clamped to its range (an
// out-of-range day is then refused by the epoch's own test).
inline std::uint32_t Day(unsigned long v)
{
  constexpr unsigned long top = std::numeric_limits<std::uint32_t>::max();
  return static_cast<std::uint32_t>(v > top ? top : v);
}

inline std::int32_t Count(long v)
{
  constexpr long lo = std::numeric_limits<std::int32_t>::min();
  constexpr long hi = std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(v < lo ? lo : (v > hi ? hi : v));
}

// The largest magnitudes that the writers' columns hold, as their readers
// take them (NumberRange.h); every other value of these files is written with
// a separator before it and needs only the range of double.
//
// PPP: X, Y and Z in 16 columns with 4 decimals, one after the other and
// after the test value: below 1e9 m.
inline constexpr long double kPppPosition = FixedLimit(15, 4);
// NEQ: X, Y and Z in 18 columns with 6 decimals: below 1e9 m.
inline constexpr long double kNeqPosition = FixedLimit(17, 6);
// CV: X, Y and Z in 18 columns with 5 decimals, below 1e10 m; the height,
// sigmas, velocities and local values in 12 columns with 5 decimals, below
// 1e4; the latitude and longitude in degrees in 17 columns with 11 decimals,
// below 1000 degrees, one degree less for the conversion to radians and back.
inline constexpr long double kCvPosition = FixedLimit(17, 5);
inline constexpr long double kCvSmall = FixedLimit(11, 5);
inline constexpr long double kCvAngle = FixedLimit(16, 11) - 1;
// BSW: positions and sigmas in scientific notation, in 24 columns with 15
// decimals and in 14 columns with 6: an exponent of two digits, so 0 or a
// magnitude of at least 1e-99 and below 1e99.
inline constexpr long double kBswLargest = 1e99L;
inline constexpr long double kBswSmallest = 1e-99L;
inline bool BswHolds(long double v)
{
  return v == 0 || (Below(v, kBswLargest) && !Below(v, kBswSmallest));
}

// The epoch as day (width 6) and second of day (width 8, 1 decimal); a second
// that rounds to 86400.0 is written as the next day.
inline void WriteEpoch(std::ostream& out, const mjd& ep)
{
  mjdns::NDecSecond = 1;
  mjdns::PrintFormat = mjdns::MJDSEC;
  out << ep;
}

}  // namespace crdscan

// Small pieces shared by the readers and writers of the coordinate lists.
#pragma once

#include <cstdint>
#include <limits>
#include <ostream>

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

// The epoch as day (width 6) and second of day (width 8, 1 decimal); a second
// that rounds to 86400.0 is written as the next day.
inline void WriteEpoch(std::ostream& out, const mjd& ep)
{
  mjdns::NDecSecond = 1;
  mjdns::PrintFormat = mjdns::MJDSEC;
  out << ep;
}

}  // namespace crdscan

// Library constants and small numeric helpers.
#pragma once

#include <cstdint>

// The double-precision circle constant held in extended precision
// (3.141592653589793116...), deliberately not the full extended value:
// every angle conversion of the suite uses exactly this number.
inline constexpr long double pi = 3.141592653589793;

template <typename itemType>
void SWAP(itemType& x, itemType& y)
{
  itemType t = x;
  x = y;
  y = t;
}

// Seconds within `eps` of `full` carry into the next unit (`s` = 0, `m` + 1),
// and 60 of that unit into the one above.
template <typename sType, typename uType>
void CarrySexagesimal(sType& s, uType& m, uType& h, sType full, long double eps)
{
  if (s - full < eps && full - s < eps) {
    s = 0;
    ++m;
  }
  if (m == 60) {
    m = 0;
    ++h;
  }
}

// Splits a number of seconds into hours, minutes and seconds.  Seconds within
// 1e-10 of 60 carry into the minutes, 60 minutes into the hours; the hours are
// not wrapped at 24.
void Sec2HMS(long double second, std::uint16_t& h, std::uint16_t& m, long double& s);

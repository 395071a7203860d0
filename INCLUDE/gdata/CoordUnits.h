// Length unit factors of the coordinate text forms: for CM (100) and MM (1000)
// the text holds metres times the factor, for any other factor metres divided
// by it; readers apply the inverse.
#pragma once

namespace coordunits {

inline long double ToText(long double v, long double unit)
{
  return (unit == 100 || unit == 1000) ? v * unit : v / unit;
}

inline long double FromText(long double v, long double unit)
{
  return (unit == 100 || unit == 1000) ? v / unit : v * unit;
}

}  // namespace coordunits

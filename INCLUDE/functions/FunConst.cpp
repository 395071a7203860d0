/*
 * Splits seconds by repeated floor and remainder, then lets CarrySexagesimal turn a remainder such
 * as 59.99999999999 into a full minute.
 */
#include "functions/FunConst.h"

#include <cmath>

void Sec2HMS(long double second, std::uint16_t& h, std::uint16_t& m, long double& s)
{
  long double q = second / 3600;
  long double H = std::floor(q);
  long double M = std::floor((q - H) * 60);
  s = ((q - H) * 60 - M) * 60;
  h = static_cast<std::uint16_t>(static_cast<std::int32_t>(H));
  m = static_cast<std::uint16_t>(static_cast<std::int32_t>(M));
  CarrySexagesimal(s, m, h, 60.0L, 1e-10);
}

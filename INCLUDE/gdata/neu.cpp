/*
 * Arithmetic and text input and output of a north, east, up vector with its time value. The
 * operators hand the member list of All() to the shared coordops functions, so t goes through the
 * same call as the three components. Reading and writing take units, widths and decimals from the
 * neuns settings at the moment of the call.
 */
#include "gdata/neu.h"

#include <cmath>
#include <iomanip>
#include <iostream>

#include "gdata/CoordUnits.h"

void neu::Set(long double nn, long double ee, long double uu)
{
  n = nn;
  e = ee;
  u = uu;
  t = 0;
}

neu& neu::operator+=(const neu& p)
{
  coordops::Add(*this, All(), p, All());
  return *this;
}

neu& neu::operator-=(const neu& p)
{
  coordops::Subtract(*this, All(), p, All());
  return *this;
}

neu& neu::operator/=(long double k)
{
  coordops::Divide(*this, All(), k);
  return *this;
}

bool neu::operator==(const neu& p) const { return coordops::Equal(*this, p, All()); }

neu operator+(const neu& p1, const neu& p2) { return coordops::Sum(p1, p2); }

neu operator-(const neu& p1, const neu& p2) { return coordops::Difference(p1, p2); }

neu operator*(const neu& p1, long double a)
{
  neu r(p1);
  coordops::Multiply(r, neu::All(), a);
  return r;
}

neu operator*(long double a, const neu& p1) { return p1 * a; }

// The time values are multiplied too, whereas ElementP of xyz leaves t at 0.
neu ElementP(const neu& p1, const neu& p2)
{
  return neu(p1.n * p2.n, p1.e * p2.e, p1.u * p2.u, p1.t * p2.t);
}

// A negative field, t included, gives NaN.
neu sqrt(const neu& p1)
{
  return neu(std::sqrt(p1.n), std::sqrt(p1.e), std::sqrt(p1.u), std::sqrt(p1.t));
}

std::istream& operator>>(std::istream& input, neu& pos)
{
  return coordunits::ReadVector(input, neuns::Unit, neuns::ReadTime, neuns::UnitT, pos.n, pos.e,
                                pos.u, pos.t);
}

std::ostream& operator<<(std::ostream& output, const neu& pos)
{
  output << std::fixed;
  // This layout ignores Unit, WidthNE and the other vector settings: the offsets go out in metres
  // as stored.
  if (neuns::PrintType == neuns::RINEX) {
    // Up, east, north antenna offsets of a RINEX observation header.
    output << std::setw(14) << std::setprecision(4) << pos.u;
    output << std::setw(14) << std::setprecision(4) << pos.e;
    output << std::setw(14) << std::setprecision(4) << pos.n;
  } else {
    coordunits::WriteNorthEastUp(output, pos.n, pos.e, pos.u, neuns::Unit, neuns::WidthNE,
                                 neuns::NDecNE, neuns::WidthU, neuns::NDecU);
  }
  coordunits::WriteTime(output, neuns::PrintTime, pos.t, neuns::WidthT, neuns::NDecT, neuns::UnitT);
  return output;
}

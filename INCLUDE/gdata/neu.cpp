#include "gdata/neu.h"

#include <cmath>
#include <iomanip>
#include <iostream>

#include "functions/FixedText.h"
#include "gdata/CoordUnits.h"

using coordunits::ToText;

neu& neu::operator=(const neu& p)
{
  if (this != &p) {
    n = p.n;
    e = p.e;
    u = p.u;
    t = p.t;
  }
  return *this;
}

void neu::Set(long double nn, long double ee, long double uu)
{
  n = nn;
  e = ee;
  u = uu;
  t = 0;
}

neu& neu::operator+=(const neu& p)
{
  n += p.n;
  e += p.e;
  u += p.u;
  t += p.t;
  return *this;
}

neu& neu::operator-=(const neu& p)
{
  n -= p.n;
  e -= p.e;
  u -= p.u;
  t -= p.t;
  return *this;
}

neu& neu::operator/=(long double k)
{
  n /= k;
  e /= k;
  u /= k;
  t /= k;
  return *this;
}

bool neu::operator==(const neu& p) const
{
  if (this == &p) return true;
  const long double tol = 1e-14;
  return std::fabs(n - p.n) < tol && std::fabs(e - p.e) < tol && std::fabs(u - p.u) < tol &&
         std::fabs(t - p.t) < tol;
}

neu operator+(const neu& p1, const neu& p2)
{
  neu r(p1);
  r += p2;
  return r;
}

neu operator-(const neu& p1, const neu& p2)
{
  neu r(p1);
  r -= p2;
  return r;
}

neu operator*(const neu& p1, long double a)
{
  return neu(p1.n * a, p1.e * a, p1.u * a, p1.t * a);
}

neu operator*(long double a, const neu& p1)
{
  return neu(p1.n * a, p1.e * a, p1.u * a, p1.t * a);
}

neu ElementP(const neu& p1, const neu& p2)
{
  return neu(p1.n * p2.n, p1.e * p2.e, p1.u * p2.u, p1.t * p2.t);
}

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
  if (neuns::PrintType == neuns::RINEX) {
    // Up, east, north antenna offsets of a RINEX observation header.
    output << std::setw(14) << std::setprecision(4) << pos.u;
    output << std::setw(14) << std::setprecision(4) << pos.e;
    output << std::setw(14) << std::setprecision(4) << pos.n;
  } else {
    PutFixed(output, ToText(pos.n, neuns::Unit), neuns::WidthNE, neuns::NDecNE);
    PutFixed(output, ToText(pos.e, neuns::Unit), neuns::WidthNE, neuns::NDecNE);
    PutFixed(output, ToText(pos.u, neuns::Unit), neuns::WidthU, neuns::NDecU);
  }
  coordunits::WriteTime(output, neuns::PrintTime, pos.t, neuns::WidthT, neuns::NDecT, neuns::UnitT);
  return output;
}

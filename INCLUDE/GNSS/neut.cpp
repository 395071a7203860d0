#include "GNSS/neut.h"

#include <cmath>
#include <iomanip>
#include <iostream>

#include "gdata/CoordUnits.h"

neut& neut::operator=(const neut& p)
{
  if (this != &p) {
    n = p.n;
    e = p.e;
    u = p.u;
    dt = p.dt;
  }
  return *this;
}

neut& neut::operator+=(const neut& p)
{
  n += p.n;
  e += p.e;
  u += p.u;
  dt += p.dt;
  return *this;
}

neut& neut::operator-=(const neut& p)
{
  n -= p.n;
  e -= p.e;
  u -= p.u;
  dt -= p.dt;
  return *this;
}

bool neut::operator==(const neut& p) const
{
  if (this == &p) return true;
  const long double tol = 1e-14;
  return std::fabs(n - p.n) < tol && std::fabs(e - p.e) < tol && std::fabs(u - p.u) < tol &&
         std::fabs(dt - p.dt) < tol;
}

neut operator+(const neut& p1, const neut& p2)
{
  neut r(p1);
  r += p2;
  return r;
}

neut operator-(const neut& p1, const neut& p2)
{
  neut r(p1);
  r -= p2;
  return r;
}

std::istream& operator>>(std::istream& input, neut& pos)
{
  // Metres; dt read as the writer writes it, seconds times UnitT.
  return coordunits::ReadVector(input, 1, true, neutns::UnitT, pos.n, pos.e, pos.u, pos.dt);
}

std::ostream& operator<<(std::ostream& output, const neut& pos)
{
  output << std::fixed;
  output << std::setw(neutns::WidthNE) << std::setprecision(neutns::NDecNE) << pos.n;
  output << std::setw(neutns::WidthNE) << std::setprecision(neutns::NDecNE) << pos.e;
  output << std::setw(neutns::WidthU) << std::setprecision(neutns::NDecU) << pos.u;
  coordunits::WriteTime(output, true, pos.dt, neutns::WidthT, neutns::NDecT, neutns::UnitT);
  return output;
}

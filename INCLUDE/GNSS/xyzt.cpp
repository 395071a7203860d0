#include "GNSS/xyzt.h"

#include <cmath>
#include <iostream>

#include "functions/FixedText.h"
#include "gdata/CoordUnits.h"

using coordunits::ToText;

xyzt& xyzt::operator=(const xyzt& p)
{
  if (this != &p) {
    x = p.x;
    y = p.y;
    z = p.z;
    dt = p.dt;
  }
  return *this;
}

xyzt& xyzt::operator+=(const xyzt& p)
{
  x += p.x;
  y += p.y;
  z += p.z;
  dt += p.dt;
  return *this;
}

xyzt& xyzt::operator-=(const xyzt& p)
{
  x -= p.x;
  y -= p.y;
  z -= p.z;
  dt -= p.dt;
  return *this;
}

xyzt& xyzt::operator*=(long double k)
{
  x *= k;
  y *= k;
  z *= k;
  return *this;
}

xyzt& xyzt::operator/=(long double k)
{
  x /= k;
  y /= k;
  z /= k;
  return *this;
}

bool xyzt::operator==(const xyzt& p) const
{
  if (this == &p) return true;
  const long double tol = 1e-14;
  return std::fabs(x - p.x) < tol && std::fabs(y - p.y) < tol && std::fabs(z - p.z) < tol &&
         std::fabs(dt - p.dt) < tol;
}

// The components are scaled by 1e-6 before the length is formed.
xyzt xyzt::GetUnitVector(long double sign) const
{
  const long double d = std::sqrt((x * 1e-6) * (x * 1e-6) + (y * 1e-6) * (y * 1e-6) +
                                  (z * 1e-6) * (z * 1e-6));
  // The zero vector has no direction; it gives the zero vector.
  if (d == 0) return xyzt();
  return xyzt(x * sign * 1e-6 / d, y * sign * 1e-6 / d, z * sign * 1e-6 / d, 0);
}

xyzt xyzt::RotateX(long double a) const
{
  const xyz r = xyz(x, y, z).RotateX(a);
  return xyzt(r.GetX(), r.GetY(), r.GetZ(), dt);
}

xyzt xyzt::RotateY(long double a) const
{
  const xyz r = xyz(x, y, z).RotateY(a);
  return xyzt(r.GetX(), r.GetY(), r.GetZ(), dt);
}

xyzt xyzt::RotateZ(long double a) const
{
  const xyz r = xyz(x, y, z).RotateZ(a);
  return xyzt(r.GetX(), r.GetY(), r.GetZ(), dt);
}

xyzt operator+(const xyzt& p1, const xyzt& p2)
{
  xyzt r(p1);
  r += p2;
  return r;
}

xyzt operator-(const xyzt& p1, const xyzt& p2)
{
  xyzt r(p1);
  r -= p2;
  return r;
}

std::istream& operator>>(std::istream& input, xyzt& pos)
{
  return coordunits::ReadVector(input, xyztns::Unit, true, xyztns::UnitT, pos.x, pos.y, pos.z,
                                pos.dt);
}

std::ostream& operator<<(std::ostream& output, const xyzt& pos)
{
  output << std::fixed;
  PutFixed(output, ToText(pos.x, xyztns::Unit), xyztns::Width, xyztns::NDec);
  PutFixed(output, ToText(pos.y, xyztns::Unit), xyztns::Width, xyztns::NDec);
  PutFixed(output, ToText(pos.z, xyztns::Unit), xyztns::Width, xyztns::NDec);
  coordunits::WriteTime(output, xyztns::PrintTime == 1, pos.dt, xyztns::WidthT, xyztns::NDecT,
                        xyztns::UnitT);
  return output;
}

// The xyz side of the operators with an xyzt: x, y and z only.

xyz& xyz::operator=(const xyzt& p)
{
  x = p.x;
  y = p.y;
  z = p.z;
  return *this;
}

xyz& xyz::operator+=(const xyzt& p)
{
  x += p.x;
  y += p.y;
  z += p.z;
  return *this;
}

xyz& xyz::operator-=(const xyzt& p)
{
  x -= p.x;
  y -= p.y;
  z -= p.z;
  return *this;
}

xyz operator+(const xyz& p1, const xyzt& p2)
{
  xyz r(p1);
  r += p2;
  return r;
}

xyz operator+(const xyzt& p1, const xyz& p2)
{
  xyz r;
  r = p1;
  r += p2;
  return r;
}

xyz operator-(const xyz& p1, const xyzt& p2)
{
  xyz r(p1);
  r -= p2;
  return r;
}

xyz operator-(const xyzt& p1, const xyz& p2)
{
  xyz r;
  r = p1;
  r -= p2;
  return r;
}

long double operator*(const xyz& p1, const xyzt& p2)
{
  return p1.GetX() * p2.x + p1.GetY() * p2.y + p1.GetZ() * p2.z;
}

/*
 * Arithmetic, rotation and text form of the epoch-tagged Cartesian vector, and the operators that
 * mix it with xyz. The choice of member list decides the part dt plays: sums, differences and
 * comparison between two xyzt use All, while scaling and the mixed operators use Components.
 * Rotations are done by a temporary xyz.
 */
#include "GNSS/xyzt.h"

#include <cmath>
#include <iostream>

#include "gdata/CoordUnits.h"

xyzt& xyzt::operator+=(const xyzt& p)
{
  coordops::Add(*this, All(), p, All());
  return *this;
}

xyzt& xyzt::operator-=(const xyzt& p)
{
  coordops::Subtract(*this, All(), p, All());
  return *this;
}

xyzt& xyzt::operator*=(long double k)
{
  // With k = 0.5, (2, 4, 6) at dt 3 becomes (1, 2, 3), still at dt 3.
  coordops::Multiply(*this, Components(), k);
  return *this;
}

xyzt& xyzt::operator/=(long double k)
{
  coordops::Divide(*this, Components(), k);
  return *this;
}

bool xyzt::operator==(const xyzt& p) const { return coordops::Equal(*this, p, All()); }

// The components are scaled by 1e-6 before the length is formed.
xyzt xyzt::GetUnitVector(long double sign) const
{
  const long double d = std::sqrt((x * 1e-6) * (x * 1e-6) + (y * 1e-6) * (y * 1e-6) +
                                  (z * 1e-6) * (z * 1e-6));
  // The zero vector has no direction; it gives the zero vector.
  if (d == 0) return xyzt();
  // The factor 1e-6 is also in d and cancels: (3e6, 4e6, 0) has d = 5 and with sign 1 gives (0.6,
  // 0.8, 0). A sign of -1 reverses the direction, and the result has dt 0.
  return xyzt(x * sign * 1e-6 / d, y * sign * 1e-6 / d, z * sign * 1e-6 / d, 0);
}

xyzt xyzt::RotateX(long double a) const
{
  // The temporary xyz receives only the components, so dt is put back from this object.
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

xyzt operator+(const xyzt& p1, const xyzt& p2) { return coordops::Sum(p1, p2); }

xyzt operator-(const xyzt& p1, const xyzt& p2) { return coordops::Difference(p1, p2); }

std::istream& operator>>(std::istream& input, xyzt& pos)
{
  return coordunits::ReadVector(input, xyztns::Unit, true, xyztns::UnitT, pos.x, pos.y, pos.z,
                                pos.dt);
}

std::ostream& operator<<(std::ostream& output, const xyzt& pos)
{
  output << std::fixed;
  // With Unit set to MM, 1.5 metres is written as 1500.
  coordunits::WriteVector(output, pos.x, pos.y, pos.z, xyztns::Unit, xyztns::Width,
                          xyztns::NDec);
  coordunits::WriteTime(output, xyztns::PrintTime == 1, pos.dt, xyztns::WidthT, xyztns::NDecT,
                        xyztns::UnitT);
  return output;
}

// The xyz side of the operators with an xyzt: x, y and z only.

xyz& xyz::operator=(const xyzt& p)
{
  // The lists pair the members by position, so both must name x, y and z in the same order.
  coordops::Copy(*this, Components(), p, xyzt::Components());
  return *this;
}

xyz& xyz::operator+=(const xyzt& p)
{
  coordops::Add(*this, Components(), p, xyzt::Components());
  return *this;
}

xyz& xyz::operator-=(const xyzt& p)
{
  coordops::Subtract(*this, Components(), p, xyzt::Components());
  return *this;
}

xyz operator+(const xyz& p1, const xyzt& p2) { return coordops::Sum(p1, p2); }

xyz operator+(const xyzt& p1, const xyz& p2)
{
  xyz r;
  // The assignment takes only the components of p1; the t of the result comes in with p2 in the
  // next step.
  r = p1;
  r += p2;
  return r;
}

xyz operator-(const xyz& p1, const xyzt& p2) { return coordops::Difference(p1, p2); }

xyz operator-(const xyzt& p1, const xyz& p2)
{
  xyz r;
  r = p1;
  // Subtracting p2 from a copy of p1 keeps the operand order, and the t of p2 enters with its sign
  // reversed.
  r -= p2;
  return r;
}

long double operator*(const xyz& p1, const xyzt& p2)
{
  // (1, 2, 3) with (4, 5, 6) gives 4 + 10 + 18 = 32, whatever the dt.
  return coordops::Dot(p1, xyz::Components(), p2, xyzt::Components());
}

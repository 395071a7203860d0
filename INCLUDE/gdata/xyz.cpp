/*
 * Vector algebra, rotations and text input and output for Cartesian vectors. Sums, differences,
 * scaling and equality pass All(), t included, to coordops, while the dot product passes
 * Components() and so leaves t out. Results built from three values, such as unit vectors and
 * cross products, start with t = 0; the rotations carry t over.
 */
#include "gdata/xyz.h"

#include "gdata/CoordUnits.h"

#include <cmath>
#include <iomanip>
#include <iostream>

void xyz::Set(long double xx, long double yy, long double zz)
{
  x = xx;
  y = yy;
  z = zz;
  t = 0;
}

// Dividing by the largest absolute component keeps the squares at 1 or below, so large components
// do not overflow when squared. For (3, 4, 0), c = 4 and the root of 0.5625 + 1 is 1.25, which
// gives 5.
long double xyz::GetLength() const
{
  long double c = std::fabs(x) > std::fabs(y) ? std::fabs(x) : std::fabs(y);
  if (std::fabs(z) > c) c = std::fabs(z);
  // The zero vector has length 0 (the scaled form would divide by 0).
  if (c == 0) return 0;
  return c * std::sqrt((x / c) * (x / c) + (y / c) * (y / c) + (z / c) * (z / c));
}

// The sign is a plain factor: 1 keeps the direction, -1 reverses it, and another value scales the
// length to its magnitude.
xyz xyz::GetUnitVector(long double sign) const
{
  long double d = GetLength();
  // The zero vector has no direction; it gives the zero vector.
  if (d == 0) return xyz();
  return xyz(x * sign / d, y * sign / d, z * sign / d);
}

// The three rotations turn the vector, not the axes, by a radians, counterclockwise seen from the
// positive end of the axis.
xyz xyz::RotateX(long double a) const
{
  long double c = std::cos(a), s = std::sin(a);
  return xyz(x, c * y - s * z, s * y + c * z, t);
}

xyz xyz::RotateY(long double a) const
{
  long double c = std::cos(a), s = std::sin(a);
  return xyz(c * x + s * z, y, -s * x + c * z, t);
}

// A quarter turn takes (1, 0, 0) to (0, 1, 0).
xyz xyz::RotateZ(long double a) const
{
  long double c = std::cos(a), s = std::sin(a);
  return xyz(c * x - s * y, s * x + c * y, z, t);
}

xyz& xyz::operator+=(const xyz& p)
{
  coordops::Add(*this, All(), p, All());
  return *this;
}

xyz& xyz::operator-=(const xyz& p)
{
  coordops::Subtract(*this, All(), p, All());
  return *this;
}

xyz& xyz::operator*=(long double k)
{
  coordops::Multiply(*this, All(), k);
  return *this;
}

xyz& xyz::operator/=(long double k)
{
  coordops::Divide(*this, All(), k);
  return *this;
}

bool xyz::operator==(const xyz& p) const { return coordops::Equal(*this, p, All()); }

xyz operator+(const xyz& p1, const xyz& p2) { return coordops::Sum(p1, p2); }

xyz operator-(const xyz& p1, const xyz& p2) { return coordops::Difference(p1, p2); }

xyz operator*(const xyz& p1, long double a)
{
  xyz r(p1);
  r *= a;
  return r;
}

xyz operator*(long double a, const xyz& p1) { return p1 * a; }

long double operator*(const xyz& p1, const xyz& p2)
{
  return coordops::Dot(p1, xyz::Components(), p2, xyz::Components());
}

// Order matters: swapping the arguments changes the sign. (1, 0, 0) and (0, 1, 0) give (0, 0, 1).
xyz CrossP(const xyz& p1, const xyz& p2)
{
  return xyz(p1.y * p2.z - p1.z * p2.y, p1.z * p2.x - p1.x * p2.z, p1.x * p2.y - p1.y * p2.x);
}

xyz ElementP(const xyz& p1, const xyz& p2)
{
  return xyz(p1.x * p2.x, p1.y * p2.y, p1.z * p2.z);
}

// A negative component gives NaN.
xyz sqrt(const xyz& p1)
{
  return xyz(std::sqrt(p1.x), std::sqrt(p1.y), std::sqrt(p1.z));
}

std::istream& operator>>(std::istream& input, xyz& pos)
{
  return coordunits::ReadVector(input, xyzns::Unit, xyzns::ReadTime, xyzns::UnitT, pos.x, pos.y,
                                pos.z, pos.t);
}

std::ostream& operator<<(std::ostream& output, const xyz& pos)
{
  // The fixed notation stays set on the caller's stream afterwards.
  output << std::fixed;
  coordunits::WriteVector(output, pos.x, pos.y, pos.z, xyzns::Unit, xyzns::Width, xyzns::NDec);
  coordunits::WriteTime(output, xyzns::PrintTime, pos.t, xyzns::WidthT, xyzns::NDecT, xyzns::UnitT);
  return output;
}

/*
 * Arithmetic, comparison and text form of the local vector. The operators work on the member list
 * All, so dt is treated like the three lengths, and the stream operators pass the neutns settings
 * to the shared coordunits helpers.
 */
#include "GNSS/neut.h"

#include <cmath>
#include <iomanip>
#include <iostream>

#include "gdata/CoordUnits.h"

neut& neut::operator+=(const neut& p)
{
  // North 1 at dt 0.5 plus north 2 at dt 0.25 gives north 3 at dt 0.75.
  coordops::Add(*this, All(), p, All());
  return *this;
}

neut& neut::operator-=(const neut& p)
{
  coordops::Subtract(*this, All(), p, All());
  return *this;
}

bool neut::operator==(const neut& p) const { return coordops::Equal(*this, p, All()); }

neut operator+(const neut& p1, const neut& p2) { return coordops::Sum(p1, p2); }

neut operator-(const neut& p1, const neut& p2) { return coordops::Difference(p1, p2); }

std::istream& operator>>(std::istream& input, neut& pos)
{
  // Metres; dt read as the writer writes it, seconds times UnitT.
  return coordunits::ReadVector(input, 1, true, neutns::UnitT, pos.n, pos.e, pos.u, pos.dt);
}

std::ostream& operator<<(std::ostream& output, const neut& pos)
{
  // Fixed notation makes the NDec settings count digits after the point.
  output << std::fixed;
  // Metres: the unit 1 writes the values as they are.
  coordunits::WriteNorthEastUp(output, pos.n, pos.e, pos.u, 1, neutns::WidthNE, neutns::NDecNE,
                               neutns::WidthU, neutns::NDecU);
  coordunits::WriteTime(output, true, pos.dt, neutns::WidthT, neutns::NDecT, neutns::UnitT);
  return output;
}

/*
 * Holds the range rule, arithmetic and text form of the ellipsoidal position. Whatever changes or
 * copies a position stores first and then calls TestPos, which ends the run through the linked
 * EpochPositionFault; Set and the reader leave that test out. The stream operators turn angles
 * between radians and the form chosen in flhtns.
 */
#include "GNSS/flht.h"

#include <cmath>
#include <iomanip>
#include <iostream>

#include "GNSS/EpochCrdFault.h"
#include "functions/FunConst.h"
#include "functions/KotnePretvorbe.h"
#include "gdata/CoordUnits.h"

flht::flht(long double fi, long double la, long double hh, long double tt)
    : f(fi), l(la), h(hh), dt(tt)
{
  TestPos();
}

flht::flht(const flht& p) : f(p.f), l(p.l), h(p.h), dt(p.dt)
{
  // The source may hold values from Set or the reader that were not tested yet, so the copy tests
  // them.
  TestPos();
}

flht& flht::operator=(const flht& p)
{
  // Self-assignment skips the range test along with the copy.
  if (this != &p) {
    coordops::Copy(*this, All(), p, All());
    TestPos();
  }
  return *this;
}

void flht::Set(long double fi, long double la, long double hh, long double tt)
{
  f = fi;
  l = la;
  h = hh;
  dt = tt;
}

flht& flht::operator+=(const flht& p)
{
  coordops::Add(*this, All(), p, All());
  // Two valid positions can give an invalid one: latitudes 1.0 and 1.0 add to 2.0, above pi/2.
  TestPos();
  return *this;
}

flht& flht::operator-=(const flht& p)
{
  coordops::Subtract(*this, All(), p, All());
  TestPos();
  return *this;
}

bool flht::operator==(const flht& p) const { return coordops::Equal(*this, p, All()); }

bool flht::TestFi() const { return coordunits::LatitudeInRange(f); }

bool flht::TestLa() const { return coordunits::LongitudeInRange(l); }

void flht::TestPos() const
{
  // Error does not return, so with both angles out of range only the latitude is reported.
  if (!TestFi()) Error("LATITUDE not valid");
  if (!TestLa()) Error("LONGITUDE not valid");
}

void flht::Error(const char* error) const
{
  EpochPositionFault(error);
}

flht operator+(const flht& p1, const flht& p2) { return coordops::Sum(p1, p2); }

flht operator-(const flht& p1, const flht& p2) { return coordops::Difference(p1, p2); }

std::istream& operator>>(std::istream& input, flht& pos)
{
  long double f = 0, l = 0, h = 0;
  // Degrees become radians in the older order, x / 180 * pi.
  switch (flhtns::Unit) {
    case flhtns::DEG:
      input >> f >> l >> h;
      f = deg2radOld(f);
      l = deg2radOld(l);
      break;
    case flhtns::DMS:
      input >> f >> l >> h;
      f = dms2radOld(f);
      l = dms2radOld(l);
      break;
    case flhtns::DMSV:
      // Separate statements keep the latitude ahead of the longitude on the stream.
      f = deg2radOld(coordunits::ReadDegMinSecDegrees(input));
      l = deg2radOld(coordunits::ReadDegMinSecDegrees(input));
      input >> h;
      break;
    default:
      input >> f >> l >> h;
      break;
  }
  pos.f = f;
  pos.l = l;
  pos.h = h;
  // dt is read as the writer writes it, seconds times UnitT.
  pos.dt = coordunits::ReadTimeValue(input, true, flhtns::UnitT);
  return input;
}

std::ostream& operator<<(std::ostream& output, const flht& pos)
{
  output << std::fixed;
  const coordunits::AngleForm form =
      coordunits::AngleFormOf(flhtns::Unit, flhtns::DEG, flhtns::DMS, flhtns::DMSV);
  coordunits::WriteLatLon(output, pos.f, pos.l, form, flhtns::WidthFL, flhtns::NDecFL);
  // A setw holds for one value only, so the height sets its own width.
  output << std::setw(flhtns::WidthH) << std::setprecision(flhtns::NDecH) << pos.h;
  coordunits::WriteTime(output, true, pos.dt, flhtns::WidthT, flhtns::NDecT, flhtns::UnitT);
  return output;
}

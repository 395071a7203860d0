/*
 * Keeps an ellipsoidal position as two angles in radians, a height and a time value, with its
 * arithmetic and text input and output. Constructors, assignment, += and -= and stream input
 * finish with TestPos, which hands a bad latitude or longitude to PositionRangeFault. The stream
 * operators follow the shared flhns settings, so changing Unit affects reading and writing alike.
 */
#include "gdata/flh.h"

#include <cmath>
#include <iomanip>
#include <iostream>
#include <sstream>
#include <string>

#include "functions/FixedText.h"
#include "functions/FunConst.h"
#include "functions/KotnePretvorbe.h"
#include "gdata/CoordUnits.h"
#include "gdata/PositionFault.h"

using coordunits::ReadDegMinSec;

namespace {

// The inverse of rad2gon: gons to degrees by the same factor, then radians.
long double gon2rad(long double g)
{
  // For example, 100 gon becomes 90 degrees, then pi/2.
  return deg2rad(g / static_cast<long double>(1.1111111111111112));
}

void WriteAngle(std::ostream& output, long double v)
{
  output << std::setw(flhns::WidthFL) << std::setprecision(flhns::NDecFL) << v;
}

void WriteHeight(std::ostream& output, long double h)
{
  PutFixed(output, h, flhns::WidthH, flhns::NDecH);
}

}  // namespace

flh::flh(long double fi, long double la, long double hh) : f(fi), l(la), h(hh), t(0)
{
  TestPos();
}

flh::flh(const flh& p) : f(p.f), l(p.l), h(p.h), t(p.t)
{
  TestPos();
}

flh& flh::operator=(const flh& p)
{
  if (this != &p) {
    coordops::Copy(*this, All(), p, All());
    TestPos();
  }
  return *this;
}

// Stores without a range test, so a bad angle goes unnoticed here and is caught when the object is
// next copied or changed by += or -=. The time is reset to 0.
void flh::Set(long double fi, long double la, long double hh)
{
  f = fi;
  l = la;
  h = hh;
  t = 0;
}

void flh::Set(long double fi, long double la, long double hh, long double tt)
{
  f = fi;
  l = la;
  h = hh;
  t = tt;
}

flh& flh::operator+=(const flh& p)
{
  coordops::Add(*this, All(), p, All());
  // The test sees the stored sum, so two valid operands can still end in a fault.
  TestPos();
  return *this;
}

flh& flh::operator-=(const flh& p)
{
  coordops::Subtract(*this, All(), p, All());
  TestPos();
  return *this;
}

bool flh::operator==(const flh& p) const { return coordops::Equal(*this, p, All()); }

bool flh::TestFi() const { return coordunits::LatitudeInRange(f); }

bool flh::TestLa() const { return coordunits::LongitudeInRange(l); }

void flh::TestPos() const
{
  if (!TestFi()) PositionRangeFault(true);
  if (!TestLa()) PositionRangeFault(false);
}

flh operator+(const flh& p1, const flh& p2) { return coordops::Sum(p1, p2); }

flh operator-(const flh& p1, const flh& p2) { return coordops::Difference(p1, p2); }

std::istream& operator>>(std::istream& input, flh& pos)
{
  // Zeros remain for numbers not reached after a failed read, and pos is overwritten regardless,
  // so callers must check the stream.
  long double f = 0, l = 0, h = 0;
  switch (flhns::Unit) {
    case flhns::DEG:
      input >> f >> l >> h;
      f = deg2rad(f);
      l = deg2rad(l);
      break;
    case flhns::GON:
      input >> f >> l >> h;
      f = gon2rad(f);
      l = gon2rad(l);
      break;
    case flhns::DMS:
      input >> f >> l >> h;
      f = dms2rad(f);
      l = dms2rad(l);
      break;
    case flhns::DMSV:
      f = ReadDegMinSec(input);
      l = ReadDegMinSec(input);
      input >> h;
      break;
    case flhns::SINEX:
      // Longitude comes first in this form, as in the writer below.
      l = ReadDegMinSec(input);
      f = ReadDegMinSec(input);
      input >> h;
      break;
    default:
      input >> f >> l >> h;
      break;
  }
  pos.f = f;
  pos.l = l;
  pos.h = h;
  pos.t = coordunits::ReadTimeValue(input, flhns::ReadTime, flhns::UnitT);
  pos.TestPos();
  return input;
}

std::ostream& operator<<(std::ostream& output, const flh& pos)
{
  output << std::fixed;
  switch (flhns::Unit) {
    case flhns::GON:
      WriteAngle(output, rad2gon(pos.f));
      WriteAngle(output, rad2gon(pos.l));
      WriteHeight(output, pos.h);
      break;
    // Widths are fixed here, not taken from flhns: 11 + 1 + 11 + 1 + 7 = 31 characters, more if a
    // value outgrows its field.
    case flhns::SINEX:
      // Longitude, latitude and height fields of a SINEX site-identification line.
      output << std::setw(11) << dms2dms(rad2dms(pos.l), 1) << ' ';
      output << std::setw(11) << dms2dms(rad2dms(pos.f), 1) << ' ';
      output << std::setw(7) << std::setprecision(1) << pos.h;
      break;
    default: {
      const coordunits::AngleForm form =
          coordunits::AngleFormOf(flhns::Unit, flhns::DEG, flhns::DMS, flhns::DMSV);
      coordunits::WriteLatLon(output, pos.f, pos.l, form, flhns::WidthFL, flhns::NDecFL);
      WriteHeight(output, pos.h);
      break;
    }
  }
  coordunits::WriteTime(output, flhns::PrintTime, pos.t, flhns::WidthT, flhns::NDecT, flhns::UnitT);
  return output;
}

// Length unit factors of the coordinate text forms: for CM (100) and MM (1000)
// the text holds metres times the factor, for any other factor metres divided
// by it; readers apply the inverse.
#pragma once

#include <iomanip>
#include <istream>
#include <ostream>

#include "functions/FunConst.h"

class FieldLine;

namespace coordunits {

// The range of an ellipsoidal position: the library's pi and its half, inclusive;
// a NaN fails.
inline bool LatitudeInRange(long double f) { return f >= -pi / 2 && f <= pi / 2; }
inline bool LongitudeInRange(long double l) { return l >= -pi && l <= pi; }

inline long double ToText(long double v, long double unit)
{
  return (unit == 100 || unit == 1000) ? v * unit : v / unit;
}

inline long double FromText(long double v, long double unit)
{
  return (unit == 100 || unit == 1000) ? v / unit : v * unit;
}

// The time value of a coordinate text, held there as seconds times unitT: read
// only when readTime, else 0.
inline long double ReadTimeValue(std::istream& input, bool readTime, long double unitT)
{
  if (!readTime) return 0;
  long double vt = 0;
  input >> vt;
  return vt / unitT;
}

// Reads the three components of a vector in the text unit `unit` into a, b
// and c, then its time value into t.
inline std::istream& ReadVector(std::istream& input, long double unit, bool readTime,
                                long double unitT, long double& a, long double& b,
                                long double& c, long double& t)
{
  long double va = 0, vb = 0, vc = 0;
  input >> va >> vb >> vc;
  a = FromText(va, unit);
  b = FromText(vb, unit);
  c = FromText(vc, unit);
  t = ReadTimeValue(input, readTime, unitT);
  return input;
}

// Writes the three components of a vector in the text unit `unit`, each in a
// field of width with nDec decimals (fixed notation).
void WriteVector(std::ostream& output, long double a, long double b, long double c,
                 long double unit, int width, int nDec);

// Writes north, east and up in the text unit `unit`: north and east in fields
// of widthNE with nDecNE decimals, up in one of widthU with nDecU (fixed
// notation).
void WriteNorthEastUp(std::ostream& output, long double n, long double e, long double u,
                      long double unit, int widthNE, int nDecNE, int widthU, int nDecU);

// The same texts added to a composed line of a stream in fixed notation.
void WriteVector(FieldLine& line, long double a, long double b, long double c, long double unit,
                 int width, int nDec);
void WriteNorthEastUp(FieldLine& line, long double n, long double e, long double u,
                      long double unit, int widthNE, int nDecNE, int widthU, int nDecU);

// Writes the time value t (seconds) as seconds times unitT when printTime.
inline void WriteTime(std::ostream& output, bool printTime, long double t, int width, int nDec,
                      long double unitT)
{
  if (printTime) output << std::setw(width) << std::setprecision(nDec) << t * unitT;
}

// A packed D.MMSS angle about to be printed with ndec decimals, with seconds
// (or minutes) that would round up to 60 carried into the next unit first.
long double CarryPacked(long double dms, int ndec);

// An angle given as integer degrees, integer minutes and seconds, in degrees;
// the sign is that of the degree field, so "-0 30 0" is negative.
long double ReadDegMinSecDegrees(std::istream& input);

// The same angle in radians (deg2rad).
long double ReadDegMinSec(std::istream& input);

// Text forms of latitude and longitude that the geographic coordinate writers
// share: radians, degrees, packed D.MMSS, and degrees, minutes and seconds
// given apart.
enum class AngleForm { Radians, Degrees, PackedDms, SpacedDms };

// The form that a writer's unit code stands for, given that writer's codes of
// degrees, packed D.MMSS and spaced DMS; any other code is radians.
inline AngleForm AngleFormOf(unsigned unit, unsigned deg, unsigned dms, unsigned dmsv)
{
  if (unit == deg) return AngleForm::Degrees;
  if (unit == dms) return AngleForm::PackedDms;
  if (unit == dmsv) return AngleForm::SpacedDms;
  return AngleForm::Radians;
}

// Writes latitude f and longitude l (radians) in form, each in a field of
// width with nDec decimals; the caller sets the float notation.
void WriteLatLon(std::ostream& output, long double f, long double l, AngleForm form, int width,
                 int nDec);

}  // namespace coordunits

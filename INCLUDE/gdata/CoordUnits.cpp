#include "gdata/CoordUnits.h"

#include <cmath>
#include <iomanip>
#include <sstream>
#include <string>

#include "functions/FixedText.h"
#include "functions/KotnePretvorbe.h"

namespace coordunits {

namespace {

void Fixed(std::ostream& output, long double v, int width, int nDec)
{
  PutFixed(output, v, width, nDec);
}

void Fixed(FieldLine& line, long double v, int width, int nDec) { line.Fixed(v, width, nDec); }

// Three components in the text unit: the first two in fields of widthAB with nDecAB decimals,
// the third in one of widthC with nDecC.
template <class Out>
void WriteThree(Out& out, long double a, long double b, long double c, long double unit,
                int widthAB, int nDecAB, int widthC, int nDecC)
{
  Fixed(out, ToText(a, unit), widthAB, nDecAB);
  Fixed(out, ToText(b, unit), widthAB, nDecAB);
  Fixed(out, ToText(c, unit), widthC, nDecC);
}

}  // namespace

void WriteVector(std::ostream& output, long double a, long double b, long double c,
                 long double unit, int width, int nDec)
{
  WriteThree(output, a, b, c, unit, width, nDec, width, nDec);
}

void WriteNorthEastUp(std::ostream& output, long double n, long double e, long double u,
                      long double unit, int widthNE, int nDecNE, int widthU, int nDecU)
{
  WriteThree(output, n, e, u, unit, widthNE, nDecNE, widthU, nDecU);
}

void WriteVector(FieldLine& line, long double a, long double b, long double c, long double unit,
                 int width, int nDec)
{
  WriteThree(line, a, b, c, unit, width, nDec, width, nDec);
}

void WriteNorthEastUp(FieldLine& line, long double n, long double e, long double u,
                      long double unit, int widthNE, int nDecNE, int widthU, int nDecU)
{
  WriteThree(line, n, e, u, unit, widthNE, nDecNE, widthU, nDecU);
}

// A packed D.MMSS angle whose seconds (or minutes) would round up to 60 when
// printed with ndec decimals is carried into the minutes (or degrees) first,
// so that the text never shows 60 seconds or 60 minutes.
long double CarryPacked(long double dms, int ndec)
{
  if (ndec < 2) return dms;
  std::ostringstream s;
  s.setf(std::ios_base::fixed);
  s.precision(ndec);
  s << std::fabs(dms);
  const std::string txt = s.str();
  const std::size_t dot = txt.find('.');
  if (dot == std::string::npos || txt.size() < dot + 3) return dms;
  long double D = std::stold(txt.substr(0, dot));
  int M = std::stoi(txt.substr(dot + 1, 2));
  bool carry = false;
  if (ndec >= 3 && txt[dot + 3] >= '6') {
    ++M;
    carry = true;
  }
  if (M >= 60) {
    M -= 60;
    D += 1;
    carry = true;
  }
  if (!carry) return dms;
  long double r = D + static_cast<long double>(M) / 100;
  return dms < 0 ? -r : r;
}

// Degrees, minutes and seconds given apart; the sign is that of the degree
// field, so that "-0 30 0" is the half degree below zero that the writer
// prints for such an angle.
long double ReadDegMinSecDegrees(std::istream& input)
{
  int d = 0, m = 0;
  double s = 0;
  input >> std::ws;
  const bool negative = input.peek() == '-';
  input >> d >> m >> s;
  return negative ? static_cast<long double>(d) - m / 60.0L - s / 3600.0L
                  : static_cast<long double>(d) + m / 60.0L + s / 3600.0L;
}

long double ReadDegMinSec(std::istream& input)
{
  return deg2rad(ReadDegMinSecDegrees(input));
}

namespace {

void WriteAngle(std::ostream& output, long double v, int width, int nDec)
{
  PutFixed(output, v, width, nDec);
}

}  // namespace

void WriteLatLon(std::ostream& output, long double f, long double l, AngleForm form, int width,
                 int nDec)
{
  switch (form) {
    case AngleForm::Degrees:
      WriteAngle(output, rad2deg(f), width, nDec);
      WriteAngle(output, rad2deg(l), width, nDec);
      break;
    case AngleForm::PackedDms:
      WriteAngle(output, CarryPacked(rad2dms(f), nDec), width, nDec);
      WriteAngle(output, CarryPacked(rad2dms(l), nDec), width, nDec);
      break;
    case AngleForm::SpacedDms:
      output << std::setw(width) << dms2dms(rad2dms(f), nDec);
      output << std::setw(width) << dms2dms(rad2dms(l), nDec);
      break;
    case AngleForm::Radians:
      WriteAngle(output, f, width, nDec);
      WriteAngle(output, l, width, nDec);
      break;
  }
}

}  // namespace coordunits

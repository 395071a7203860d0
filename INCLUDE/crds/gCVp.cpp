/*
 * Converts one line of a CV coordinate and velocity list to a record and back. Parse and the
 * stream reader share the date and time decoders and CalendarEpoch, while Parse and InLayout share
 * the table of column limits. Latitude and longitude are degrees in the text and radians in the
 * record, so each path converts or sets the unit for them. The stream operators work through
 * shared settings in flhns, neuns, xyzns and ymdhmsns, which keep their last values after the
 * call.
 */
#include "crds/gCVp.h"

#include <cstdio>
#include <iomanip>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "crds/CrdScan.h"
#include "functions/FiniteScan.h"
#include "functions/KotnePretvorbe.h"
#include "functions/cstringf.h"
#include "gdata/TimeConversions.h"
#include "pgminc/ProgramError.h"

namespace {

// Id, name, 24 numbers, date and time: 1 + 1 + 24 + 2.
constexpr long kWords = 28;

// A calendar field that does not fit 16 bits is made one that the calendar
// tests refuse.
std::uint16_t Field(long v) { return (v < 0 || v > 65535) ? 65535 : static_cast<std::uint16_t>(v); }

// Year, month and day of a "YYYY-MM-DD" word; the number of values decoded.
int DecodeDate(const char* word, std::uint16_t& y, std::uint16_t& m, std::uint16_t& d)
{
  // The dashes are matched literally, so 2020-01-05 gives 2020, 1 and 5. In 2020--1-05 the second
  // dash is read as a sign, and Field turns the month -1 into 65535.
  long v[3] = {0, 0, 0};
  int end = -1;
  int n = std::sscanf(word, "%ld-%ld-%ld%n", &v[0], &v[1], &v[2], &end);
  n = CutAtUnread(n, 3, word, end);
  y = Field(v[0]);
  m = Field(v[1]);
  d = Field(v[2]);
  return n;
}

// Hour, minute and second of a "hh:mm:ss.s" word; the number of values decoded.
int DecodeTime(const char* word, std::uint16_t& h, std::uint16_t& mi, long double& s)
{
  long v[2] = {0, 0};
  s = 0;
  int end = -1;
  int n = std::sscanf(word, "%ld:%ld:%Lf%n", &v[0], &v[1], &s, &end);
  n = CutAtUnread(n, 3, word, end);
  // Without Field an hour of 65536 would wrap to 0 in 16 bits and pass as midnight.
  h = Field(v[0]);
  mi = Field(v[1]);
  return n;
}

// The limits of the 24 numbers of a line in their order (CrdScan.h).
constexpr long double kP = crdscan::kCvPosition, kS = crdscan::kCvSmall,
                      kA = crdscan::kCvAngle;
// Indices 0 to 2 are the position, 3 to 11 its sigmas, the velocity and the velocity's sigmas, 12
// and 13 latitude and longitude in degrees, 14 the height, 15 to 23 the local values. Parse and
// InLayout pair their values with this table by index, so the order must stay the same in all
// three.
constexpr long double kLimits[24] = {kP, kP, kP, kS, kS, kS, kS, kS, kS, kS, kS, kS,
                                     kA, kA, kS, kS, kS, kS, kS, kS, kS, kS, kS, kS};

mjd CalendarEpoch(std::uint16_t y, std::uint16_t m, std::uint16_t d, std::uint16_t h,
                  std::uint16_t mi, long double s)
{
  ymdhms t;
  t.Set(y, m, d, h, mi, s);
  return ymdhms2mjd(t);
}

}  // namespace

gCVp::gCVp() : Id(-1), nValsInLine(kWords) {}

gCVp::gCVp(std::int32_t id, std::string& pt, xyz& xpos, xyz& sxpos, xyz& xvel, xyz& sxvel,
           flh& gpos, neu& sgpos, neu& gvel, neu& sgvel, mjd& ep, std::int32_t nvals)
    : Id(id), Pt(pt), xPos(xpos), sxPos(sxpos), xVel(xvel), sxVel(sxvel), gPos(gpos),
      sgPos(sgpos), gVel(gvel), sgVel(sgvel), eph(ep), nValsInLine(nvals)
{
}

// Checks the line against kWords, not against the nValsInLine member, so the count given to the
// constructor has no effect here. The checks rely on ProgramError ending the run: the numeric
// members are already stored when the date and time are decoded.
void gCVp::Parse(const char* line)
{
  static const char routine[] = "Function:   gCVp::Parse(*)";
  char msg[160];

  long nw = cwords(line);
  if (nw != kWords) {
    std::snprintf(msg, sizeof msg, "PROBLEM DECODING CRD/VEL DATA IN LINE: %ld VALUES IN LINE [!=%ld]",
                  nw, kWords);
    ProgramError(routine, msg, false);
  }

  // No word is longer than the line, so these hold every word whole.
  const std::size_t room = std::string(line).size() + 1;
  // One buffer per word, each zero-filled, so it reads as an empty string if the scan stops before
  // reaching it.
  std::vector<char> name(room), date(room), time(room);
  long id = 0;
  long double v[24] = {};
  int end = -1;
  int n = std::sscanf(line,
                      " %ld %s   %Lf %Lf %Lf  %Lf %Lf %Lf  %Lf %Lf %Lf  %Lf %Lf %Lf     %Lf %Lf %Lf"
                      "  %Lf %Lf %Lf    %Lf %Lf %Lf  %Lf %Lf %Lf  %s %s%n",
                      &id, name.data(), &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7],
                      &v[8], &v[9], &v[10], &v[11], &v[12], &v[13], &v[14], &v[15], &v[16],
                      &v[17], &v[18], &v[19], &v[20], &v[21], &v[22], &v[23], date.data(),
                      time.data(), &end);
  // Passed in the order of the conversions, with the numbers still in degrees, as the limits for
  // v[12] and v[13] require.
  n = CutAtNonFinite(n, id, name, WithinEach(v, kLimits), date, time);
  n = CutAtUnread(n, kWords, line, end);
  if (n != kWords) {
    std::snprintf(msg, sizeof msg, "PROBLEM READING CRD/VEL VALUES IN LINE: %ld READ VALUES [!=%ld]",
                  static_cast<long>(n), kWords);
    ProgramError(routine, msg, false);
  }

  Id = crdscan::Count(id);
  Pt = name.data();
  xPos.Set(v[0], v[1], v[2]);
  sxPos.Set(v[3], v[4], v[5]);
  xVel.Set(v[6], v[7], v[8]);
  sxVel.Set(v[9], v[10], v[11]);
  // Only the two angles are converted, 45 degrees becoming about 0.785398; the height goes in
  // unchanged, as do the sigmas below, which are north, east and up values.
  gPos.Set(deg2rad(v[12]), deg2rad(v[13]), v[14]);
  sgPos.Set(v[15], v[16], v[17]);
  gVel.Set(v[18], v[19], v[20]);
  sgVel.Set(v[21], v[22], v[23]);

  std::uint16_t y, mo, d, h, mi;
  long double s;
  int nd = DecodeDate(date.data(), y, mo, d);
  if (nd != 3) {
    std::snprintf(msg, sizeof msg, "PROBLEM READING DATE IN CRD/VEL VALUES: %ld READ VALUES [!=3]",
                  static_cast<long>(nd));
    ProgramError(routine, msg, false);
  }
  int nt = DecodeTime(time.data(), h, mi, s);
  if (nt != 3) {
    std::snprintf(msg, sizeof msg, "PROBLEM READING TIME IN CRD/VEL VALUES: %ld READ VALUES [!=3]",
                  static_cast<long>(nt));
    ProgramError(routine, msg, false);
  }
  eph = CalendarEpoch(y, mo, d, h, mi, s);
}

bool gCVp::InLayout() const
{
  // The angles go back to degrees because the limit applies to the printed number. A value of 1.2
  // radians is tested as about 68.75.
  const long double v[24] = {xPos.GetX(),      xPos.GetY(),      xPos.GetZ(),  sxPos.GetX(),
                             sxPos.GetY(),     sxPos.GetZ(),     xVel.GetX(),  xVel.GetY(),
                             xVel.GetZ(),      sxVel.GetX(),     sxVel.GetY(), sxVel.GetZ(),
                             rad2deg(gPos.GetF()), rad2deg(gPos.GetL()), gPos.GetH(),
                             sgPos.GetN(),     sgPos.GetE(),     sgPos.GetU(), gVel.GetN(),
                             gVel.GetE(),      gVel.GetU(),      sgVel.GetN(), sgVel.GetE(),
                             sgVel.GetU()};
  for (int k = 0; k < 24; ++k)
    if (!Below(v[k], kLimits[k])) return false;
  return true;
}

// Writes one line with its line end. The settings are assigned on every call, since other writers
// share them and may have left other widths or units behind.
std::ostream& operator<<(std::ostream& out, gCVp& rc)
{
  flhns::NDecFL = 11;
  flhns::NDecH = 5;
  flhns::WidthFL = 17;
  flhns::WidthH = 12;
  flhns::Unit = flhns::DEG;
  neuns::NDecNE = 5;
  neuns::NDecU = 5;
  neuns::WidthNE = 12;
  neuns::WidthU = 12;
  xyzns::NDec = 5;

  ymdhms t = mjd2ymdhms(rc.eph);
  ymdhmsns::NDecSecond = 0;

  // The name is padded on the right to 13 columns, and a longer one is written whole and shifts
  // the rest of the line. std::left would persist, so std::right is restored before the numbers.
  out << std::setw(6) << rc.Id << " " << std::left << std::setw(13) << rc.Pt << std::right;
  xyzns::Width = 18;
  out << rc.xPos;
  // The three vectors after the position use the narrower column; the width has to change between
  // the two output statements because the writer reads it from the shared setting.
  xyzns::Width = 12;
  out << rc.sxPos << rc.xVel << rc.sxVel;
  out << rc.gPos << rc.sgPos << rc.gVel << rc.sgVel;
  out << "  " << t << '\n';
  return out;
}

// Fills the members directly and, unlike Parse, does not test the values against kLimits. The
// epoch is set last, once both of its words have been decoded.
std::istream& operator>>(std::istream& inp, gCVp& rc)
{
  auto check = [&inp](const char* what) {
    if (inp) return;
    std::string msg = std::string("Problem reading <") + what + "> value!";
    ProgramError("Function:   gCVp::operator>>", msg.c_str(), false);
  };
  auto decodeFault = [](const char* what) {
    std::string msg = std::string("Problem decoding <") + what + "> value!";
    ProgramError("Function:   gCVp::operator>>", msg.c_str(), false);
  };

  // Read as a long and then clamped, so that an id too large for 32 bits is treated as in Parse.
  long id = 0;
  inp >> id;
  check("Id   ");
  rc.Id = crdscan::Count(id);
  inp >> rc.Pt;
  check("Pt   ");
  inp >> rc.xPos;
  check("xPos ");
  inp >> rc.sxPos;
  check("sxPos");
  inp >> rc.xVel;
  check("xVel ");
  inp >> rc.sxVel;
  check("sxVel");
  // The unit must be set before the position is read, because the text holds degrees. It is set to
  // radians right after, and stays so for later users of the flh reader and writer.
  flhns::Unit = flhns::DEG;
  inp >> rc.gPos;
  check("gPos ");
  flhns::Unit = flhns::RAD;
  inp >> rc.sgPos;
  check("sgPos");
  inp >> rc.gVel;
  check("gVel ");
  inp >> rc.sgVel;
  check("sgVel");
  // Date and time are two words separated by blanks, so they are taken as strings and decoded
  // after both reads have been checked.
  std::string date, time;
  inp >> date;
  check("eph:DATE");
  inp >> time;
  check("eph:TIME");

  std::uint16_t y, mo, d, h, mi;
  long double s;
  if (DecodeDate(date.c_str(), y, mo, d) != 3) decodeFault("eph:DATE");
  if (DecodeTime(time.c_str(), h, mi, s) != 3) decodeFault("eph:TIME");
  rc.eph = CalendarEpoch(y, mo, d, h, mi, s);
  return inp;
}

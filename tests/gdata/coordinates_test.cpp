/*
 * Pins down the text form, range checks and arithmetic of three coordinate types: xyz, neu and
 * flh. Settings at namespace level (units, widths, decimals, angle format, time switches) steer
 * both writing and reading, so a test sets them, formats or parses a value, then compares it with
 * a literal text or an expected object. A setting stays in force until it is changed, so the order
 * of assignments, reads and comparisons matters within a test. Angles are handed to flh in
 * radians. A position out of range prints a framed message and ends the process, so such checks go
 * through a child process.
 */
#include <cmath>
#include <iomanip>
#include <limits>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "StreamText.h"
#include "TestSupport.h"
#include "functions/FunConst.h"
#include "functions/KotnePretvorbe.h"
#include "gdata/PositionFault.h"
#include "gdata/flh.h"
#include "gdata/neu.h"
#include "gdata/xyz.h"

namespace {

using testsupport::EndsFatally;
using testsupport::RunInChild;
using testsupport::Read;
using testsupport::Text;

// The settings are process-wide: every test starts from the initial values
// and leaves them so.
class Coordinates : public ::testing::Test {
 protected:
  void SetUp() override { Reset(); }
  void TearDown() override { Reset(); }
  // The expected texts are tied to these numbers: four decimals in a field of 14 turn 1.5 into
  // eight blanks and 1.5000. Changing a value here changes what is expected in each test that does
  // not set it itself.
  static void Reset()
  {
    xyzns::NDec = 4, xyzns::NDecT = 6, xyzns::Width = 14, xyzns::WidthT = 12;
    xyzns::PrintTime = false, xyzns::ReadTime = false, xyzns::Unit = 1, xyzns::UnitT = 1;
    neuns::NDecNE = 4, neuns::NDecU = 4, neuns::NDecT = 6;
    neuns::WidthNE = 14, neuns::WidthU = 14, neuns::WidthT = 10;
    neuns::Unit = 1, neuns::UnitT = 1, neuns::PrintType = neuns::NORINEX;
    neuns::PrintTime = false, neuns::ReadTime = false;
    flhns::NDecFL = 8, flhns::NDecH = 4, flhns::NDecT = 6;
    flhns::WidthFL = 14, flhns::WidthH = 14, flhns::WidthT = 12;
    flhns::PrintTime = false, flhns::ReadTime = false, flhns::Unit = flhns::RAD;
    flhns::UnitT = 1;
  }
};

long double Deg(long double d) { return deg2rad(d); }

// The frame of a failed range test, on standard error.
std::string RangeFault(const char* what)
{
  // The match is exact, including the leading newline and the blank line at the end. Only the word
  // for the coordinate varies.
  return std::string("\n**** Function:   flh::TestPos(): Error -> Input ") + what +
         " not valid ****\n     Exiting Function:   flh::TestPos() ... \n\n";
}

TEST_F(Coordinates, XyzTextUnderUnitsAndTime)
{
  EXPECT_EQ(Text(xyz(1.5, -2.25, 0.001)), "        1.5000       -2.2500        0.0010");

  struct Case {
    long double unit;
    const char* text;  // x of 0.0123 m
  };
  for (const Case& c : {Case{xyzns::MM, "       12.3000"}, Case{xyzns::CM, "        1.2300"},
                        Case{xyzns::M, "        0.0123"}}) {
    xyzns::Unit = c.unit;
    // The first 14 characters are the x field, because Width is 14. In millimetres 0.0123 m
    // becomes 12.3000, and reading that text under the same unit must give metres again.
    EXPECT_EQ(Text(xyz(0.0123, 0, 0)).substr(0, 14), c.text) << static_cast<double>(c.unit);
    xyz back = Read<xyz>(std::string(c.text) + " 0 0");
    EXPECT_NEAR(static_cast<double>(back.GetX()), 0.0123, 1e-15);
  }

  xyzns::Unit = 1;
  xyzns::PrintTime = true;
  xyzns::UnitT = xyzns::MS;
  EXPECT_EQ(Text(xyz(1, 2, 3, 0.5)),
            "        1.0000        2.0000        3.0000  500.000000");
  // With ReadTime on, 250 ms becomes a time of 0.25. With it off, the fourth number must not reach
  // the object, which the comparison would notice because equality covers the time too.
  xyzns::ReadTime = true;
  xyz r = Read<xyz>("1 2 3 250");
  EXPECT_EQ(r, xyz(1, 2, 3, 0.25));
  xyzns::ReadTime = false;
  EXPECT_EQ(Read<xyz>("1 2 3 250"), xyz(1, 2, 3));
}

TEST_F(Coordinates, NeuTextLayouts)
{
  const neu v(1, 2, 3);
  EXPECT_EQ(Text(v), "        1.0000        2.0000        3.0000");
  neuns::WidthNE = 8, neuns::NDecNE = 2, neuns::WidthU = 9, neuns::NDecU = 3;
  neuns::Unit = neuns::MM;
  // Two fields of 8 with two decimals, then one of 9 with three: 1 m north is 1000.00 and 3 m up
  // is 3000.000.
  EXPECT_EQ(Text(v), " 1000.00 2000.00 3000.000");
  // RINEX antenna offsets: up, east, north, 14.4 each, whatever the settings.
  neuns::PrintType = neuns::RINEX;
  // The unit is still millimetres here, yet 3.0000 comes out in metres.
  EXPECT_EQ(Text(v), "        3.0000        2.0000        1.0000");

  // The print type is still RINEX, but the reader takes north, east, up and applies the millimetre
  // unit, so 1000 becomes 1.
  neu r = Read<neu>("1000 -2000 3000");
  EXPECT_EQ(r, neu(1, -2, 3));
}

// The writers set fixed notation and leave it; a stream that a caller left in
// scientific notation still gets decimal fixed-point fields (the fixed flag
// added to scientific would give hexadecimal floats), and the stream's
// alignment and fill are honoured by every field.
TEST_F(Coordinates, WritersSetFixedNotationAndKeepAlignment)
{
  flh p;
  p.Set(Deg(46.05L), Deg(14.5L), 300);
  for (unsigned unit : {flhns::RAD, flhns::DEG, flhns::DMS, flhns::DMSV, flhns::SINEX}) {
    flhns::Unit = static_cast<std::uint16_t>(unit);
    std::ostringstream sci;
    sci << std::scientific << p;
    EXPECT_EQ(sci.str(), Text(p)) << unit;
    // The mask isolates the fixed and scientific bits, so equality with fixed also proves that
    // scientific was cleared.
    EXPECT_EQ(sci.flags() & std::ios_base::floatfield, std::ios_base::fixed) << unit;
  }
  flhns::Unit = flhns::RAD;
  xyzns::PrintTime = true;
  neuns::PrintTime = true;
  std::ostringstream s;
  // Left alignment puts the fill after the number: 1.5000 takes 6 characters and 8 stars fill the
  // 14. The time fields differ, 12 wide for xyz and 10 for neu, hence four stars against two.
  s << std::scientific << std::left << std::setfill('*') << xyz(1.5, -2.25, 0.001, 2) << '|'
    << neu(1, 2, 3, 4);
  EXPECT_EQ(s.str(),
            "1.5000********-2.2500*******0.0010********2.000000****|"
            "1.0000********2.0000********3.0000********4.000000**");
  EXPECT_EQ(s.flags() & std::ios_base::floatfield, std::ios_base::fixed);
  EXPECT_EQ(s.width(), 0);
}

TEST_F(Coordinates, FlhWriterInEveryAngleFormat)
{
  const flh p(Deg(46.05), Deg(14.5), 300);
  // A latitude of half a degree south has zero whole degrees, so the sign has to survive as -0 in
  // the split formats.
  const flh south(Deg(-0.5), Deg(-179.75), -12.5);
  struct Case {
    unsigned unit;
    const char* text;
    const char* southText;
  };
  // DMS packs minutes and seconds into the decimals: 46.05 degrees is 46 degrees 3 minutes,
  // written 46.03. GON scales by 400/360, giving 51.1667. SINEX puts the longitude before the
  // latitude.
  const Case cases[] = {
      {flhns::RAD, "    0.80372412    0.25307274      300.0000",
       "   -0.00872665   -3.13722933      -12.5000"},
      {flhns::DEG, "   46.05000000   14.50000000      300.0000",
       "   -0.50000000 -179.75000000      -12.5000"},
      {flhns::GON, "   51.16666667   16.11111111      300.0000",
       "   -0.55555556 -199.72222222      -12.5000"},
      {flhns::DMS, "   46.03000000   14.30000000      300.0000",
       "   -0.30000000 -179.45000000      -12.5000"},
      {flhns::DMSV, " 46  3  0.00000000 14 30  0.00000000      300.0000",
       " -0 30  0.00000000-179 45  0.00000000      -12.5000"},
      {flhns::SINEX, " 14 30  0.0  46  3  0.0   300.0", "-179 45  0.0  -0 30  0.0   -12.5"},
  };
  for (const Case& c : cases) {
    flhns::Unit = c.unit;
    EXPECT_EQ(Text(p), c.text) << c.unit;
    EXPECT_EQ(Text(south), c.southText) << c.unit;
  }

  flhns::Unit = flhns::DEG;
  flhns::PrintTime = true;
  flhns::UnitT = flhns::MS;
  flh timed;
  timed.Set(0, 0, 0, 1.25);
  EXPECT_EQ(Text(timed), "    0.00000000    0.00000000        0.0000 1250.000000");
}

TEST_F(Coordinates, FlhWriterCarriesSecondsThatRoundToSixty)
{
  // 45 deg 59 min 59.96 sec: one decimal of seconds rounds to 60.0.
  const long double f = Deg(45 + 59 / 60.0L + 59.96L / 3600);
  flh p;
  p.Set(f, -f, 0);
  flhns::Unit = flhns::SINEX;
  // Rounding the seconds alone would give 45 59 60.0. The carry must run through minutes into
  // degrees, and for the negative angle away from zero.
  EXPECT_EQ(Text(p), "-46  0  0.0  46  0  0.0     0.0");
  flhns::Unit = flhns::DMSV;
  flhns::NDecFL = 1;
  EXPECT_EQ(Text(p), "    46  0  0.0   -46  0  0.0        0.0000");
  // The packed form: 5 decimals hold the seconds to a tenth.
  flhns::Unit = flhns::DMS;
  // Rounding the packed number 45.595996 as a plain decimal would give 45.59600, which means 60
  // seconds. The carry has to happen before packing.
  flhns::NDecFL = 5;
  EXPECT_EQ(Text(p), "      46.00000     -46.00000        0.0000");
  // Six decimals hold hundredths of a second, so 59.96 fits and nothing carries.
  flhns::NDecFL = 6;
  EXPECT_EQ(Text(p), "     45.595996    -45.595996        0.0000");
}

TEST_F(Coordinates, FlhReaderInEveryAngleFormat)
{
  struct Case {
    unsigned unit;
    const char* text;
    long double f, l;  // degrees
  };
  // The -0 30 0 case checks that the sign is kept although the degrees parse to zero. The SINEX
  // text gives the longitude first.
  const Case cases[] = {
      {flhns::RAD, "0.803724120543389 0.253072741539178 300", 46.05, 14.5},
      {flhns::DEG, "46.05 14.5 300", 46.05, 14.5},
      {flhns::GON, "51.1666666666666667 16.1111111111111111 300", 46.05, 14.5},
      {flhns::DMS, "46.03 -14.30 300", 46.05, -14.5},
      {flhns::DMSV, "46 3 0 -14 30 0 300", 46.05, -14.5},
      {flhns::DMSV, "-0 30 0 14 30 0 300", -0.5, 14.5},
      {flhns::SINEX, "-14 30 0.0 46 3 0.0 300.0", 46.05, -14.5},
  };
  for (const Case& c : cases) {
    flhns::Unit = c.unit;
    // The text must be parsed before the unit is switched to degrees for the comparison.
    flh r = Read<flh>(c.text);
    flh expect;
    expect.Set(Deg(c.f), Deg(c.l), 300);
    // Degrees to nine decimals.
    flhns::Unit = flhns::DEG;
    flhns::NDecFL = 9;
    EXPECT_EQ(Text(r), Text(expect)) << c.text;
    flhns::NDecFL = 8;
  }

  // Every writer's text reads back under the same format, given room and
  // decimals enough (DMSV fields wider than WidthFL run into each other).
  const flh p(Deg(-33.8765432109), Deg(151.2109876543), 1234.5678);
  flhns::WidthFL = 24;
  flhns::NDecFL = 12;
  // SINEX is not in this list: its seconds have one decimal, and 0.1 arcsecond is about 5e-7 rad,
  // far coarser than the ten decimals compared below.
  for (unsigned u : {flhns::RAD, flhns::DEG, flhns::GON, flhns::DMS, flhns::DMSV}) {
    flhns::Unit = u;
    // Written and read under the same unit, then both values are compared in radians. The decimals
    // go back to 12 afterwards for the next format.
    flh back = Read<flh>(Text(p));
    flhns::Unit = flhns::RAD;
    flhns::NDecFL = 10;
    EXPECT_EQ(Text(back), Text(p)) << u;
    flhns::NDecFL = 12;
  }
  flhns::WidthFL = 14;
  flhns::NDecFL = 8;

  flhns::Unit = flhns::DEG;
  flhns::ReadTime = true;
  flhns::UnitT = flhns::MS;
  flh timed = Read<flh>("1 2 3 500");
  flh expect;
  expect.Set(Deg(1), Deg(2), 3, 0.5);
  EXPECT_EQ(timed, expect);
}

TEST_F(Coordinates, FlhRangeBoundsAndComparison)
{
  // The bounds themselves pass.
  auto bounds = RunInChild([] {
    flh north(pi / 2, pi, 0), south(-pi / 2, -pi, 0);
    flh copy(north);
    copy = south;
  });
  EXPECT_EQ(bounds.code, 0);
  EXPECT_EQ(bounds.err, "");
  flh a(0, 0, 0), b;
  b.Set(0, 0, 1e-14);
  EXPECT_FALSE(a == b);  // a difference of exactly 1e-14 is not equal
  b.Set(0, 0, 0.5e-14);
  EXPECT_TRUE(a == b);
  EXPECT_TRUE(xyz(1, 2, 3) == xyz(1, 2, 3 + 0.5e-14L));
  EXPECT_FALSE(xyz(1, 2, 3) == xyz(1, 2, 3, 1e-14));
}

TEST_F(Coordinates, FlhRangeFaultsEndTheRun)
{
  struct Case {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything.
    void (*body)();
    const char* what;
  };
  // NaN compares false with both bounds, so its cases pass only if the test accepts what lies
  // inside the range instead of rejecting what lies beyond it.
  const Case cases[] = {
      {"latitude just above the half circle",
       [] { flh(std::nextafter(pi / 2, 2.0L), 0, 0); }, "LATITUDE"},
      {"extended half circle",
       [] { flh(1.57079632679489661923132169163975144L, 0, 0); }, "LATITUDE"},
      {"NaN latitude", [] { flh(std::numeric_limits<long double>::quiet_NaN(), 0, 0); },
       "LATITUDE"},
      {"longitude below -pi", [] { flh(0, std::nextafter(-pi, -4.0L), 0); }, "LONGITUDE"},
      {"NaN longitude", [] { flh(0, std::numeric_limits<long double>::quiet_NaN(), 0); },
       "LONGITUDE"},
      {"both bad: latitude first", [] { flh(3, 7, 0); }, "LATITUDE"},
      {"Set, then copy", [] {
         flh p;
         p.Set(2, 0, 0);
         flh q(p);
       }, "LATITUDE"},
      {"Set, then assignment", [] {
         flh p, q;
         p.Set(0, 4, 0);
         q = p;
       }, "LONGITUDE"},
      {"operator+ beyond the pole", [] {
         // 1 + 1 = 2 rad exceeds pi/2, about 1.571, though both operands are valid.
         flh p(1, 0, 0), q(1, 0, 0);
         flh s = p + q;
       }, "LATITUDE"},
      {"-= beyond -pi", [] {
         // -3 - 1 = -4 rad lies below -pi, about -3.142.
         flh p(0, -3, 0), q(0, 1, 0);
         p -= q;
       }, "LONGITUDE"},
      {"reader", [] {
         flhns::Unit = flhns::DEG;
         Read<flh>("91 0 0");
       }, "LATITUDE"},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(EndsFatally(c.body, "", RangeFault(c.what))) << c.name;
  }
  // The seam's reports themselves.
  for (bool latitude : {true, false}) {
    auto r = RunInChild([latitude] { PositionRangeFault(latitude); });
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err, RangeFault(latitude ? "LATITUDE" : "LONGITUDE"));
  }
}

TEST_F(Coordinates, XyzVectorArithmetic)
{
  const xyz v(3, -4, 12, 7);
  // The square root of 9 + 16 + 144 = 169. The time of 7 plays no part in the length.
  EXPECT_EQ(v.GetLength(), 13);
  EXPECT_EQ(xyz(1e-300L, 0, 0).GetLength(), 1e-300L);  // scaled: no underflow
  EXPECT_EQ(xyz().GetLength(), 0);
  // The argument scales the unit vector, so -1 reverses it. The time of 7 is not carried over.
  EXPECT_EQ(v.GetUnitVector(-1), xyz(-3 / 13.0L, 4 / 13.0L, -12 / 13.0L));
  // A positive angle turns x towards y, y towards z and z towards x. The cosine of the rounded
  // pi/2 is not exactly zero, and the tolerance in the comparison absorbs that.
  EXPECT_EQ(xyz(1, 0, 0).RotateZ(pi / 2), xyz(0, 1, 0));
  EXPECT_EQ(xyz(0, 1, 0, 5).RotateX(pi / 2), xyz(0, 0, 1, 5));
  EXPECT_EQ(xyz(0, 0, 1).RotateY(pi / 2), xyz(1, 0, 0));
  EXPECT_EQ(xyz(1, 2, 3) * xyz(4, 5, 6), 32);
  EXPECT_EQ(CrossP(xyz(1, 0, 0), xyz(0, 1, 0)), xyz(0, 0, 1));
  // For xyz the element product leaves the times out, as does the square root below. The neu
  // versions further down include them: 4 * 2 = 8, and 16 gives 4.
  EXPECT_EQ(ElementP(xyz(1, 2, 3, 9), xyz(4, 5, 6, 9)), xyz(4, 10, 18));
  EXPECT_EQ(sqrt(xyz(4, 9, 16, 25)), xyz(2, 3, 4));
  // Sums, differences and scaling do act on the time: 7 + 7 - 14 = 0.
  EXPECT_EQ(v + v - v * 2.0L, xyz(0, 0, 0, 0));
  xyz w = 2.0L * v;
  w /= 2;
  EXPECT_EQ(w, v);
  EXPECT_EQ(ElementP(neu(1, 2, 3, 4), neu(2, 2, 2, 2)), neu(2, 4, 6, 8));
  EXPECT_EQ(sqrt(neu(1, 4, 9, 16)), neu(1, 2, 3, 4));
}

}  // namespace

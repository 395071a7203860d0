/*
 * Pins down how positions with a time (xyzt, neut, flht) are written, read and calculated with.
 * Text and Read turn a value into text and back, and both follow format settings kept as globals
 * in the namespaces xyztns, neutns and flhtns. Tests that change those settings run under a
 * fixture that puts the initial values back, so their order does not matter. The arithmetic tests
 * rely on the initial settings, and the last test runs each range fault of flht through
 * EndsFatally.
 */
#include <cmath>
#include <limits>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "GNSS/EpochConversions.h"
#include "StreamText.h"
#include "TestSupport.h"
#include "functions/FunConst.h"
#include "functions/KotnePretvorbe.h"

namespace {

using testsupport::EndsFatally;
using testsupport::Read;
using testsupport::Text;

// x, y, z of an xyzt, through the xyz operators that take one.
xyz Xyz(const xyzt& p)
{
  xyz r;
  // This assignment copies x, y and z only; the fourth member of r stays as the default
  // constructor left it, so the time of p is lost here.
  r = p;
  return r;
}

// Restores the initial settings after a test that changes them.
struct Settings : ::testing::Test {
  // GoogleTest calls TearDown after a failed assertion too, so a test that stops halfway does not
  // pass its units and widths on to the next one in the process.
  void TearDown() override
  {
    xyztns::NDec = 4, xyztns::NDecT = 6, xyztns::Width = 14, xyztns::WidthT = 12;
    xyztns::PrintTime = 1, xyztns::Unit = 1, xyztns::UnitT = 1;
    flhtns::NDecFL = 8, flhtns::NDecH = 4, flhtns::NDecT = 6, flhtns::WidthFL = 12;
    flhtns::WidthH = 10, flhtns::WidthT = 12, flhtns::Unit = flhtns::RAD, flhtns::UnitT = 1;
    neutns::NDecNE = 4, neutns::NDecU = 4, neutns::NDecT = 6, neutns::WidthNE = 12;
    neutns::WidthU = 10, neutns::WidthT = 10, neutns::UnitT = 1;
  }
};

using EpochWriters = Settings;
using EpochReaders = Settings;

TEST_F(EpochWriters, XyztAndNeutTexts)
{
  // Three fields of 14 with 4 decimals, then the time in 12 with 6: the initial values of xyztns.
  EXPECT_EQ(Text(xyzt(1, 2, 3, 0.5)), "        1.0000        2.0000        3.0000    0.500000");
  EXPECT_EQ(Text(neut(1, 2, 3, 0)), "      1.0000      2.0000    3.0000  0.000000");
  EXPECT_EQ(Text(neut(-0.25, 1e3, 12.5, 1.5)), "     -0.2500   1000.0000   12.5000  1.500000");

  // The writer multiplies by the unit: 0.0123 becomes 12.3 in MM and 1.23 in CM, and a time of
  // 0.25 becomes 250 in MS.
  xyztns::Unit = xyztns::MM;
  xyztns::UnitT = xyztns::MS;
  EXPECT_EQ(Text(xyzt(0.0123, -1, 0, 0.25)), "       12.3000    -1000.0000        0.0000  250.000000");
  xyztns::Unit = xyztns::CM;
  xyztns::PrintTime = 0;
  EXPECT_EQ(Text(xyzt(0.0123, -1, 0, 0.25)), "        1.2300     -100.0000        0.0000");
  xyztns::Unit = 10;  // any other factor divides
  EXPECT_EQ(Text(xyzt(123, 0, 0, 0)), "       12.3000        0.0000        0.0000");

  neutns::UnitT = neutns::MS;
  // 500.000000 fills the time field of 10 exactly, so no blank parts it from the value before.
  EXPECT_EQ(Text(neut(0, 0, 0, 0.5)), "      0.0000      0.0000    0.0000500.000000");
}

TEST_F(EpochWriters, FlhtInEachAngleFormat)
{
  const flht p(deg2rad(46.05L), deg2rad(-14.5L), 300, 2);
  struct Case {
    unsigned unit;
    const char* text;
  };
  // 46.05 degrees are 46 degrees 3 minutes. DMS packs them into one number as 46.03, and -14.5 as
  // -14.30, while DMSV writes degrees, minutes and seconds as separate fields.
  const Case cases[] = {
      {flhtns::DEG, " 46.05000000-14.50000000  300.0000    2.000000"},
      {flhtns::DMS, " 46.03000000-14.30000000  300.0000    2.000000"},
      {flhtns::DMSV, " 46  3  0.00000000-14 30  0.00000000  300.0000    2.000000"},
  };
  for (const Case& c : cases) {
    flhtns::Unit = c.unit;
    EXPECT_EQ(Text(p), c.text) << c.unit;
  }
  flhtns::Unit = flhtns::RAD;
  EXPECT_EQ(Text(flht(0.5, -1.25, -12.125, 0)), "  0.50000000 -1.25000000  -12.1250    0.000000");
  flhtns::UnitT = flhtns::MS;
  EXPECT_EQ(Text(flht(0, 0, 0, 0.5)), "  0.00000000  0.00000000    0.0000  500.000000");

  // Seconds that round to 60 carry into the minutes, and minutes into the
  // degrees: never a text of 60 seconds.
  const flht edge(deg2rad(10 + 59 / 60.0L + 59.99999999L / 3600), deg2rad(-(1 + 59.999999999L / 3600)), 0, 0);
  flhtns::UnitT = 1;
  flhtns::Unit = flhtns::DMS;
  // Eight decimals in DMS leave four for the seconds, so 10 59 59.99999999 rounds to 10 59 60 and
  // carries twice, to 11. The longitude, -1 0 59.999999999, carries once, to -1.01.
  EXPECT_EQ(Text(edge), " 11.00000000 -1.01000000    0.0000    0.000000");
  flhtns::Unit = flhtns::DMSV;
  // In DMSV the decimals are those of the seconds: with 8 of them 59.99999999 would be written as
  // it stands, with 4 it rounds to 60 and has to carry.
  flhtns::NDecFL = 4;
  EXPECT_EQ(Text(edge), " 11  0  0.0000 -1  1  0.0000    0.0000    0.000000");
}

TEST_F(EpochWriters, AddTheFixedFlagAndLeaveIt)
{
  std::ostringstream s;
  s << std::scientific;
  s << xyzt(1, 2, 3, 0);
  EXPECT_EQ(s.str(), "        1.0000        2.0000        3.0000    0.000000");
  // The whole floatfield mask is compared because fixed and scientific set together would mean
  // hexadecimal output; the writer has to clear the one as it sets the other.
  EXPECT_TRUE((s.flags() & std::ios_base::floatfield) == std::ios_base::fixed);
}

TEST_F(EpochReaders, UnitsAndTimeFactors)
{
  xyztns::Unit = xyztns::MM;
  // Compared without a tolerance, so the reader has to parse in long double and divide by 1000; a
  // detour through double would change the last bits.
  EXPECT_EQ(Xyz(Read<xyzt>("12.3 0 0 0")).GetX(), 12.3L / 1000);
  xyztns::Unit = xyztns::CM;
  xyztns::UnitT = xyztns::MS;
  const xyzt p = Read<xyzt>("150\n-20  7 500");
  EXPECT_EQ(Xyz(p), xyz(1.5, -0.2, 0.07));
  EXPECT_EQ(p, xyzt(1.5, -0.2, 0.07, 0.5));
  xyztns::Unit = 10;
  // The reader undoes the writer: a factor of 10 divides on output, so it multiplies here and 1.5
  // becomes 15.
  EXPECT_EQ(Xyz(Read<xyzt>("1.5 0 0 0")).GetX(), 15);

  // The time stays 4 although xyztns::UnitT is still MS: each type follows the settings of its own
  // namespace.
  EXPECT_EQ(Read<neut>("1 -2 3.5 4"), neut(1, -2, 3.5, 4));
  neutns::UnitT = neutns::MS;
  EXPECT_EQ(Read<neut>("1 -2 3.5 4"), neut(1, -2, 3.5, 0.004));
}

TEST_F(EpochReaders, FlhtInEachAngleFormat)
{
  struct Case {
    unsigned unit;
    const char* text;
    long double f, l;
  };
  // In "-0 30 0" the sign stands on a zero degree field yet holds for the whole angle, giving -0.5
  // degrees; a reader that keeps only the integer 0 would lose it. "0 0 36" is 36 / 3600 = 0.01
  // degrees.
  const Case cases[] = {
      {flhtns::RAD, "0.5 -1.25 300 7", 0.5, -1.25},
      {flhtns::DEG, "46.05 -14.5 300 7", deg2rad(46.05L), deg2rad(-14.5L)},
      {flhtns::DMS, "46.03 -14.30 300 7", dms2rad(46.03L), dms2rad(-14.30L)},
      {flhtns::DMSV, "-14 30 0 14 30 0 300 7", deg2rad(-14.5L), deg2rad(14.5L)},
      {flhtns::DMSV, "-0 30 0 0 0 36 300 7", deg2rad(-0.5L), deg2rad(0.01L)},
  };
  for (const Case& c : cases) {
    flhtns::Unit = c.unit;
    flht expect;
    expect.Set(c.f, c.l, 300, 7);
    EXPECT_EQ(Read<flht>(c.text), expect) << c.text;
  }
  // No range test on reading: the value is kept and writes back.
  flhtns::Unit = flhtns::RAD;
  // 2 is beyond pi / 2 and 4 beyond pi. The copy constructor of flht does test the range, so this
  // passes only while no copy is made between Read and Text.
  EXPECT_EQ(Text(Read<flht>("2 4 0 0")), "  2.00000000  4.00000000    0.0000    0.000000");
}

// Degrees become radians as x / 180 * pi, which for these angles differs in
// the last bit from x * pi / 180; the texts show all the digits.
TEST_F(EpochReaders, DegreesToRadiansInTheOlderOrder)
{
  const long double p = 3.141592653589793;  // the double value, widened
  const long double f = 10.0L / 180 * p;
  const long double l = -(25.0L / 60) / 180 * p;
  // Guards the test itself: if both orders gave the same bits for these angles, the comparisons
  // below could not tell them apart.
  ASSERT_NE(f, 10.0L * p / 180);
  ASSERT_NE(l, -(25.0L / 60) * p / 180);
  struct Case {
    unsigned unit;
    const char* text;
  };
  // The same two angles three ways: 25 / 60 degrees is 0.41666..., is 0.25 in packed DMS and is 0
  // 25 0 in DMSV.
  const Case cases[] = {
      {flhtns::DEG, "10 -0.41666666666666666666 300 7"},
      {flhtns::DMS, "10 -0.25 300 7"},
      {flhtns::DMSV, "10 0 0 -0 25 0 300 7"},
  };
  flht expect;
  expect.Set(f, l, 300, 7);
  for (const Case& c : cases) {
    flhtns::Unit = c.unit;
    const flht got = Read<flht>(c.text);
    // Switched only after the read, which needs the unit of the case. With 30 decimals in radians
    // a difference in the last bit of a long double shows in the text.
    flhtns::Unit = flhtns::RAD, flhtns::NDecFL = 30, flhtns::WidthFL = 40;
    EXPECT_EQ(Text(got), Text(expect)) << c.text;
    flhtns::NDecFL = 8, flhtns::WidthFL = 12;
  }
}

TEST_F(EpochReaders, WhatTheWritersWriteReadsBack)
{
  const flht p(deg2rad(-33.8765432L), deg2rad(151.2093L), 58.25, 0.125);
  // Wide enough fields: a three-digit degree field would join the one before.
  flhtns::NDecFL = 12, flhtns::WidthFL = 24, flhtns::NDecH = 6;
  for (unsigned unit : {flhtns::RAD, flhtns::DEG, flhtns::DMS, flhtns::DMSV}) {
    flhtns::Unit = unit;
    for (unsigned unitT : {flhtns::S, flhtns::MS}) {
      flhtns::UnitT = unitT;
      // Compares text with text: what is read back has been rounded to the printed decimals, so it
      // need not equal p, but writing it again has to give the same characters.
      const flht back = Read<flht>(Text(p));
      EXPECT_EQ(Text(back), Text(p)) << unit << " " << unitT;
    }
  }
  xyztns::Unit = xyztns::MM, xyztns::UnitT = xyztns::MCS, xyztns::WidthT = 16;
  const xyzt v(1.25, -2.5, 3.75, 0.125);
  EXPECT_EQ(Read<xyzt>(Text(v)), v);
  // In MS the time 0.125 is written as 125.000000, ten characters. The initial width of 10 would
  // join it to the field before and spoil the reading; 14 leaves blanks.
  neutns::UnitT = neutns::MS, neutns::WidthT = 14;
  const neut n(1.25, -2.5, 3.75, 0.125);
  EXPECT_EQ(Read<neut>(Text(n)), n);
}

TEST(EpochArithmetic, Xyzt)
{
  xyzt p(1, 2, 3, 5);
  // Scaling changes the position and leaves the time at 5, whereas + and - between two xyzt also
  // add and subtract the times.
  p *= 2;
  EXPECT_EQ(p, xyzt(2, 4, 6, 5));
  p /= 4;
  EXPECT_EQ(p, xyzt(0.5, 1, 1.5, 5));
  EXPECT_EQ(xyzt(1, 2, 3, 4) + xyzt(1, 1, 1, 1), xyzt(2, 3, 4, 5));
  EXPECT_EQ(xyzt(1, 2, 3, 4) - xyzt(1, 1, 1, 1), xyzt(0, 1, 2, 3));
  xyzt q = p;
  const xyzt& self = q;
  q = self;
  EXPECT_EQ(q, p);
  EXPECT_EQ(xyzt(), xyzt(0, 0, 0, 0));
  // Strictly less than 1e-14 in each member, dt included.
  EXPECT_FALSE(xyzt(0, 0, 0, 0) == xyzt(0, 0, 0, 1e-14L));
  EXPECT_TRUE(xyzt(0, 0, 0, 0) == xyzt(0, 0, 0, 0.9e-14L));

  // The length is taken from x, y and z only, here 5, the factor -1 turns the direction round and
  // the time becomes 0. A position of length zero gives zeros, not a division by zero.
  EXPECT_EQ(xyzt(3, 0, 4, 9).GetUnitVector(-1), xyzt(-0.6, 0, -0.8, 0));
  EXPECT_EQ(xyzt(0, 0, 0, 9).GetUnitVector(1), xyzt());
  // A positive angle turns x towards y, y towards z and z towards x, and the time is kept. The
  // cosine of the library's pi / 2 is about 6e-17 and not 0, which the tolerance of 1e-14 absorbs.
  EXPECT_EQ(xyzt(1, 2, 3, 7).RotateZ(pi / 2), xyzt(-2, 1, 3, 7));
  EXPECT_EQ(xyzt(1, 2, 3, 7).RotateX(pi / 2), xyzt(1, -3, 2, 7));
  EXPECT_EQ(xyzt(1, 2, 3, 7).RotateY(pi / 2), xyzt(3, 2, -1, 7));
}

TEST(EpochArithmetic, XyzWithXyzt)
{
  const xyzt d(1, 1, 1, 9);
  // When the two types are mixed, the fourth member comes from the xyz operand on whichever side
  // it stands; the time 9 of the xyzt never enters.
  EXPECT_EQ(xyz(1, 2, 3) + d, xyz(2, 3, 4));
  EXPECT_EQ(d + xyz(1, 2, 3, 4), xyz(2, 3, 4, 4));
  EXPECT_EQ(xyz(1, 2, 3, 4) - d, xyz(0, 1, 2, 4));
  EXPECT_EQ(d - xyz(1, 2, 3), xyz(0, -1, -2));
  // 4 + 10 + 18 = 32; the product 8 * 9 of the fourth members is left out.
  EXPECT_EQ(xyz(1, 2, 3, 8) * xyzt(4, 5, 6, 9), 32);
  xyz a(7, 7, 7, 3);
  a = d;
  EXPECT_EQ(a, xyz(1, 1, 1, 3));
  a += xyzt(1, 2, 3, 9);
  EXPECT_EQ(a, xyz(2, 3, 4, 3));
  a -= xyzt(2, 2, 2, 9);
  EXPECT_EQ(a, xyz(0, 1, 2, 3));
}

TEST(EpochArithmetic, NeutAndFlht)
{
  EXPECT_EQ(Text(neut()), Text(neut(0, 0, 0, 0)));
  EXPECT_EQ(neut(1, 2, 3, 4) + neut(1, 1, 1, 1), neut(2, 3, 4, 5));
  EXPECT_EQ(neut(1, 2, 3, 4) - neut(1, 1, 1, 1), neut(0, 1, 2, 3));
  neut n(1, 2, 3, 4);
  n -= neut(1, 2, 3, 4);
  EXPECT_EQ(n, neut());

  EXPECT_EQ(flht(0.5, 1, 10, 1) + flht(0.25, -2, 5, 1), flht(0.75, -1, 15, 2));
  EXPECT_EQ(flht(0.5, 1, 10, 1) - flht(0.25, -2, 5, 1), flht(0.25, 3, 5, 0));
  flht p(1.5, -3, 0, 0);  // accepted
  const flht& self = p;
  p = self;
  EXPECT_EQ(p, flht(1.5, -3, 0, 0));
  // The bounds are the library's pi and its half, inclusive.
  EXPECT_EQ(flht(-pi / 2, pi, 0, 0), flht(-pi / 2, pi, 0, 0));
  flht unchecked;
  unchecked.Set(2, 4, 0, 0);  // Set does not test
  // Comparing does not test the range either, so an invalid position can be compared without
  // ending the run.
  EXPECT_FALSE(unchecked == flht());
}

// The range faults of flht, core form: through the error frame on standard
// error, exit code 1.
TEST(EpochRangeFaults, EndTheRun)
{
  const std::string lat =
      "\n**** Function:   flht::TestPos(): Error -> Input LATITUDE not valid ****\n"
      "     Exiting Function:   flht::TestPos() ... \n\n";
  const std::string lon =
      "\n**** Function:   flht::TestPos(): Error -> Input LONGITUDE not valid ****\n"
      "     Exiting Function:   flht::TestPos() ... \n\n";
  // Static, so that the lambdas below can use the constants without a capture; one with a capture
  // would not convert to the plain function pointer in Case.
  static constexpr long double nan = std::numeric_limits<long double>::quiet_NaN();
  // The extended-precision quarter circle, about 6e-17 beyond the library's pi / 2.
  static constexpr long double halfCircle = 1.5707963267948966192L;
  struct Case {
    const char* what;
    void (*run)();
    const std::string& err;
  };
  // With both angles out of range the latitude is reported, as it is tested first. NaN fails every
  // comparison, so the test has to ask whether the value lies inside the range, not whether it
  // lies outside. The operands of the four arithmetic cases are valid by themselves and only the
  // result is out of range, such as 1 + 1 = 2 for the latitude.
  const Case cases[] = {
      {"latitude", [] { flht(2, 0, 0, 0); }, lat},
      {"longitude", [] { flht(0, 4, 0, 0); }, lon},
      {"both", [] { flht(-2, -4, 0, 0); }, lat},
      {"NaN", [] { flht(nan, 0, 0, 0); }, lat},
      {"copy", [] { flht p; p.Set(0, -3.2, 0, 0); flht q(p); }, lon},
      {"assign", [] { flht p, q; p.Set(1.6, 0, 0, 0); q = p; }, lat},
      {"+=", [] { flht p(1, 0, 0, 0); p += flht(1, 0, 0, 0); }, lat},
      {"-=", [] { flht p(0, -3, 0, 0); p -= flht(0, 1, 0, 0); }, lon},
      {"+", [] { flht(0, 3, 0, 0) + flht(0, 1, 0, 0); }, lon},
      {"-", [] { flht(-1, 0, 0, 0) - flht(1, 0, 0, 0); }, lat},
      {"extended half circle", [] { flht(halfCircle, 0, 0, 0); }, lat},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(EndsFatally(c.run, "", c.err)) << c.what;
  }
}

}  // namespace

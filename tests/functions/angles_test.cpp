/*
 * Checks conversions between radians, degrees, gons, arc seconds, hours with minutes and seconds,
 * and packed angles, in which 45.302512 stands for 45 degrees 30 minutes 25.12 seconds. Several
 * tests run a table of inputs through one function and compare with fixed values; others apply a
 * conversion and its opposite. The recurring concern is rounding at a boundary: seconds that come
 * out just below 60 have to carry into the minutes and degrees. The tests share no state and may
 * run in any order.
 */
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "functions/FunConst.h"
#include "functions/KotnePretvorbe.h"

namespace {

TEST(Pi, IsTheDoubleValueWidened)
{
  EXPECT_EQ(pi, static_cast<long double>(3.141592653589793));
  // Holds only where long double is wider than double, as this literal has digits beyond double
  // precision.
  EXPECT_NE(pi, 3.14159265358979323846264338327950288L);
  EXPECT_EQ(static_cast<double>(pi), M_PI);
}

TEST(Swap, ExchangesValues)
{
  long double a = 1.5L, b = -2.25L;
  SWAP(a, b);
  EXPECT_EQ(a, -2.25L);
  EXPECT_EQ(b, 1.5L);
}

TEST(Sec2HMS, SplitsAndCarries)
{
  struct Case {
    long double sec;
    unsigned h, m;
    long double s;
  };
  const Case cases[] = {
      {45296, 12, 34, 56},
      {0, 0, 0, 0},
      {86399.99999999999, 24, 0, 0},  // carries into a 25th hour, not wrapped
      {3599.99999999999, 1, 0, 0},
      {59.5, 0, 0, 59.5},
  };
  for (const Case& c : cases) {
    // The start values match no expected result, so an output that is left unset fails the case.
    std::uint16_t h = 99, m = 99;
    long double s = -1;
    Sec2HMS(c.sec, h, m, s);
    EXPECT_EQ(h, c.h) << static_cast<double>(c.sec);
    EXPECT_EQ(m, c.m) << static_cast<double>(c.sec);
    EXPECT_NEAR(static_cast<double>(s), static_cast<double>(c.s), 1e-9)
        << static_cast<double>(c.sec);
  }
}

// 45.30 has no exact binary form and may split into 29 minutes and 99.99... seconds; that has to
// count as 30 minutes, giving 45.5 degrees.
TEST(Dms2Rad, CarriesSecondsJustBelowHundred)
{
  // Packed values given in extended precision, as the readers hold them.
  struct Case {
    long double dms;
    long double deg;
  };
  const Case cases[] = {
      {45.3L, 45.5L},
      {45.30L, 45.5L},
      {45.05L, 45 + 5.0L / 60},
      {-45.3L, -45.5L},
      {45.302512L, 45 + 30.0L / 60 + 25.12L / 3600},
      {0.0L, 0.0L},
  };
  for (const Case& c : cases) {
    long double got = dms2rad(c.dms);
    long double want = deg2rad(c.deg);
    EXPECT_NEAR(static_cast<double>(got - want), 0.0, 1e-16)
        << static_cast<double>(c.dms);
  }
}

TEST(Rad2Dms, PacksAndRoundTrips)
{
  EXPECT_NEAR(static_cast<double>(rad2dms(deg2rad(45.5L))), 45.30, 1e-12);
  EXPECT_NEAR(static_cast<double>(rad2dms(-deg2rad(0.5L))), -0.30, 1e-12);
  // 59.99999999999999 seconds from rounding carry into a full degree.
  EXPECT_NEAR(static_cast<double>(rad2dms(deg2rad(46.0L) - 1e-19L)), 46.0, 1e-12);
  for (long double dms : {12.345678L, -179.595999L, 0.000001L, 89.5959L}) {
    EXPECT_NEAR(static_cast<double>(rad2dms(dms2rad(dms)) - dms), 0.0, 1e-12)
        << static_cast<double>(dms);
  }
}

TEST(GonAndSeconds, Conversions)
{
  EXPECT_NEAR(static_cast<double>(rad2gon(pi) - 200), 0.0, 1e-14);
  EXPECT_NEAR(static_cast<double>(deg2gon(90.0L) - 100), 0.0, 1e-13);
  EXPECT_NEAR(static_cast<double>(rad2sec(sec2rad(1.0L)) - 1), 0.0, 1e-15);
  EXPECT_NEAR(static_cast<double>(rad2sec(pi) - 648000), 0.0, 1e-9);
  EXPECT_NEAR(static_cast<double>(rad2deg(pi) - 180), 0.0, 1e-15);
}

TEST(Dms2Dms, Text)
{
  struct Case {
    long double dms;
    int ndec;
    const char* text;
  };
  const Case cases[] = {
      {45.302512L, 5, " 45 30 25.12000"},
      {-0.3L, 5, " -0 30  0.00000"},
      {-12.3L, 5, "-12 30  0.00000"},
      {45.3L, 2, " 45 30  0.00"},
      {-180.0L, 0, "-180  0   0"},
      // Seconds that would print as 60 carry into the minutes and degrees.
      {45.5959999999L, 2, " 46  0  0.00"},
      {-0.5959999999L, 3, " -1  0  0.000"},
      {10.2959999999L, 2, " 10 30  0.00"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(dms2dms(c.dms, c.ndec), c.text) << static_cast<double>(c.dms);
}

TEST(Dms2Dms, LongTextIsKeptWhole)
{
  std::string t = dms2dms(-179.5959L, 24);
  // Degrees and minutes take 3 characters each and seconds ndec + 4, here 28.
  EXPECT_EQ(t.size(), 3u + 3u + 28u + 1u);  // "-179" takes 4 characters
  EXPECT_EQ(t.substr(0, 7), "-179 59");
}

TEST(Dms2Deg, SignFromDegreesAndRadians)
{
  struct Case {
    short d, m;
    double s;
    double deg;
  };
  // The sign of the degrees covers the minutes and seconds too, so -1 30 0 is -1.5 and not -0.5.
  const Case cases[] = {
      {1, 30, 0, 1.5},
      {-1, 30, 0, -1.5},
      {0, 30, 0, 0.5},
      {45, 30, 36, 45.51},
  };
  // The result is in radians, so the expected degrees are scaled before the comparison.
  for (const Case& c : cases)
    EXPECT_NEAR(dms2deg(c.d, c.m, c.s), c.deg * M_PI / 180, 4e-16) << c.deg;
  EXPECT_NEAR(dms2deg(1, 30, 0), 0.02617993877991494, 1e-17);
}

}  // namespace

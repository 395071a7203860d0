/*
 * Checks the conversions between xyzt, flht and neut values against PROJ's cct program, and
 * against values worked out by hand on the axes. Where a test feeds cct itself, it adds one text
 * line per point and keeps the matching value of ours, then compares the answers by index, so text
 * and values must grow in the same order. Results are taken apart by the overloads of Of, which go
 * through the stream writers and their global format settings.
 */
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CctSupport.h"
#include "GNSS/EpochConversions.h"
#include "TestSupport.h"
#include "functions/FunConst.h"
#include "functions/KotnePretvorbe.h"

namespace {

using testsupport::RunInChild;
using testsupport::Cct;
using testsupport::Line;

// The members of the values, through their writers at full precision.
struct Values {
  long double a, b, c, dt;
};
// Writes the value with widened settings, puts the settings back and parses the text into four
// numbers. The unit is left as it stands, so the angles come back in radians only while
// flhtns::Unit is RAD.
Values Of(const flht& p)
{
  flhtns::NDecFL = 18, flhtns::WidthFL = 30, flhtns::NDecH = 9, flhtns::WidthH = 24;
  flhtns::NDecT = 9;
  std::ostringstream s;
  s << p;
  // These are fixed numbers, not the values found on entry, so a caller's own precision and width
  // settings are lost after the call.
  flhtns::NDecFL = 8, flhtns::WidthFL = 12, flhtns::NDecH = 4, flhtns::WidthH = 10;
  flhtns::NDecT = 6;
  std::istringstream in(s.str());
  // Zeroed first: once a read fails, the later members are not written and stay 0.
  Values v{};
  in >> v.a >> v.b >> v.c >> v.dt;
  return v;
}
Values Of(const neut& p)
{
  neutns::NDecNE = 9, neutns::NDecU = 9, neutns::WidthNE = 24, neutns::WidthU = 24;
  std::ostringstream s;
  s << p;
  neutns::NDecNE = 4, neutns::NDecU = 4, neutns::WidthNE = 12, neutns::WidthU = 10;
  std::istringstream in(s.str());
  Values v{};
  in >> v.a >> v.b >> v.c >> v.dt;
  return v;
}
// dt is printed with the decimals already set, enough to show values such as 3.5 and -2 exactly.
Values Of(const xyzt& p)
{
  xyztns::NDec = 9, xyztns::Width = 24;
  std::ostringstream s;
  s << p;
  xyztns::NDec = 4, xyztns::Width = 14;
  std::istringstream in(s.str());
  Values v{};
  in >> v.a >> v.b >> v.c >> v.dt;
  return v;
}

long double ToDeg(long double r) { return r * 180 / pi; }

// Ties our ellipsoid index to the cct argument for the same figure; both sides of an entry must
// agree.
struct Ellipsoid {
  int index;
  const char* proj;
};
const Ellipsoid kEllipsoids[] = {{elipsoidns::GRS80, "+ellps=GRS80"},
                                 {elipsoidns::BESSEL, "+ellps=bessel"}};
// Degrees here, metres for the heights. Both poles are included, and the longitudes -180 and 180
// name the same meridian.
const long double kLat[] = {-90, -60, 0, 46.05, 89.99, 90};
const long double kLon[] = {-180, -90, 15, 135.5, 180};
const long double kH[] = {-500, 0, 8848, 2.02e7};

TEST(EpochConversions, Flht2XyztAgreesWithCct)
{
  REQUIRE_TOOL("cct");
  for (const Ellipsoid& el : kEllipsoids) {
    elipsoid e;
    e.Set(el.index);
    std::string input;
    std::vector<xyzt> ours;
    // Height runs fastest, so a failing index i is 20 * latitude + 4 * longitude + height: i = 47
    // is 2, 1, 3, that is latitude 0, longitude -90, height 2.02e7.
    for (long double f : kLat)
      for (long double l : kLon)
        for (long double h : kH) {
          // cct takes longitude before latitude, in degrees; flht takes latitude first, in
          // radians.
          input += Line(l, f, h, 12);
          ours.push_back(flht2xyzt(flht(deg2rad(f), deg2rad(l), h, 3.5), e));
        }
    auto ref = Cct(std::string("+proj=cart ") + el.proj, input);
    // Must stop the test on a mismatch, since the loop below indexes both lists with one i.
    ASSERT_EQ(ref.size(), ours.size());
    for (std::size_t i = 0; i < ref.size(); ++i) {
      const Values v = Of(ours[i]);
      EXPECT_NEAR(double(v.a), double(ref[i].a), 1e-6) << el.proj << " " << i;
      EXPECT_NEAR(double(v.b), double(ref[i].b), 1e-6) << el.proj << " " << i;
      EXPECT_NEAR(double(v.c), double(ref[i].c), 1e-6) << el.proj << " " << i;
      EXPECT_EQ(v.dt, 3.5L);
    }
  }
}

// Our latitude, longitude and height go back through cct's closed-form
// forward conversion to the Cartesian point; near the surface they also
// agree with cct's inverse.  The points include the poles, the polar axis
// far out and heights of 2e7 m, where the loop's control value (latitude
// plus height change) meets the spacing of extended heights.
TEST(EpochConversions, Xyzt2FlhtAgreesWithCct)
{
  REQUIRE_TOOL("cct");
  for (const Ellipsoid& el : kEllipsoids) {
    elipsoid e;
    e.Set(el.index);
    std::string input;
    std::vector<xyzt> points;
    for (long double f : kLat)
      for (long double l : kLon)
        for (long double h : kH) {
          const xyzt p = flht2xyzt(flht(deg2rad(f), deg2rad(l), h, 0), e);
          // Both sides start from the coordinates as read back from text, so rounding in the
          // printing does not count as a difference.
          const Values v = Of(p);
          input += Line(v.a, v.b, v.c, 9);
          points.push_back(xyzt(v.a, v.b, v.c, -2));
        }
    // A point on the polar axis, about 640 km below the south pole, where the longitude is
    // arbitrary.
    input += Line(0, 0, -7e6, 9);
    points.push_back(xyzt(0, 0, -7e6, -2));
    auto inverse = Cct(std::string("-I +proj=cart ") + el.proj, input);
    ASSERT_EQ(inverse.size(), points.size());
    std::string ours;
    for (std::size_t i = 0; i < points.size(); ++i) {
      const Values r = Of(xyzt2flht(points[i], e));
      EXPECT_EQ(r.dt, -2);
      ours += Line(ToDeg(r.b), ToDeg(r.a), r.c, 13);
      // Heights of 2.02e7 and the extra axis point skip the direct comparison, but their line is
      // already in ours, so the forward check below still covers them. Longitude is checked only
      // there, as it has no fixed value at a pole.
      if (std::fabs(r.c) > 10000) continue;
      EXPECT_NEAR(double(ToDeg(r.a)), double(inverse[i].b), 1e-10) << el.proj << " " << i;
      EXPECT_NEAR(double(r.c), double(inverse[i].c), 1e-6) << el.proj << " " << i;
    }
    auto forward = Cct(std::string("+proj=cart ") + el.proj, ours);
    ASSERT_EQ(forward.size(), points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
      const Values p = Of(points[i]);
      EXPECT_NEAR(double(forward[i].a), double(p.a), 1e-4) << el.proj << " " << i;
      EXPECT_NEAR(double(forward[i].b), double(p.b), 1e-4) << el.proj << " " << i;
      EXPECT_NEAR(double(forward[i].c), double(p.c), 1e-4) << el.proj << " " << i;
    }
  }
}

// Next to the polar axis and deep inside, the results map back through
// cct's forward conversion to the point, as those of xyz2flh do.
TEST(EpochConversions, Xyzt2FlhtMapsBackOnAndNearThePolarAxis)
{
  REQUIRE_TOOL("cct");
  for (const Ellipsoid& el : kEllipsoids) {
    elipsoid e;
    e.Set(el.index);
    // The callback turns one Cartesian point into latitude and longitude in radians and height; dt
    // is dropped.
    testsupport::ExpectPolarAxisGridMapsBack(
        el.proj,
        [&](const testsupport::Triple& p) {
          const Values r = Of(xyzt2flht(xyzt(p.a, p.b, p.c, 3), e));
          return testsupport::Triple{r.a, r.b, r.c};
        },
        1e-6);
  }
}

TEST(EpochConversions, ClosedFormsOnTheAxes)
{
  elipsoid e;
  e.Set(elipsoidns::GRS80);
  // The polar semi-axis, about 6356752 m, so b + 100 on the z axis has height 100.
  const long double b = e.a * (1 - e.f);
  flht expect;
  expect.Set(0, 0, 0, 7);
  EXPECT_EQ(xyzt2flht(xyzt(6378137, 0, 0, 7), e), expect);
  // The north pole 100 m up, the origin.
  const Values n = Of(xyzt2flht(xyzt(0, 0, b + 100, 1), e));
  EXPECT_EQ(n.a, pi / 2);
  EXPECT_EQ(n.b, 0);
  EXPECT_NEAR(double(n.c), 100, 1e-8);
  // At the centre no direction is preferred; the expected answer is latitude 0 and a height of
  // minus the equatorial semi-axis.
  const Values o = Of(xyzt2flht(xyzt(0, 0, 0, 1), e));
  EXPECT_EQ(o.a, 0);
  EXPECT_NEAR(double(o.c), -6378137, 1e-8);
}

TEST(EpochConversions, LocalVectorsAgreeWithCctTopocentric)
{
  REQUIRE_TOOL("cct");
  elipsoid e;
  e.Set(elipsoidns::GRS80);
  struct Origin {
    long double lat, lon, h;
  };
  const Origin origins[] = {{46.05, 14.5, 300}, {-33.9, 151.2, 40}, {89.9, -120, 0}};
  // The dt values differ from the 99 of ref, so a result that took its dt from the origin would
  // show.
  const xyzt vectors[] = {xyzt(1, 2, 3, 0.5), xyzt(-1500.25, 800.5, 2200.75, -1),
                          xyzt(3e5, -2e5, 1e5, 0)};
  for (const Origin& o : origins) {
    const flht ref(deg2rad(o.lat), deg2rad(o.lon), o.h, 99);
    flh ref3;
    ref3.Set(deg2rad(o.lat), deg2rad(o.lon), o.h);
    const xyzt X0 = flht2xyzt(ref, e);
    std::string input;
    for (const xyzt& v : vectors) {
      // cct expects geocentric positions, not differences, so the vector is added to the origin
      // first.
      const Values p = Of(X0 + v);
      input += Line(p.a, p.b, p.c, 9);
    }
    char args[200];
    std::snprintf(args, sizeof args,
                  "+proj=topocentric +ellps=GRS80 +lat_0=%.12Lf +lon_0=%.12Lf +h_0=%.6Lf", o.lat,
                  o.lon, o.h);
    auto enu = Cct(args, input);
    ASSERT_EQ(enu.size(), 3u) << args;
    for (std::size_t i = 0; i < 3; ++i) {
      const Values v = Of(vectors[i]);
      // cct prints east, north, up; the dt of the result is that of the vector.
      for (const neut& n : {gt2lgt(vectors[i], ref), gt2lgt(vectors[i], ref3),
                            gt2lgt(vectors[i], X0, e)}) {
        const Values l = Of(n);
        EXPECT_NEAR(double(l.a), double(enu[i].b), 1e-6) << args;
        EXPECT_NEAR(double(l.b), double(enu[i].a), 1e-6) << args;
        EXPECT_NEAR(double(l.c), double(enu[i].c), 1e-6) << args;
        EXPECT_EQ(l.dt, v.dt);
      }
      // Swaps cct's east and north into the order of neut; the dt of 4 must come back from lgt2gt.
      const neut local(enu[i].b, enu[i].a, enu[i].c, 4);
      for (const xyzt& g : {lgt2gt(local, ref), lgt2gt(local, X0, e)}) {
        const Values back = Of(g);
        EXPECT_NEAR(double(back.a), double(v.a), 1e-6) << args;
        EXPECT_NEAR(double(back.b), double(v.b), 1e-6) << args;
        EXPECT_NEAR(double(back.c), double(v.c), 1e-6) << args;
        EXPECT_EQ(back.dt, 4);
      }
    }
  }
}

TEST(EpochConversions, CovarianceRotation)
{
  matrix<long double> S(3, 3), Syy;
  // Filled with -99 so that an element g2lg fails to write is noticed.
  Syy.Resize(3, 3, -99);
  const long double s[9] = {1, 0.5, 0, 0.5, 2, 0, 0, 0, 3};
  for (long k = 0; k < 9; ++k) S(k) = s[k];
  // At latitude 0 and longitude 0, north is z, east is y and up is x. The variances 1, 2, 3
  // therefore come out as 3, 2, 1, and the x-y covariance 0.5 moves to east-up.
  g2lg(S, flht(0, 0, 0, 5), Syy);
  const long double expect[9] = {3, 0, 0, 0, 2, 0.5, 0, 0.5, 1};
  for (long k = 0; k < 9; ++k) EXPECT_EQ(Syy(k), expect[k]) << k;

  auto r = RunInChild([] {
    matrix<long double> S2, Syy2;
    S2.Resize(3, 3, 1);
    // One column short: g2lg does not resize its output, so the write to column 2 ends the
    // process.
    Syy2.Resize(3, 2, 0);
    g2lg(S2, flht(0, 0, 0, 0), Syy2);
  });
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.err,
            "\n**** Operator:   matrix::(): Error -> Column index not in range: j=2 not in [0,1] "
            "****\n     Exiting Operator:   matrix::() ... \n\n");
}

}  // namespace

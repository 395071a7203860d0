#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CctSupport.h"
#include "StreamText.h"
#include "TestSupport.h"
#include "functions/FunConst.h"
#include "functions/KotnePretvorbe.h"
#include "gdata/PositionFault.h"
#include "gdata/elipsoid.h"

namespace {

using testsupport::RunInChild;
using testsupport::Cct;
using testsupport::Line;
using testsupport::Text;

long double ToDeg(long double r) { return r * 180 / pi; }

// Difference of two longitudes in degrees across the antimeridian.
long double LonDiff(long double a, long double b)
{
  // fmod brings the gap into [0, 360), and a gap above 180 is measured the other way round. For
  // 179.9999 and -179.9999 the gap 359.9998 becomes 0.0002; for 180 and -180 it becomes 0.
  long double d = std::fmod(std::fabs(a - b), 360.0L);
  return d > 180 ? 360 - d : d;
}

// One ellipsoid under both of its names: the index for elipsoid::Set and the parameter for cct.
// The two must mean the same figure, or the comparisons would measure the difference between
// ellipsoids.
struct Ellipsoid {
  int index;
  const char* proj;
};
const Ellipsoid kEllipsoids[] = {
    {elipsoidns::GRS80, "+ellps=GRS80"},
    {elipsoidns::WGS84, "+ellps=WGS84"},
    {elipsoidns::BESSEL, "+ellps=bessel"},
};

// Degrees and metres. The 10 x 10 x 7 values give 700 points per ellipsoid, among them both poles,
// both sides of the antimeridian and a height below the surface.
struct Grid {
  std::vector<long double> lat{-90, -89.9999, -60, -45.5, 0, 1e-7, 30, 46.05, 89.99, 90};
  std::vector<long double> lon{-180, -179.9999, -90, -12.25, 0, 15, 90, 135.5, 179.9999, 180};
  std::vector<long double> h{-500, 0, 300, 8848, 1e5, 2.02e7, 4e7};
};

TEST(Elipsoid, ConstantsAndEccentricity)
{
  struct Case {
    int index;
    long double a, f;
  };
  // The axes are compared exactly. 6377397.155 has no exact binary form, so it is written as a
  // double and then widened; the other axes are whole numbers and exact in either type.
  const Case cases[] = {
      {elipsoidns::GRS80, 6378137, 0.0033528106811823188L},
      {elipsoidns::WGS84, 6378137, 0.0033528106647474805L},
      {elipsoidns::PZ90, 6378136, 0.0033528037430194764L},
      {elipsoidns::BESSEL, static_cast<long double>(6377397.155), 0.0033427731821748059L},
      {elipsoidns::SPHERE, 6371000, 0},
  };
  for (const Case& c : cases) {
    elipsoid e;
    e.Set(c.index);
    EXPECT_EQ(e.a, c.a) << c.index;
    // The flattening is a double widened: equal to the double nearest the
    // decimal value given, not to the extended one.
    EXPECT_EQ(e.f, static_cast<long double>(static_cast<double>(c.f))) << c.index;
    // At latitude 0 the radius must be the semi-major axis itself, whatever the eccentricity, so
    // no tolerance is given.
    EXPECT_EQ(PolmerN(0.0L, e.a, e.GetE()), e.a) << c.index;
  }
  elipsoid grs;
  grs.Set(elipsoidns::GRS80);
  // The first eccentricity is sqrt(f * (2 - f)): with f = 0.00335281 the product is 0.00669438 and
  // its root 0.0818192.
  EXPECT_NEAR(static_cast<double>(grs.GetE()), 0.0818191910428158, 1e-16);
  elipsoid sphere;
  sphere.Set(elipsoidns::SPHERE);
  EXPECT_EQ(sphere.GetE(), 0);
}

TEST(Elipsoid, UnknownIndexEndsTheRun)
{
  const std::string frame =
      "\n**** Function:   elipsoid::Set(): Error -> Improper ELLIPSOID setting! ****\n"
      "     Exiting Function:   elipsoid::Set() ... \n\n";
  for (int index : {5, -1}) {
    // Set ends the process on a bad index, so it runs in a child; called here directly it would
    // take the whole test run down.
    auto r = RunInChild([index] {
      elipsoid e;
      e.Set(index);
    });
    EXPECT_EQ(r.code, 1) << index;
    EXPECT_EQ(r.err, frame) << index;
  }
  // The fault routine called on its own must print the same text as Set does.
  auto r = RunInChild([] { EllipsoidIndexFault(); });
  EXPECT_EQ(r.err, frame);
}

TEST(Elipsoid, Flh2XyzAgreesWithCct)
{
  REQUIRE_TOOL("cct");
  const Grid g;
  for (const Ellipsoid& el : kEllipsoids) {
    elipsoid e;
    e.Set(el.index);
    std::string input;
    std::vector<xyz> ours;
    for (long double f : g.lat)
      for (long double l : g.lon)
        for (long double h : g.h) {
          // cct wants longitude before latitude, the reverse of flh. The same loop pass fills both
          // containers, so index i means one point in both.
          input += Line(l, f, h, 12);
          ours.push_back(flh2xyz(flh(deg2rad(f), deg2rad(l), h), e));
        }
    auto ref = Cct(std::string("+proj=cart ") + el.proj, input);
    // Must stop the test on a mismatch, because the loop below indexes ours by the size of ref.
    ASSERT_EQ(ref.size(), ours.size()) << el.proj;
    for (std::size_t i = 0; i < ref.size(); ++i) {
      EXPECT_NEAR(static_cast<double>(ours[i].GetX()), static_cast<double>(ref[i].a), 1e-6)
          << el.proj << " point " << i;
      EXPECT_NEAR(static_cast<double>(ours[i].GetY()), static_cast<double>(ref[i].b), 1e-6)
          << el.proj << " point " << i;
      EXPECT_NEAR(static_cast<double>(ours[i].GetZ()), static_cast<double>(ref[i].c), 1e-6)
          << el.proj << " point " << i;
    }
  }
}

// cct's inverse is a one-step formula, exact to well below 1e-6 m near the
// surface only; over the whole grid the latitude, longitude and height we
// return are checked by cct's closed-form forward conversion instead, which
// must give back the Cartesian point.
TEST(Elipsoid, Xyz2FlhAgreesWithCct)
{
  REQUIRE_TOOL("cct");
  const Grid g;
  flhns::Unit = flhns::RAD;
  for (const Ellipsoid& el : kEllipsoids) {
    elipsoid e;
    e.Set(el.index);
    std::string input;
    for (long double f : g.lat)
      for (long double l : g.lon)
        for (long double h : g.h) {
          xyz p = flh2xyz(flh(deg2rad(f), deg2rad(l), h), e);
          // Nine decimals of a metre are far finer than the 1e-6 m tolerance.
          input += Line(p.GetX(), p.GetY(), p.GetZ(), 9);
        }
    auto inverse = Cct(std::string("-I +proj=cart ") + el.proj, input);
    // The points are read back from the text that cct received, so both sides start from the same
    // rounded coordinates.
    std::istringstream in(input);
    std::string ours;
    std::vector<xyz> points;
    long double x, y, z;
    while (in >> x >> y >> z) {
      const std::size_t i = points.size();
      points.push_back(xyz(x, y, z));
      // Guards the inverse[i] reads below if cct returned too few lines.
      ASSERT_LT(i, inverse.size()) << el.proj;
      flh r = xyz2flh(xyz(x, y, z), e);
      // Through the writer: radians to 15 decimals.
      flhns::NDecFL = 15, flhns::WidthFL = 20, flhns::NDecH = 9, flhns::WidthH = 20;
      // The text holds latitude, longitude and height in that order. Rounding to 15 decimals moves
      // an angle by at most 5e-16 rad, about 2e-8 m at 46,000 km from the centre.
      std::istringstream s(Text(r));
      long double f, l, h;
      s >> f >> l >> h;
      // Put back right after printing, before the checks, so that nothing later prints with the
      // wide format.
      flhns::NDecFL = 8, flhns::WidthFL = 14, flhns::NDecH = 4, flhns::WidthH = 14;
      ours += Line(ToDeg(l), ToDeg(f), h, 13);
      // The point is already in ours, so heights such as 1e5 and 4e7 still get the forward check;
      // only the comparison with cct's inverse is skipped.
      if (std::fabs(h) > 10000) continue;
      const std::string where = std::string(el.proj) + " " + Line(x, y, z, 9);
      EXPECT_NEAR(static_cast<double>(ToDeg(f)), static_cast<double>(inverse[i].b), 1e-10)
          << where;
      // On the polar axis each longitude names the same point, so there is none to compare.
      if (x != 0 || y != 0) {
        EXPECT_LT(static_cast<double>(LonDiff(ToDeg(l), inverse[i].a)), 1e-10) << where;
      }
      EXPECT_NEAR(static_cast<double>(h), static_cast<double>(inverse[i].c), 1e-6) << where;
    }
    // The check inside the loop catches too few lines from cct; this one also catches too many.
    EXPECT_EQ(points.size(), inverse.size());
    auto forward = Cct(std::string("+proj=cart ") + el.proj, ours);
    ASSERT_EQ(forward.size(), points.size()) << el.proj;
    for (std::size_t i = 0; i < points.size(); ++i) {
      const xyz& p = points[i];
      const std::string where = std::string(el.proj) + " " + Line(p.GetX(), p.GetY(), p.GetZ(), 9);
      EXPECT_NEAR(static_cast<double>(forward[i].a), static_cast<double>(p.GetX()), 1e-6) << where;
      EXPECT_NEAR(static_cast<double>(forward[i].b), static_cast<double>(p.GetY()), 1e-6) << where;
      EXPECT_NEAR(static_cast<double>(forward[i].c), static_cast<double>(p.GetZ()), 1e-6) << where;
    }
  }
}

TEST(Elipsoid, Xyz2FlhSpecialPoints)
{
  elipsoid e;
  e.Set(elipsoidns::GRS80);
  // b is the polar semi-axis, a * sqrt(1 - e^2), so a point at b + 10 on the axis has height 10.
  const long double a = e.a, b = e.a * std::sqrt(1 - e.GetE() * e.GetE());
  flhns::Unit = flhns::RAD;
  struct Case {
    const char* name;
    xyz in;
    long double f, l, h;
  };
  // Angles are in radians. At the origin the expected latitude and longitude are 0, so the
  // matching surface point lies on the equator, a metres away, and the height is -a.
  const Case cases[] = {
      {"on the equator", xyz(a, 0, 0), 0, 0, 0},
      {"x < 0, y = +0", xyz(-a, +0.0L, 0), 0, -pi, 0},
      {"x = 0, y > 0", xyz(0, a, 0), 0, pi / 2, 0},
      {"x = -0, y > 0", xyz(-0.0L, a, 0), 0, pi / 2, 0},
      {"x = 0, y < 0", xyz(0, -a, 0), 0, -pi / 2, 0},
      {"north pole", xyz(0, 0, b + 10), pi / 2, 0, 10},
      {"south pole", xyz(0, 0, -b - 10), -pi / 2, 0, 10},
      {"origin", xyz(0, 0, 0), 0, 0, -a},
  };
  for (const Case& c : cases) {
    flh r = xyz2flh(c.in, e);
    flh expect;
    expect.Set(c.f, c.l, c.h);
    // At 15 decimals pi / 2 and the extended quarter circle print alike, so these cases hold
    // whichever of them the conversion returns.
    flhns::NDecFL = 15, flhns::WidthFL = 20, flhns::NDecH = 7;
    EXPECT_EQ(Text(r), Text(expect)) << c.name;
    flhns::NDecFL = 8, flhns::WidthFL = 14, flhns::NDecH = 4;
  }
  // On the y axis the longitude is atan of the infinite quotient: the
  // extended quarter circle, 6e-17 above half the library's pi.
  {
    const long double quarter = std::atan(std::numeric_limits<long double>::infinity());
    // Needs a long double wider than double. Without that gap the 19 decimals below could not tell
    // the two values apart.
    ASSERT_GT(quarter, pi / 2);
    flhns::NDecFL = 19, flhns::WidthFL = 24;
    // Dividing by -0 instead of +0 flips the sign of the infinite quotient; the longitude must
    // still take its sign from y.
    for (long double x : {0.0L, -0.0L}) {
      flh up, down;
      up.Set(0, quarter, 0);
      down.Set(0, -quarter, 0);
      EXPECT_EQ(Text(xyz2flh(xyz(x, a, 0), e)), Text(up));
      EXPECT_EQ(Text(xyz2flh(xyz(x, -a, 0), e)), Text(down));
    }
    flhns::NDecFL = 8, flhns::WidthFL = 14;
  }

  // x < 0 and y > 0: the second quadrant.
  flh q = xyz2flh(xyz(-1e6, 1e6, 5e6), e);
  flhns::Unit = flhns::DEG;
  // The latitude fills the first 14 columns and the longitude the next 14, so this depends on
  // WidthFL being 14 again.
  EXPECT_EQ(Text(q).substr(14, 14), "  135.00000000");
  flhns::Unit = flhns::RAD;

  // A point of central Europe (46 N, 15 E, 300 m) converts to X, Y, Z and back to the
  // same text at 14 decimals of a radian and 6 of a metre.
  flh p(deg2rad(46.0L), deg2rad(15.0L), 300), back = xyz2flh(flh2xyz(p, e), e);
  // Agreement is asked for in the printed digits only: 1e-14 rad is about 6e-8 m on the surface.
  flhns::NDecFL = 14, flhns::WidthFL = 20, flhns::NDecH = 6;
  EXPECT_EQ(Text(back), Text(p));
  flhns::NDecFL = 8, flhns::WidthFL = 14, flhns::NDecH = 4;
}

// On the polar axis, next to it (down to 1e-100 m, where the latitude
// iteration loses the distance from the axis), along it through the interior
// to the centre and out to 40,000 km, every result maps back through cct's
// forward conversion to the point.
TEST(Elipsoid, Xyz2FlhMapsBackOnAndNearThePolarAxis)
{
  REQUIRE_TOOL("cct");
  for (const Ellipsoid& el : kEllipsoids) {
    elipsoid e;
    e.Set(el.index);
    flhns::Unit = flhns::RAD;
    // The lambda below returns numbers parsed from this text, so digits lost in printing would
    // look like conversion errors. The settings must stay in force until the helper has returned.
    flhns::NDecFL = 19, flhns::WidthFL = 25, flhns::NDecH = 12, flhns::WidthH = 25;
    testsupport::ExpectPolarAxisGridMapsBack(
        el.proj,
        [&](const testsupport::Triple& p) {
          std::istringstream s(Text(xyz2flh(xyz(p.a, p.b, p.c), e)));
          testsupport::Triple r{};
          s >> r.a >> r.b >> r.c;
          return r;
        },
        1e-6);
    flhns::NDecFL = 8, flhns::WidthFL = 14, flhns::NDecH = 4, flhns::WidthH = 14;
  }

  // A hair off the axis the latitude is that of the pole and the height the
  // distance from it.
  elipsoid e;
  e.Set(elipsoidns::GRS80);
  const long double b = e.a * std::sqrt(1 - e.GetE() * e.GetE());
  struct Case {
    xyz in;
    long double f, h;
  };
  // For GRS80 b is about 6356752.314, so the first two points lie 0.314 m inside the poles and
  // have height -0.314. The third lies about 33643247.686 m above the north pole.
  for (const Case& c : {Case{xyz(1e-100L, 0, 6356752), pi / 2, 6356752 - b},
                        Case{xyz(1e-100L, 0, -6356752), -pi / 2, 6356752 - b},
                        Case{xyz(1e-100L, 0, 4e7L), pi / 2, 4e7L - b}}) {
    flh expect;
    expect.Set(c.f, 0, c.h);
    flhns::NDecFL = 15, flhns::WidthFL = 20, flhns::NDecH = 6;
    EXPECT_EQ(Text(xyz2flh(c.in, e)), Text(expect)) << Text(c.in);
    flhns::NDecFL = 8, flhns::WidthFL = 14, flhns::NDecH = 4;
  }
}

TEST(Elipsoid, Xyz2FlhAlwaysReturns)
{
  // Deep inside the ellipsoid, where the normals of several latitudes meet,
  // and with a NaN, which passes through: neither hangs nor ends the run.
  auto r = RunInChild([] {
    // A conversion that never converged would be stopped after ten seconds by SIGALRM, whose
    // default action ends the process, so the suite does not hang.
    alarm(10);
    elipsoid e;
    e.Set(elipsoidns::GRS80);
    for (const xyz& p : {xyz(30000, 20000, 20000), xyz(1, 1, 40000), xyz(-25000, 0, -30000)}) {
      flh q = xyz2flh(p, e);
      flh copy(q);  // the range test of the result
    }
    const long double nan = std::numeric_limits<long double>::quiet_NaN();
    xyz2flh(xyz(nan, 1, 1), e);
    xyz2flh(xyz(1, 1, nan), e);
  });
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.err, "");
}
TEST(LocalVectors, SampleAtTheOriginOfLatitudeAndLongitude)
{
  const flh at(0, 0, 0);
  // Here north is +Z, east is +Y and up is +X, so the components come out in reverse order. The
  // sines and cosines are exactly 0 and 1, which allows exact comparison.
  neu n = g2lg(xyz(1, 2, 3), at);
  EXPECT_EQ(n, neu(3, 2, 1));
  EXPECT_EQ(lg2g(neu(3, 2, 1), at), xyz(1, 2, 3));
  // t: g2lg takes the reference position's, lg2g the vector's.
  flh timed;
  timed.Set(0, 0, 0, 7);
  EXPECT_EQ(g2lg(xyz(1, 2, 3, 5), timed), neu(3, 2, 1, 7));
  EXPECT_EQ(lg2g(neu(3, 2, 1, 5), timed), xyz(1, 2, 3, 5));
}

TEST(LocalVectors, AgreeWithCctTopocentric)
{
  REQUIRE_TOOL("cct");
  elipsoid e;
  e.Set(elipsoidns::GRS80);
  struct Origin {
    long double lat, lon, h;
  };
  // Covers both hemispheres, a place near the pole and one near the antimeridian.
  const Origin origins[] = {{46.05, 14.5, 300}, {-33.9, 151.2, 40}, {89.9, -120, 0},
                            {-0.5, -179.9, 2000}};
  const xyz vectors[] = {xyz(1, 2, 3), xyz(-1500.25, 800.5, 2200.75), xyz(3e5, -2e5, 1e5)};
  for (const Origin& o : origins) {
    const flh ref(deg2rad(o.lat), deg2rad(o.lon), o.h);
    const xyz X0 = flh2xyz(ref, e);
    std::string input;
    for (const xyz& v : vectors) {
      // cct takes the full geocentric position, whereas g2lg takes only the offset from the
      // origin, so X0 is added for cct alone.
      xyz X = X0 + v;
      input += Line(X.GetX(), X.GetY(), X.GetZ(), 9);
    }
    char args[200];
    std::snprintf(args, sizeof args,
                  "+proj=topocentric +ellps=GRS80 +lat_0=%.12Lf +lon_0=%.12Lf +h_0=%.6Lf", o.lat,
                  o.lon, o.h);
    auto enu = Cct(args, input);
    ASSERT_EQ(enu.size(), 3u) << args;
    for (std::size_t i = 0; i < 3; ++i) {
      const xyz& v = vectors[i];
      // cct prints east, north, up.
      for (const neu& n : {g2lg(v, ref), g2lg(v, X0, e)}) {
        // Both overloads are held to the same values: one is given latitude and longitude, the
        // other a Cartesian origin and an ellipsoid.
        EXPECT_NEAR(static_cast<double>(n.GetN()), static_cast<double>(enu[i].b), 1e-6) << args;
        EXPECT_NEAR(static_cast<double>(n.GetE()), static_cast<double>(enu[i].a), 1e-6) << args;
        EXPECT_NEAR(static_cast<double>(n.GetU()), static_cast<double>(enu[i].c), 1e-6) << args;
      }
      // And back: the local components give the global vector.
      const neu local(enu[i].b, enu[i].a, enu[i].c);
      // Starts from cct's components, not from those of g2lg, so that an error shared by both
      // directions cannot cancel out.
      for (const xyz& g : {lg2g(local, ref), lg2g(local, X0, e)}) {
        EXPECT_NEAR(static_cast<double>(g.GetX()), static_cast<double>(v.GetX()), 1e-6) << args;
        EXPECT_NEAR(static_cast<double>(g.GetY()), static_cast<double>(v.GetY()), 1e-6) << args;
        EXPECT_NEAR(static_cast<double>(g.GetZ()), static_cast<double>(v.GetZ()), 1e-6) << args;
      }
    }
  }
}

matrix<long double> M3(std::initializer_list<long double> rowwise)
{
  // The single index runs along the rows: item 5 is row 1, column 2. Nine values are expected.
  matrix<long double> m(3, 3);
  long i = 0;
  for (long double v : rowwise) m(i++) = v;
  return m;
}

TEST(LocalCovariances, RotateAsTheVectorsDo)
{
  // At latitude and longitude 0 the axes permute.
  matrix<long double> Syy;
  // The filler -99 would show up in the comparison if g2lg left an element unwritten.
  Syy.Resize(3, 3, -99);
  matrix<long double> S0 = M3({1, 0.5, 0, 0.5, 2, 0, 0, 0, 3});
  g2lg(S0, flh(0, 0, 0), Syy);
  // The variances 1, 2, 3 of X, Y, Z become 3, 2, 1 for north, east, up. The X-Y covariance 0.5
  // moves to east-up, elements 5 and 7.
  const long double expect[9] = {3, 0, 0, 0, 2, 0.5, 0, 0.5, 1};
  for (long k = 0; k < 9; ++k) EXPECT_EQ(Syy(k), expect[k]) << k;

  // Anywhere: Syy = J S J^T with J the vector rotation; only the upper
  // triangle of S is read; lg2g undoes g2lg.
  const flh at(deg2rad(-37.3L), deg2rad(128.6L), 0);
  // The 99s mark the lower triangle: reading one would throw the result far off. sym is the full
  // matrix that the upper triangle stands for.
  matrix<long double> S = M3({4, 1.5, -0.5, 99, 9, 2, 99, 99, 1});
  const long double sym[3][3] = {{4, 1.5, -0.5}, {1.5, 9, 2}, {-0.5, 2, 1}};
  // The columns of J are the rotated unit vectors, which ties the covariance rotation to the
  // vector rotation.
  const neu col[3] = {g2lg(xyz(1, 0, 0), at), g2lg(xyz(0, 1, 0), at), g2lg(xyz(0, 0, 1), at)};
  auto J = [&](int i, int k) {
    return i == 0 ? col[k].GetN() : i == 1 ? col[k].GetE() : col[k].GetU();
  };
  g2lg(S, at, Syy);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      long double v = 0;
      for (int k = 0; k < 3; ++k)
        for (int m = 0; m < 3; ++m) v += J(i, k) * sym[k][m] * J(j, m);
      EXPECT_NEAR(static_cast<double>(Syy(i, j)), static_cast<double>(v), 1e-14) << i << j;
    }
  matrix<long double> back(3, 3);
  lg2g(Syy, at, back);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      EXPECT_NEAR(static_cast<double>(back(i, j)), static_cast<double>(sym[i][j]), 1e-14);
}

TEST(LocalCovariances, TooSmallAResultEndsTheRun)
{
  auto r = RunInChild([] {
    matrix<long double> S, Syy;
    S.Resize(3, 3, 1);
    // g2lg does not resize its result, so the caller must supply 3 x 3. With 2 x 2 the access to
    // column 2 ends the run.
    Syy.Resize(2, 2, 0);
    g2lg(S, flh(0, 0, 0), Syy);
  });
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.err,
            "\n**** Operator:   matrix::(): Error -> Column index not in range: j=2 not in [0,1] "
            "****\n     Exiting Operator:   matrix::() ... \n\n");
}

}  // namespace

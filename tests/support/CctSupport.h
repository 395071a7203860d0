// Running cct on a list of coordinate triples, for the tests that check the
// ellipsoid conversions against it.
#pragma once

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TestSupport.h"

namespace testsupport {

struct Triple {
  long double a, b, c;
};

// Runs cct with one "a b c" line per triple; returns the first three columns.
inline std::vector<Triple> Cct(const std::string& args, const std::string& input)
{
  auto r = RunCommand("cct -d 12 " + args, input);
  EXPECT_EQ(r.code, 0) << r.err;
  std::vector<Triple> out;
  std::istringstream lines(r.out);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream s(line);
    Triple t{};
    if (s >> t.a >> t.b >> t.c) out.push_back(t);
  }
  return out;
}

// One input line for cct, the three values with ndec decimals.
inline std::string Line(long double a, long double b, long double c, int ndec)
{
  char buf[160];
  std::snprintf(buf, sizeof buf, "%.*Lf %.*Lf %.*Lf\n", ndec, a, ndec, b, ndec, c);
  return buf;
}

// Cartesian points on and next to the polar axis: at both poles and along the
// axis from 40,000 km through the interior to the centre, on the axis itself
// and from 1e-100 m to 100 km off it (at two longitudes), the interior band
// around the evolute of the meridian ellipse included.
inline std::vector<Triple> PolarAxisGrid()
{
  const long double zs[] = {4e7L,   2.02e7L, 6356762.314140356L, 6356752.314140356L, 6356752,
                            6e6L,   1e6L,    1e5L,               85000,              42841,
                            30000,  10000,   1000,               1,                  1e-3L,
                            1e-100L};
  const long double ps[] = {0,     1e-100L, 1e-33L, 1e-32L, 1e-20L, 1e-15L, 1e-12L, 1e-9L,
                            1e-6L, 1e-3L,   1,      1000,   30000,  54250,  1e5L};
  const long double lons[] = {0, 2.15};  // radians
  std::vector<Triple> grid;
  for (long double z : zs)
    for (long double sign : {1.0L, -1.0L})
      for (long double p : ps)
        for (long double l : lons) grid.push_back({p * std::cos(l), p * std::sin(l), sign * z});
  for (long double p : ps) grid.push_back({p, 0, 0});
  return grid;
}

// Maps the ellipsoidal results of convert (a point to latitude and longitude
// in radians and height in m) for every point of the polar-axis grid back
// through cct's forward conversion on proj (such as "+ellps=GRS80") and
// expects each within tol metres of its point.  Inside the ellipsoid the
// ellipsoidal coordinates are not unique: mapping back is what holds there.
template <class Convert>
void ExpectPolarAxisGridMapsBack(const std::string& proj, Convert convert, double tol)
{
  const std::vector<Triple> points = PolarAxisGrid();
  std::vector<Triple> results;
  for (const Triple& p : points) results.push_back(convert(p));
  const long double deg = 180 / 3.14159265358979323846264338327950288L;
  std::string input;
  for (const Triple& r : results) {
    char buf[200];
    std::snprintf(buf, sizeof buf, "%.17Lf %.17Lf %.12Lf\n", r.b * deg, r.a * deg, r.c);
    input += buf;
  }
  auto back = Cct("+proj=cart " + proj, input);
  ASSERT_EQ(back.size(), points.size()) << proj;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const Triple& p = points[i];
    const long double d = std::sqrt((back[i].a - p.a) * (back[i].a - p.a) +
                                    (back[i].b - p.b) * (back[i].b - p.b) +
                                    (back[i].c - p.c) * (back[i].c - p.c));
    char where[200];
    std::snprintf(where, sizeof where, "%s point %Lg %Lg %Lg -> lat %.19Lg lon %.19Lg h %.12Lg",
                  proj.c_str(), p.a, p.b, p.c, results[i].a, results[i].b, results[i].c);
    EXPECT_LE(static_cast<double>(d), tol) << where;
  }
}

}  // namespace testsupport

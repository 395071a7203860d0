// Reference ellipsoid and the conversions among geocentric Cartesian,
// ellipsoidal and local north/east/up coordinates.  Angles in radians,
// lengths in metres, all arithmetic in extended precision.
#pragma once

#include <cmath>

#include "gdata/flh.h"
#include "gdata/neu.h"
#include "gdata/xyz.h"
#include "matrix/matrix.h"

namespace elipsoidns {
// Indices of elipsoid::Set.
enum { GRS80 = 0, WGS84 = 1, PZ90 = 2, BESSEL = 3, SPHERE = 4 };
}  // namespace elipsoidns

class elipsoid {
 public:
  // Holds GRS80 until Set chooses another.
  elipsoid();
  elipsoid(const elipsoid& e) = default;
  ~elipsoid() {}

  // Semi-major axis a and flattening f of the ellipsoid with index elp; any
  // other index ends the run.
  void Set(int elp);
  // First eccentricity.
  long double GetE() const;

  long double a;  // semi-major axis [m]
  long double f;  // flattening
};

// Radius of curvature in the prime vertical at latitude fi.
template <typename itemType>
itemType PolmerN(itemType fi, itemType a, itemType e)
{
  return a / std::sqrt((1 + e * std::sin(fi)) * (1 - e * std::sin(fi)));
}

xyz flh2xyz(const flh& pos, const elipsoid& elps);
flh xyz2flh(const xyz& ecef, const elipsoid& elps);

// Latitude f, longitude l and height h of the Cartesian point (x, y, z), as
// xyz2flh computes them.  The latitude iteration ends when its change, plus
// with heightInControl the change of the height in metres, is no more than
// 1e-14, or after a fixed number of passes.  On the polar axis the latitude is
// +-pi/2; next to it, where the iteration cannot resolve the distance from the
// axis, and within the evolute near the centre, it is that of a normal
// through the point, found by bisection.  The height is always formed from the
// final latitude.
void CartesianToEllipsoidal(long double x, long double y, long double z, const elipsoid& elps,
                            bool heightInControl, long double& f, long double& l, long double& h);

// Global vector to local north, east, up at the reference position (and
// back); the forms with a Cartesian reference convert it with xyz2flh.
neu g2lg(const xyz& vec, const flh& tcg);
neu g2lg(const xyz& vec, const xyz& tc, const elipsoid& elps);
xyz lg2g(const neu& vec, const flh& tcg);
xyz lg2g(const neu& vec, const xyz& tc, const elipsoid& elps);

// 3 x 3 covariance S (diagonal and upper triangle read) rotated into Syy,
// which must already be 3 x 3: g2lg gives R S R^T, lg2g R^T S R.
void g2lg(const matrix<long double>& S, const flh& tcg, matrix<long double>& Syy);
void lg2g(const matrix<long double>& S, const flh& tcg, matrix<long double>& Syy);

#include "gdata/elipsoid.h"

#include "functions/FunConst.h"
#include "gdata/PositionFault.h"

#include <limits>

namespace {

// Passes of the latitude iteration after which xyz2flh stops even when the
// change has not fallen below its threshold (points deep inside the
// ellipsoid make it oscillate).
const int MaxLatitudePasses = 50;

// The latitude of the point at distance p from the axis and z from the
// equator by the fixed-point iteration; it ends when the change, plus with
// heightInControl the change of the height in metres, is no more than 1e-14,
// or after MaxLatitudePasses.
void LatitudeIteration(long double p, long double z, long double a, long double e,
                       bool heightInControl, long double& f)
{
  long double f0 = std::atan(z / ((1 - e) * p * (1 + e)));
  f = f0;
  long double hc = heightInControl ? p / std::cos(f0) - PolmerN(f0, a, e) : 0;
  long double eps = 1;
  for (int pass = 0; eps > 1e-14 && pass < MaxLatitudePasses; ++pass) {
    const long double N = PolmerN(f0, a, e);
    const long double h1 = p / std::cos(f0) - N;
    f = std::atan(z / ((1 - e * e * N / (N + h1)) * p));
    eps = std::fabs(f - f0);
    if (heightInControl) {
      eps = eps + std::fabs(h1 - hc);
      hc = h1;
    }
    f0 = f;
  }
}

// Latitude, 0 to +-pi/2 with the sign of z, of a foot of the normal through the
// point at distance p from the axis and z from the equator, by bisection:
// g(f) = p sin f - |z| cos f - e^2 N sin f cos f, the distance of the point
// from the normal at f, is -|z| at f = 0 and p (less rounding) at pi/2, so a
// root lies between.  A g still <= 0 at pi/2 puts the point on the axis
// within rounding: there the latitude is that of the axis itself.
long double NormalFootLatitude(long double p, long double z, long double a, long double e)
{
  const long double az = std::fabs(z);
  const auto g = [&](long double f) {
    const long double sf = std::sin(f), cf = std::cos(f);
    return p * sf - az * cf - e * e * PolmerN(f, a, e) * sf * cf;
  };
  long double lo = 0, hi = pi / 2;
  if (g(hi) <= 0) lo = hi;
  for (;;) {
    const long double mid = lo + (hi - lo) / 2;
    if (!(mid > lo && mid < hi)) break;
    if (g(mid) > 0)
      hi = mid;
    else
      lo = mid;
  }
  return z < 0 ? -lo : lo;
}

// Rows n, e, u of the rotation from global X, Y, Z to local north, east, up.
void LocalRotation(long double f, long double l, long double R[3][3])
{
  const long double sf = std::sin(f), cf = std::cos(f);
  const long double sl = std::sin(l), cl = std::cos(l);
  R[0][0] = -sf * cl;
  R[0][1] = -sf * sl;
  R[0][2] = cf;
  R[1][0] = -sl;
  R[1][1] = cl;
  R[1][2] = 0;
  R[2][0] = cf * cl;
  R[2][1] = cf * sl;
  R[2][2] = sf;
}

// Syy = R S R^T with S taken as symmetric: only its diagonal and upper
// triangle are read.
void RotateCovariance(const long double R[3][3], const matrix<long double>& S,
                      matrix<long double>& Syy)
{
  const long double d[3] = {S(0, 0), S(1, 1), S(2, 2)};
  const int pk[3] = {0, 0, 1}, pm[3] = {1, 2, 2};
  const long double o[3] = {S(0, 1), S(0, 2), S(1, 2)};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      long double sum = 0;
      for (int k = 0; k < 3; ++k) sum += R[i][k] * R[j][k] * d[k];
      for (int q = 0; q < 3; ++q) {
        const int k = pk[q], m = pm[q];
        sum += (R[i][k] * R[j][m] + R[i][m] * R[j][k]) * o[q];
      }
      Syy(i, j) = sum;
    }
}

}  // namespace

elipsoid::elipsoid()
{
  Set(elipsoidns::GRS80);
}

// The stored values are the double-precision numbers (the flattening formed
// as 1 over the inverse flattening in double precision), widened.
void elipsoid::Set(int elp)
{
  switch (elp) {
    case elipsoidns::GRS80:
      a = 6378137.0;
      f = 1.0 / 298.257222101;
      break;
    case elipsoidns::WGS84:
      a = 6378137.0;
      f = 1.0 / 298.257223563;
      break;
    case elipsoidns::PZ90:
      a = 6378136.0;
      f = 1.0 / 298.257839303;
      break;
    case elipsoidns::BESSEL:
      a = 6377397.155;
      f = 1.0 / 299.1528128;
      break;
    case elipsoidns::SPHERE:
      a = 6371000.0;
      f = 0.0;
      break;
    default:
      EllipsoidIndexFault();
  }
}

long double elipsoid::GetE() const
{
  return std::sqrt(f * 2 - f * f);
}

xyz flh2xyz(const flh& pos, const elipsoid& elps)
{
  const long double e = elps.GetE();
  const long double N = PolmerN(pos.f, elps.a, e);
  return xyz(std::cos(pos.l) * (std::cos(pos.f) * (pos.h + N)),
             std::sin(pos.l) * (std::cos(pos.f) * (pos.h + N)),
             std::sin(pos.f) * ((1 - e * e) * N + pos.h), pos.t);
}

void CartesianToEllipsoidal(long double x, long double y, long double z, const elipsoid& elps,
                            bool heightInControl, long double& f, long double& l, long double& h)
{
  const long double a = elps.a;
  const long double e = elps.GetE();
  const long double p = std::sqrt(x * x + y * y);

  if (x == 0 && y == 0) {
    // Polar axis and origin: the latitude is +-pi/2 (0 at the origin) and
    // the longitude 0.
    l = 0;
    f = z > 0 ? pi / 2 : (z < 0 ? -pi / 2 : z);
  } else {
    if (x == 0) {
      // The quotient y/x is infinite: atan gives the extended-precision
      // quarter circle, with the sign of y (also for x = -0).
      const long double inf = std::numeric_limits<long double>::infinity();
      l = std::atan(y > 0 ? inf : -inf);
    } else {
      l = std::atan(y / x);
      if (x < 0) l = y > 0 ? l + pi : l - pi;
    }
    // The iteration fails in two places, where the bisection serves instead.
    // Near the axis p / cos f0 is lost beside N, which leaves the iteration a
    // denominator of 0 (latitude 0, height -a); deep inside, within the
    // evolute of the meridian ellipse (e^2 a from the axis, e^2 a^2 / b from
    // the equator; here twice that), the normals of several latitudes pass
    // through the point and the iteration jumps among them.
    const long double ee = e * e;
    const bool nearAxis = p < std::fabs(z) * 0x1p-64L;
    const bool deepInside = p < 2 * ee * a && std::fabs(z) < 2 * ee * a / std::sqrt(1 - ee);
    if (nearAxis || deepInside) {
      f = NormalFootLatitude(p, z, a, e);
    } else {
      LatitudeIteration(p, z, a, e, heightInControl, f);
    }
  }
  // The height from the final latitude, sound also near the poles.
  const long double sf = std::sin(f);
  h = p * std::cos(f) + z * sf - a * std::sqrt(1 - e * e * sf * sf);
}

flh xyz2flh(const xyz& ecef, const elipsoid& elps)
{
  long double f, l, h;
  CartesianToEllipsoidal(ecef.x, ecef.y, ecef.z, elps, false, f, l, h);
  flh res;
  res.Set(f, l, h, ecef.t);
  return res;
}

neu g2lg(const xyz& vec, const flh& tcg)
{
  long double R[3][3];
  LocalRotation(tcg.f, tcg.l, R);
  const long double x = vec.GetX(), y = vec.GetY(), z = vec.GetZ();
  return neu(R[0][0] * x + R[0][1] * y + R[0][2] * z, R[1][0] * x + R[1][1] * y,
             R[2][0] * x + R[2][1] * y + R[2][2] * z, tcg.t);
}

neu g2lg(const xyz& vec, const xyz& tc, const elipsoid& elps)
{
  return g2lg(vec, xyz2flh(tc, elps));
}

xyz lg2g(const neu& vec, const flh& tcg)
{
  long double R[3][3];
  LocalRotation(tcg.f, tcg.l, R);
  return xyz(R[0][0] * vec.n + R[1][0] * vec.e + R[2][0] * vec.u,
             R[0][1] * vec.n + R[1][1] * vec.e + R[2][1] * vec.u,
             R[0][2] * vec.n + R[2][2] * vec.u, vec.t);
}

xyz lg2g(const neu& vec, const xyz& tc, const elipsoid& elps)
{
  return lg2g(vec, xyz2flh(tc, elps));
}

void g2lg(const matrix<long double>& S, const flh& tcg, matrix<long double>& Syy)
{
  long double R[3][3];
  LocalRotation(tcg.f, tcg.l, R);
  RotateCovariance(R, S, Syy);
}

void lg2g(const matrix<long double>& S, const flh& tcg, matrix<long double>& Syy)
{
  long double R[3][3], Rt[3][3];
  LocalRotation(tcg.f, tcg.l, R);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) Rt[i][j] = R[j][i];
  RotateCovariance(Rt, S, Syy);
}

/*
 * Carries the epoch-tagged types through the conversions of the plain ones and puts dt back on the
 * result. A Cartesian origin is first made ellipsoidal and then handed to the flht form, which
 * passes on a plain position without its dt.
 */
#include "GNSS/EpochConversions.h"

namespace {

flh Position(long double f, long double l, long double h)
{
  flh r;
  r.Set(f, l, h);
  return r;
}

}  // namespace

xyzt flht2xyzt(const flht& pos, const elipsoid& elps)
{
  const xyz r = flh2xyz(Position(pos.f, pos.l, pos.h), elps);
  return xyzt(r.GetX(), r.GetY(), r.GetZ(), pos.dt);
}

flht xyzt2flht(const xyzt& ecef, const elipsoid& elps)
{
  long double f, l, h;
  CartesianToEllipsoidal(ecef.x, ecef.y, ecef.z, elps, true, f, l, h);
  flht res;
  // Set stores the values as they are; the four-value constructor would run the range test.
  res.Set(f, l, h, ecef.dt);
  return res;
}

neut gt2lgt(const xyzt& vec, const flh& tcg)
{
  const neu r = g2lg(xyz(vec.x, vec.y, vec.z), tcg);
  return neut(r.GetN(), r.GetE(), r.GetU(), vec.dt);
}

neut gt2lgt(const xyzt& vec, const flht& tcg)
{
  return gt2lgt(vec, Position(tcg.f, tcg.l, tcg.h));
}

neut gt2lgt(const xyzt& vec, const xyzt& tc, const elipsoid& elps)
{
  // The dt of tc ends with the temporary position; the result keeps that of vec.
  return gt2lgt(vec, xyzt2flht(tc, elps));
}

xyzt lgt2gt(const neut& vec, const flht& tcg)
{
  const xyz r = lg2g(neu(vec.n, vec.e, vec.u), Position(tcg.f, tcg.l, tcg.h));
  return xyzt(r.GetX(), r.GetY(), r.GetZ(), vec.dt);
}

xyzt lgt2gt(const neut& vec, const xyzt& tc, const elipsoid& elps)
{
  return lgt2gt(vec, xyzt2flht(tc, elps));
}

void g2lg(const matrix<long double>& S, const flht& tcg, matrix<long double>& Syy)
{
  g2lg(S, Position(tcg.f, tcg.l, tcg.h), Syy);
}

// Conversions among the epoch-tagged coordinates: ellipsoidal to Cartesian
// and back, global vectors to local north, east, up and back, and the local
// rotation of a covariance.  They compute what the conversions of elipsoid.h
// compute; the dt of the converted value (of the vector, for the local
// forms) passes to the result.
#pragma once

#include "GNSS/flht.h"
#include "GNSS/neut.h"
#include "GNSS/xyzt.h"
#include "gdata/elipsoid.h"

xyzt flht2xyzt(const flht& pos, const elipsoid& elps);
// The latitude iteration runs until the change of latitude (radians) plus
// the change of height (metres) is no more than 1e-14, or a fixed number of
// passes; no range test on the result.
flht xyzt2flht(const xyzt& ecef, const elipsoid& elps);

neut gt2lgt(const xyzt& vec, const flht& tcg);
neut gt2lgt(const xyzt& vec, const flh& tcg);
neut gt2lgt(const xyzt& vec, const xyzt& tc, const elipsoid& elps);
xyzt lgt2gt(const neut& vec, const flht& tcg);
xyzt lgt2gt(const neut& vec, const xyzt& tc, const elipsoid& elps);

// 3 x 3 covariance S (diagonal and upper triangle read) to Syy = R S R^T at
// the position tcg; Syy must already be 3 x 3.
void g2lg(const matrix<long double>& S, const flht& tcg, matrix<long double>& Syy);

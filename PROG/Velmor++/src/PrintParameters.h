// Report of the estimated transformation parameters and their reduction to the centre of
// the network of identical points, with the small helpers the point report shares.
#pragma once

#include "VelmorPP.h"
#include "matrix/matrix.h"

// X(offsi) .. X(offsi+6) into TX, TY, TZ, RX, RY, RZ, D (offset 0 positions, 7 rates).
void SetScalarParm(matrix<long double>& X, long double& TX, long double& TY, long double& TZ,
                   long double& RX, long double& RY, long double& RZ, long double& D,
                   long offsi);
// Standard deviations sqrt(s0I Qxx(k,k)): translations in mm, rotations in arc-seconds,
// scale in ppm.
void SetScalarParmPrec(matrix<long double>& Qxx, double& s0I, long double& sTX,
                       long double& sTY, long double& sTZ, long double& sRX, long double& sRY,
                       long double& sRZ, long double& sD, long offsi);
// Small-angle rotation matrix of rotations in arc-seconds (sr arc-seconds per radian).
void SetMatrixR(matrix<long double>& R, long double RX, long double RY, long double RZ,
                long double sr);

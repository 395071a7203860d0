// Iterated adjustment of condition equations with unknowns (Gauss-Helmert model) for the
// seven (fourteen with velocities) parameters of the similarity transformation A -> B.
#pragma once

#include "VelmorPP.h"
#include "gdata/xyz.h"
#include "matrix/matrix.h"

// Cofactors of the six sigmas of sA and sB on the diagonal of Q from (offs, offs).
void SetMatrixQ(xyz& sA, xyz& sB, matrix<long double>& Q, double& s0, long offs);
// Rows 0 to 2 of A = -df/dl (with isVel the epoch terms of the velocities as well).
void SetMatrixACRD(matrix<long double>& A, long double& TX, long double& TY, long double& TZ,
                   long double& RX, long double& RY, long double& RZ, long double& D,
                   long double dtA, long double dtB, bool isVel);
// Rows 3 to 5 of A, from the rates.
void SetMatrixAVEL(matrix<long double>& A, long double& TX, long double& TY, long double& TZ,
                   long double& RX, long double& RY, long double& RZ, long double& D);
// Three rows of B = -df/dx from (offsi, offsj); sr arc-seconds per radian, sm ppm per unit.
void SetMatrixB(matrix<long double>& B, xyz& pA, long offsi, long offsj, long double sr,
                long double sm);
// Misclosures 0 to 2 of the positions at the current parameters.
void SetVectorfCRD(matrix<long double>& f, xyz& pA, xyz& pB, long double& TX, long double& TY,
                   long double& TZ, long double& RX, long double& RY, long double& RZ,
                   long double& D);
// Misclosures 3 to 5 of the velocities at the current rates.
void SetVectorfVEL(matrix<long double>& f, xyz& pA, xyz& vA, xyz& vB, long double& TX,
                   long double& TY, long double& TZ, long double& RX, long double& RY,
                   long double& RZ, long double& D);

// Transformed points, their differences to system B, the outlier test and the
// result file of the transformed points.
#pragma once

#include "VelmorPP.h"
#include "gdata/neu.h"
#include "gdata/xyz.h"
#include "matrix/matrix.h"

// Similarity transformation of a position: rotations in radians, D a plain ratio.
void TransformPos(xyz& pA, long double TX, long double TY, long double TZ, long double RX,
                  long double RY, long double RZ, long double D, xyz& pTrans);
// The seven rates applied to the velocity vA of the point at position pA.
void TransformVel(xyz& vA, xyz& pA, long double TX, long double TY, long double TZ,
                  long double RX, long double RY, long double RZ, long double D, xyz& vTrans);

// Root mean square of the components of the entries with ifdp set; zero for
// two or fewer such entries.
void CalculateRMS(matrix<xyz>& dp, matrix<bool>& ifdp, xyz& rms);
void CalculateRMS(matrix<neu>& dp, matrix<bool>& ifdp, neu& rms);

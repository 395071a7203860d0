// Transformed points, their differences to system B, the outlier test and the
// result file of the transformed points.
#pragma once

#include <cstdint>

#include "VelmorPP.h"
#include "gdata/flh.h"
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

// Writer settings of xyz and neu for the next values (neu: the same for all three).
void SetXyzPrint(std::uint16_t width, std::uint16_t ndec, long double unit);
void SetNeuPrint(std::uint16_t width, std::uint16_t ndec, std::uint16_t unit);

// The per-point results of one run of PrintCoordDiff, read by the result file.
struct CoordDiffResults {
  matrix<xyz> PA2BT, dPxyzTr, dPxyzDif;
  matrix<flh> PA2BTflh;  // PA2BT on ELL, formed with local differences or an ellipsoid
  matrix<neu> dPneuTr;
  matrix<xyz> VA2BT, dVxyzTr, dVxyzDif;
  matrix<neu> VA2BTneu, dVneuTr;
};

// Writes the result file TransPosFile; a file that cannot be created ends the run.
void WriteTransPosFile(VelmorPP& spp, CoordDiffResults& res);

// Result file of the transformed points of system A with their differences to system B.
#pragma once

#include "VelmorPP.h"
#include "gdata/flh.h"
#include "gdata/neu.h"
#include "gdata/xyz.h"
#include "matrix/matrix.h"

// The per-point results of one run of PrintCoordDiff, read by the result file.
struct CoordDiffResults {
  matrix<xyz> PA2BT, dPxyzTr, dPxyzDif;
  matrix<flh> PA2BTflh;  // PA2BT on ELL, formed with local differences or an ellipsoid
  matrix<neu> dPneuTr;
  matrix<xyz> VA2BT, dVxyzTr, dVxyzDif;
  matrix<neu> VA2BTneu, dVneuTr;
};

// Writes the result file TransPosFile; a file that cannot be created or written
// completely ends the run.
void WriteTransPosFile(VelmorPP& spp, CoordDiffResults& res);

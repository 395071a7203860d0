// Main object of Velmor++: everything the similarity-transformation estimator knows during a
// run, and the phases that work on it.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "gdata/elipsoid.h"
#include "gdata/flh.h"
#include "gdata/xyz.h"
#include "matrix/matrix.h"

class VelmorPP {
 public:
  VelmorPP();
  ~VelmorPP();

  void StartProg();
  void EndProg();
  void GetInputData(int nargc, char const** cargv);
  bool RepeatAdjustment();
  // Ends the run when the result file is the input file itself, or the file
  // that standard output or standard error is written to (WriteTransPosFile.cpp).
  void CheckTransPosFile() const;

  // File names and the ellipsoid name are kept whole, whatever their length.
  std::string InputFile;      // keyword input file
  std::string EllipsoidName;  // stored only: every computation uses ELL
  std::string TransPosFile;   // result file of the transformed points
  bool isTransPosFile;
  bool isTRef;
  bool isELL;  // local north, east, up differences and ellipsoidal coordinates in the reports
  bool isVel;
  bool isMaxIter;
  bool isIterThres;

  // A fingerprint of each line the keyword pass acted on (keyword and point lines, in file
  // order): the point pass must find the same lines.
  std::vector<std::size_t> FirstReading;

  std::int32_t nA;   // points of system A
  std::int32_t nB;   // points of system B
  std::int32_t nAB;  // identical points used in the adjustment

  matrix<std::string> PTA;   // nA x 1
  matrix<std::string> PTB;   // nB x 1
  matrix<std::int32_t> ixAB;   // nA x 1: partner in B used in the adjustment, -1 none
  matrix<std::int32_t> ixABp;  // nA x 1: point of the same name in B, -1 none

  matrix<xyz> PosA;   // [m]
  matrix<xyz> SPosA;  // [m]
  matrix<xyz> VelA;   // [m/yr]
  matrix<xyz> SVelA;  // [m/yr]
  matrix<xyz> PosB, SPosB, VelB, SVelB;
  matrix<double> TA;  // epochs [decimal year]
  matrix<double> TB;

  xyz PosCentr;   // centroid of the paired A points [m]
  flh PosCentrG;  // the same on ELL [rad, rad, m]

  double NetScale;
  double RotScale;  // arc-seconds per radian
  double ScScale;   // ppm per unit of scale
  elipsoid ELL;     // always GRS80
  double TRef;      // reference epoch [decimal year]

  bool IdPointName;
  bool IdPointManual;
  std::int32_t nPTId;
  matrix<std::string> PTId;  // nPTId x 1

  bool iTX, iTY, iTZ, iD, iRX, iRY, iRZ;
  bool idTX, idTY, idTZ, idD, idRX, idRY, idRZ;
  std::int32_t nTransPar;
  std::int32_t nTransParElim;

  double s0;   // a-priori reference standard deviation [m]
  double s0I;  // a-posteriori reference variance [m^2]

  // Unknowns: TX, TY, TZ [m], RX, RY, RZ ["], D [ppm]; rates per year at rows 7 to 13.
  matrix<long double> X;
  matrix<long double> QXX;

  std::int32_t NObs, NObsCrd, NObsVel;
  std::int32_t NTrPar, NTrParCrd, NTrParVel;
  std::int32_t NPosPar, NPosParCrd, NPosParVel;
  std::int32_t NRed;

  bool isMaxResDNEU;
  long double maxDN, maxDE, maxDU;  // [mm]
  bool isMaxResDvNEU;
  long double maxDvN, maxDvE, maxDvU;  // [mm/yr]
  std::int32_t NRejectStat;
  bool RepeatAdj;
  matrix<bool> UseDPos;  // nA x 1

  int MaxIter;
  int IterDone;
  double IterThres;
  double IterThresFin;
};

void TitleVelmorPP(std::ostream& out);
std::ostream& SubTitleVelmorPP(std::ostream& out, char const* title);

// Input: keyword pass, point pass, pairing, echo and counts.
void ReadFile(VelmorPP& spp);
void CheckData(VelmorPP& spp);
void ReadData(VelmorPP& spp);
void PrintData(VelmorPP& spp);

// Adjustment and its reports.
void EstimateParameters(VelmorPP& spp);
void PrintParameters(VelmorPP& spp);
void ReduceToCentre(VelmorPP& spp);
// Transformed points, differences, outlier test and the result file.
void PrintCoordDiff(VelmorPP& spp);

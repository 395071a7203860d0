/*
 * Reports the outcome of the adjustment: the counts, the variances and the table of parameters
 * with their standard deviations, and then the translations rewritten for the centroid of the
 * network. Both reports read the solution X, its cofactors QXX and the a-posteriori variance s0I
 * from the shared VelmorPP object, so the adjustment must have filled these first. The centroid
 * report also needs PosCentr, which PrintData computes while the input is echoed. Parameter values
 * pass from X through the scalar helpers into one common row printer, which leaves blanks where a
 * value or a rate was not estimated.
 */
#include "PrintParameters.h"

#include <cmath>
#include <iomanip>
#include <iostream>

#include "EstimateParameters.h"
#include "matrix/tr.h"

// D comes last in X, whereas the flag lists in ReadFile.cpp place it fourth, before the rotations.
// An index of one order must not be used in the other.
void SetScalarParm(matrix<long double>& X, long double& TX, long double& TY, long double& TZ,
                   long double& RX, long double& RY, long double& RZ, long double& D,
                   long offsi)
{
  TX = X(offsi);
  TY = X(offsi + 1);
  TZ = X(offsi + 2);
  RX = X(offsi + 3);
  RY = X(offsi + 4);
  RZ = X(offsi + 5);
  D = X(offsi + 6);
}

void SetScalarParmPrec(matrix<long double>& Qxx, double& s0I, long double& sTX,
                       long double& sTY, long double& sTZ, long double& sRX, long double& sRY,
                       long double& sRZ, long double& sD, long offsi)
{
  const long double v = s0I;
  sTX = std::sqrt(v * Qxx(offsi, offsi)) * 1000;
  sTY = std::sqrt(v * Qxx(offsi + 1, offsi + 1)) * 1000;
  sTZ = std::sqrt(v * Qxx(offsi + 2, offsi + 2)) * 1000;
  sRX = std::sqrt(v * Qxx(offsi + 3, offsi + 3));
  sRY = std::sqrt(v * Qxx(offsi + 4, offsi + 4));
  sRZ = std::sqrt(v * Qxx(offsi + 5, offsi + 5));
  sD = std::sqrt(v * Qxx(offsi + 6, offsi + 6));
}

// The result is skew-symmetric with a zero diagonal: the unit matrix is not included, so R * p is
// only the change of p by the rotation. All nine elements are set, so nothing of an earlier
// content remains.
void SetMatrixR(matrix<long double>& R, long double RX, long double RY, long double RZ,
                long double sr)
{
  R(0, 0) = 0;
  R(0, 1) = -RZ / sr;
  R(0, 2) = RY / sr;
  R(1, 0) = RZ / sr;
  R(1, 1) = 0;
  R(1, 2) = -RX / sr;
  R(2, 0) = -RY / sr;
  R(2, 1) = RX / sr;
  R(2, 2) = 0;
}

namespace {

// Texts of one kind of parameter row: value unit, deviation unit, rate unit, rate
// deviation unit.
struct RowUnits {
  const char* value;
  const char* dev;
  const char* rate;
  const char* rateDev;
};
// The text lengths are tied to the blanks in TableRow: 12 + 10 + 6 + 4 = 32 for a value and 10 +
// 13 + 6 + 7 = 36 for a rate. A changed unit text has to keep its length or the columns shift.
const RowUnits kTrans = {"   m  +-  ", "  mm", "   m/yr  +-  ", "  mm/yr"};
const RowUnits kRot = {"  as  +-  ", " mas", "  as/yr  +-  ", " mas/yr"};
const RowUnits kScale = {" ppm  +-  ", " ppb", " ppm/yr  +-  ", " ppb/yr"};

void TableHeader(bool vel)
{
  std::cout << "  PAR        VALUE           STDEV    ";
  if (vel) std::cout << "      RATE              STDEV";
  std::cout << '\n';
}

void TableRule(bool vel)
{
  std::cout << "  ------------------------------------";
  if (vel) std::cout << "------------------------------------";
  std::cout << '\n';
}

// One row: label, value part (or 32 blanks), with velocities the rate part (or 36
// blanks).  The deviations are given in the shown unit.
void TableRow(const char* label, const RowUnits& u, bool est, long double value,
              long double dev, bool vel, bool estRate, long double rate, long double rateDev)
{
  std::cout << label << std::fixed;
  if (est)
    std::cout << std::setw(12) << std::setprecision(5) << value << u.value << std::setw(6)
              << std::setprecision(1) << dev << u.dev;
  else
    std::cout << std::setw(32) << "";
  if (vel) {
    if (estRate)
      std::cout << std::setw(10) << std::setprecision(5) << rate << u.rate << std::setw(6)
                << std::setprecision(1) << rateDev << u.rateDev;
    else
      std::cout << std::setw(36) << "";
  }
  std::cout << '\n';
}

void CountLine(const char* text, std::int32_t n)
{
  std::cout << text << std::setw(10) << n << '\n';
}

// The bracket shows how the count comes about, for example 120 as 10 x 12, but n is printed as
// given and not checked against the product.
void CountLine(const char* text, std::int32_t n, std::int32_t m, int mult)
{
  std::cout << text << std::setw(10) << n << "  [" << std::setw(6) << m << " x " << mult
            << "]\n";
}

}  // namespace

void PrintParameters(VelmorPP& spp)
{
  const bool vel = spp.isVel;
  // The counts in spp already refer to the stations left after rejection, so the bracketed factors
  // need the same reduced number.
  const std::int32_t m = spp.nAB - spp.NRejectStat;
  std::ostream& out = std::cout;

  SubTitleVelmorPP(out, "PROCESSING RESULTS (TRANSFORMATION PARAMETERS)");
  CountLine(" Number of all points      : ", spp.nAB);
  CountLine(" Number of removed points  : ", spp.NRejectStat);
  CountLine(" Number of used points     : ", m);
  out << '\n';
  CountLine(" Number of all observations: ", spp.NObs, m, vel ? 12 : 6);
  CountLine("  # coordinate observations: ", spp.NObsCrd, m, 6);
  CountLine("  #   velocity observations: ", spp.NObsVel, m, vel ? 6 : 0);
  out << '\n';
  CountLine(" Number of all unknowns    : ", spp.NTrPar + spp.NPosPar);
  CountLine(" Number positional unknowns: ", spp.NPosPar, m, vel ? 6 : 3);
  CountLine("  # coordinate unknowns    : ", spp.NPosParCrd, m, 3);
  CountLine("  #   velocity unknowns    : ", spp.NPosParVel, m, vel ? 3 : 0);
  CountLine(" Number transf. parameters : ", spp.NTrPar);
  CountLine("  # coordinate trans. pars.: ", spp.NTrParCrd);
  CountLine("  #   velocity trans. pars.: ", spp.NTrParVel);
  out << '\n';
  CountLine(" Redundancy number         : ", spp.NRed);
  out << '\n';
  CountLine(" Number of iterations      : ", spp.IterDone);
  // The scientific format would persist on the stream, so fixed is set again right after the
  // threshold.
  out << " Final iteration threshold : " << std::scientific << std::setprecision(1)
      << std::setw(10) << spp.IterThresFin << "\n\n"
      << std::fixed;

  // s0 is a standard deviation in metres but s0I a variance in square metres, so only s0 is
  // squared. An s0 of 0.002 m prints as 4.0 with a root of 2.0 mm.
  const double s0 = spp.s0, s0I = spp.s0I;
  out << std::setprecision(1);
  out << " Reference variance a-priori    : " << std::setw(12) << s0 * s0 * 1e6
      << "   [SQRT: " << std::setw(10) << 1000 * s0 << " mm]\n";
  out << " Reference variance a-posteriori: " << std::setw(12) << 1e6 * s0I
      << "   [SQRT: " << std::setw(10) << 1000 * std::sqrt(s0I) << " mm]\n";
  // The ratio s0I / s0² is near 1 when the residuals agree with the a-priori sigmas.
  out << " Global test                    : " << std::setw(12) << s0I / s0 / s0
      << "   [SQRT: " << std::setw(10) << std::sqrt(s0I) / s0 << "]\n\n";

  // With no parameter estimated there is no table to show, and X and QXX are not read.
  if (spp.NTrPar == 0) return;

  out << " ESTIMATED TRANSFORMATION PARAMETERS:\n"
      << " ------------------------------------\n\n";

  long double TX, TY, TZ, RX, RY, RZ, D;
  long double sTX, sTY, sTZ, sRX, sRY, sRZ, sD;
  long double TXp = 0, TYp = 0, TZp = 0, RXp = 0, RYp = 0, RZp = 0, Dp = 0;
  long double sTXp = 0, sTYp = 0, sTZp = 0, sRXp = 0, sRYp = 0, sRZp = 0, sDp = 0;
  SetScalarParm(spp.X, TX, TY, TZ, RX, RY, RZ, D, 0);
  SetScalarParmPrec(spp.QXX, spp.s0I, sTX, sTY, sTZ, sRX, sRY, sRZ, sD, 0);
  if (vel) {
    SetScalarParm(spp.X, TXp, TYp, TZp, RXp, RYp, RZp, Dp, 7);
    SetScalarParmPrec(spp.QXX, spp.s0I, sTXp, sTYp, sTZp, sRXp, sRYp, sRZp, sDp, 7);
  }

  TableHeader(vel);
  TableRule(vel);
  struct Row {
    const char* label;
    const RowUnits& units;
    bool est;
    long double value, dev;
    bool estRate;
    long double rate, rateDev;
  };
  // The factor 1000 turns arc-seconds into mas and ppm into ppb to match the unit texts: 0.0012
  // arc-seconds prints as 1.2 mas. The translations are already in mm.
  const Row rows[7] = {
      {"  TX: ", kTrans, spp.iTX, TX, sTX, spp.idTX, TXp, sTXp},
      {"  TY: ", kTrans, spp.iTY, TY, sTY, spp.idTY, TYp, sTYp},
      {"  TZ: ", kTrans, spp.iTZ, TZ, sTZ, spp.idTZ, TZp, sTZp},
      {"  RX: ", kRot, spp.iRX, RX, 1000 * sRX, spp.idRX, RXp, 1000 * sRXp},
      {"  RY: ", kRot, spp.iRY, RY, 1000 * sRY, spp.idRY, RYp, 1000 * sRYp},
      {"  RZ: ", kRot, spp.iRZ, RZ, 1000 * sRZ, spp.idRZ, RZp, 1000 * sRZp},
      {"   D: ", kScale, spp.iD, D, 1000 * sD, spp.idD, Dp, 1000 * sDp},
  };
  // A parameter gets a row when its value or its rate was estimated; TableRow leaves the other
  // half blank.
  for (const Row& r : rows)
    if (r.est || r.estRate)
      TableRow(r.label, r.units, r.est, r.value, r.dev, vel, r.estRate, r.rate, r.rateDev);
  TableRule(vel);
  out << "\n\n";
}

namespace {

// Translations of the transformation written about the point pC:
// T + (D / sm) pC + R pC, with the parameters of X from offset offsi.
matrix<long double> ReducedTranslation(VelmorPP& spp, matrix<long double>& pC, long offsi)
{
  // Since T + (D + R) p equals T + (D + R) pC + (D + R)(p - pC), the first two terms are the shift
  // at pC itself. Rotation and scale keep their values; only the translation changes.
  long double TX, TY, TZ, RX, RY, RZ, D;
  SetScalarParm(spp.X, TX, TY, TZ, RX, RY, RZ, D, offsi);
  matrix<long double> R(3, 3), T(3, 1);
  SetMatrixR(R, RX, RY, RZ, spp.RotScale);
  T(0) = TX;
  T(1) = TY;
  T(2) = TZ;
  return T + (D / spp.ScScale) * pC + R * pC;
}

}  // namespace

void ReduceToCentre(VelmorPP& spp)
{
  // Nothing is printed when no translation and no translation rate was estimated.
  if (!(spp.iTX || spp.iTY || spp.iTZ || spp.idTX || spp.idTY || spp.idTZ)) return;
  const bool vel = spp.isVel;
  const long v = vel ? 1 : 0;

  matrix<long double> pC(3, 1);
  pC(0) = spp.PosCentr.GetX();
  pC(1) = spp.PosCentr.GetY();
  pC(2) = spp.PosCentr.GetZ();

  matrix<long double> TC = ReducedTranslation(spp, pC, 0);
  matrix<long double> TCp(3, 1, 0);
  if (vel) TCp = ReducedTranslation(spp, pC, 7);

  matrix<long double> J;
  // J has 3 x 7 elements, or 6 x 14 with velocities. The blocks start at (0, 0) and (3, 7), and
  // the zero fill keeps the reduced positions free of the rates and the other way round.
  J.Resize(3 * (1 + v), 7 * (1 + v), 0);
  SetMatrixB(J, spp.PosCentr, 0, 0, spp.RotScale, spp.ScScale);
  if (vel) SetMatrixB(J, spp.PosCentr, 3, 7, spp.RotScale, spp.ScScale);

  // These flags are in the order of X, with D last, because k is used as a column of J.
  const bool est[7] = {spp.iTX, spp.iTY, spp.iTZ, spp.iRX, spp.iRY, spp.iRZ, spp.iD};
  const bool estRate[7] = {spp.idTX, spp.idTY, spp.idTZ, spp.idRX, spp.idRY, spp.idRZ, spp.idD};
  for (long k = 0; k < 7; ++k) {
    // A parameter that was held fixed must add no variance, whatever QXX has in its row and
    // column, so its column in J is cleared.
    if (!est[k])
      for (long r = 0; r < 3; ++r) J(r, k) = 0;
    // Without velocities J has neither these rows nor these columns, hence the test of vel first.
    if (vel && !estRate[k])
      for (long r = 3; r < 6; ++r) J(r, 7 + k) = 0;
  }

  // The full product carries the correlations of the translations with the rotations and the scale
  // into the reduced variances. The overall sign of J has no effect, as J enters twice.
  matrix<long double> Qxx = J * spp.QXX * tr(J);
  const long double s0I = spp.s0I;
  long double sT[3], sTp[3] = {0, 0, 0};
  for (long k = 0; k < 3; ++k) {
    sT[k] = 1000 * std::sqrt(s0I * Qxx(k, k));
    if (vel) sTp[k] = 1000 * std::sqrt(s0I * Qxx(3 + k, 3 + k));
  }

  std::cout << " ESTIMATED TRANSLATION PARAMETERS - REDUCED TO GEODETIC NET CENTRE:\n"
            << " ------------------------------------------------------------------\n\n";
  TableHeader(vel);
  TableRule(vel);
  const char* labels[3] = {"  TX: ", "  TY: ", "  TZ: "};
  for (long k = 0; k < 3; ++k)
    if (est[k] || estRate[k])
      TableRow(labels[k], kTrans, est[k], TC(k), sT[k], vel, estRate[k], TCp(k), sTp[k]);
  TableRule(vel);
  std::cout << "\n\n";
}

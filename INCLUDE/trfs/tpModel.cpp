#include "trfs/tpModel.h"

#include <fstream>
#include <ostream>

#include "functions/cstringf.h"
#include "pgminc/ProgramError.h"

namespace {

// The off-diagonal terms of the small-angle rotation matrix of rx, ry, rz
// (its unit diagonal is the Xi term of the transformation; here it stays 0).
void SetRotation(matrix<long double>& m, long double rx, long double ry, long double rz)
{
  // Writes six entries only, so the matrix must arrive as 3 x 3 zeros. With rz = 1e-8 and Y =
  // 6000000, the first row adds -0.06 to X.
  m(0, 1) = -rz;
  m(0, 2) = ry;
  m(1, 0) = rz;
  m(1, 2) = -rx;
  m(2, 0) = -ry;
  m(2, 1) = rx;
}

// The point as a column of the translations' shape: 3 x 1 once SetTransMatrix
// has built the terms; before, 0 x 0, whose first access is the matrix fault of
// an unset matrix.
matrix<long double> Column(const xyz& p, const matrix<long double>& shape)
{
  matrix<long double> X(shape.NRow(), shape.NCol());
  X(0) = p.GetX();
  X(1) = p.GetY();
  X(2) = p.GetZ();
  return X;
}

}  // namespace

// Index -1 means that no record is chosen; SetTransMatrix refuses it.
tpModel::tpModel() : nTPars(0), ixPars(-1), te(0), D(0), dD(0) {}

void tpModel::SetFile(const char* infile)
{
  file = infile;
  RequireReadableFile("Kartex", "TRANSFORMATION PARAMETERS FILE", file);
}

void tpModel::ReadFile()
{
  std::ifstream inp(file);
  trpar14 tp;
  nTPars = 0;
  // Lines are read whole, whatever their length.
  std::string line;
  while (std::getline(inp, line)) {
    if (!line.empty() && line[0] == '#') continue;
    if (cwords(line.c_str()) != tp.GetNValsInLine()) continue;
    // A line with a value that does not read is warned about and left out.
    if (!tp.Parse(line.c_str())) continue;
    tPars.PushBack(tp);
    ++nTPars;
  }
}

bool tpModel::SetParameters(const std::string& iF, const std::string& oF)
{
  // Cleared first, so a failed search does not leave the previous record selected.
  ixPars = -1;
  for (std::int32_t i = 0; i < nTPars; ++i) {
    trpar14& tp = tPars(i);
    if (iF == tp.inFrame && oF == tp.outFrame) {
      ixPars = i;
      trpar14ns::InverseTPars = false;
      return true;
    }
    // A record serves both directions. The first record that fits either way wins, even if a later
    // one fits directly.
    if (oF == tp.inFrame && iF == tp.outFrame) {
      ixPars = i;
      trpar14ns::InverseTPars = true;
      return true;
    }
  }
  return false;
}

void tpModel::SetTransMatrix()
{
  // On this path the terms of an earlier call stay loaded.
  if (ixPars < 0 || ixPars >= nTPars) {
    ProgramWarning("Function:   tpModel::SetTransMatrix()",
                   "14 transformation parameters index not set (correctly)!");
    return;
  }
  T.Resize(3, 1, 0);
  dT.Resize(3, 1, 0);
  R.Resize(3, 3, 0);
  dR.Resize(3, 3, 0);

  trpar14& tp = tPars(ixPars);
  T(0) = tp.TX;
  T(1) = tp.TY;
  T(2) = tp.TZ;
  dT(0) = tp.dTX;
  dT(1) = tp.dTY;
  dT(2) = tp.dTZ;

  SetRotation(R, tp.RX, tp.RY, tp.RZ);
  SetRotation(dR, tp.dRX, tp.dRY, tp.dRZ);

  D = tp.D;
  dD = tp.dD;

  // Changing the signs inverts the transformation to first order: for D = 1e-8, (1 + D)(1 - D)
  // differs from 1 by only 1e-16. For R it equals the transpose, because the matrix is
  // antisymmetric.
  if (trpar14ns::InverseTPars) {
    T *= -1;
    dT *= -1;
    R *= -1;
    dR *= -1;
    D = -D;
    dD = -dD;
  }
  te = tp.eph;
}

tpModel::EpochTerms tpModel::AtEpoch(long double ti) const
{
  // The terms move linearly from the record's epoch: with te = 2010, ti = 2012.5 and a rate of
  // 0.2, a translation of 1 becomes 1.5.
  const long double dt = ti - te;
  const matrix<long double> rot = R + dt * dR;
  const matrix<long double> tr = T + dt * dT;
  // Plain arrays hold the result, so one AtEpoch call can serve many points of the same epoch.
  EpochTerms e;
  for (int i = 0; i < 3; ++i) {
    for (int k = 0; k < 3; ++k) e.rot[i][k] = rot(i, k);
    e.tr[i] = tr(i);
  }
  e.scale = D + dD * dt;
  return e;
}

xyz tpModel::TransPosition(const xyz& pi, const EpochTerms& e)
{
  const long double X[3] = {pi.GetX(), pi.GetY(), pi.GetZ()};
  long double out[3];
  for (int i = 0; i < 3; ++i) {
    long double rot = 0;
    for (int k = 0; k < 3; ++k) rot += e.rot[i][k] * X[k];
    const long double sc = X[i] * e.scale;
    // Scale and rotation both act on the input coordinates, not on the shifted ones. A scale of
    // 1e-9 adds 0.006 to a coordinate of 6000000.
    out[i] = ((X[i] + e.tr[i]) + sc) + rot;
  }
  return xyz(out[0], out[1], out[2]);
}

xyz tpModel::TransPosition(const xyz& pi, long double ti) const
{
  (void)Column(pi, T);  // before SetTransMatrix: the fault of an unset matrix
  return TransPosition(pi, AtEpoch(ti));
}

xyz tpModel::TransVelocity(const xyz& vi, const xyz& pi) const
{
  const matrix<long double> Vi = Column(vi, T);
  const matrix<long double> Xi = Column(pi, T);
  // Only the rates enter, so no epoch is needed; the position is required because scale and
  // rotation rates move a point in proportion to its coordinates.
  matrix<long double> Ve = ((Vi + dT) + dD * Xi) + dR * Xi;
  return xyz(Ve(0), Ve(1), Ve(2));
}

void tpModel::PrintIthData(std::ostream& out, long i)
{
  // An index outside the records read prints nothing.
  if (i >= 0 && i < nTPars) out << tPars(i);
}

void tpModel::PrintIthData(std::ostream& out)
{
  if (ixPars >= 0 && ixPars < nTPars) out << tPars(ixPars);
}

void tpModel::PrintData(std::ostream&) {}

#include "EstimateParameters.h"

#include <cmath>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "PROGINC/ProgramError.h"
#include "PairKernels.h"
#include "matrix/inv.h"
#include "matrix/lur.h"
#include "matrix/tr.h"

void SetMatrixQ(xyz& sA, xyz& sB, matrix<long double>& Q, double& s0, long offs)
{
  const long double s[6] = {sA.GetX(), sA.GetY(), sA.GetZ(), sB.GetX(), sB.GetY(), sB.GetZ()};
  for (long k = 0; k < 6; ++k) Q(offs + k, offs + k) = (s[k] * s[k] / s0) / s0;
}

void SetMatrixACRD(matrix<long double>& A, long double& /*TX*/, long double& /*TY*/,
                   long double& /*TZ*/, long double& RX, long double& RY, long double& RZ,
                   long double& D, long double dtA, long double dtB, bool isVel)
{
  A(0, 0) = -1 - D;
  A(0, 1) = RZ;
  A(0, 2) = -RY;
  A(0, 3) = 1;
  A(1, 0) = -RZ;
  A(1, 1) = -1 - D;
  A(1, 2) = RX;
  A(1, 4) = 1;
  A(2, 0) = RY;
  A(2, 1) = -RX;
  A(2, 2) = -1 - D;
  A(2, 5) = 1;
  if (!isVel) return;
  // The positions were moved to the reference epoch with their own velocities.
  A(0, 6) = (-1 - D) * dtA;
  A(0, 7) = RZ * dtA;
  A(0, 8) = -RY * dtA;
  A(0, 9) = dtB;
  A(1, 6) = -RZ * dtA;
  A(1, 7) = (-1 - D) * dtA;
  A(1, 8) = RX * dtA;
  A(1, 10) = dtB;
  A(2, 6) = RY * dtA;
  A(2, 7) = -RX * dtA;
  A(2, 8) = (-1 - D) * dtA;
  A(2, 11) = dtB;
}

void SetMatrixAVEL(matrix<long double>& A, long double& /*TX*/, long double& /*TY*/,
                   long double& /*TZ*/, long double& RX, long double& RY, long double& RZ,
                   long double& D)
{
  A(3, 0) = -D;
  A(3, 1) = RZ;
  A(3, 2) = -RY;
  A(3, 6) = -1;
  A(3, 9) = 1;
  A(4, 0) = -RZ;
  A(4, 1) = -D;
  A(4, 2) = RX;
  A(4, 7) = -1;
  A(4, 10) = 1;
  A(5, 0) = RY;
  A(5, 1) = -RX;
  A(5, 2) = -D;
  A(5, 8) = -1;
  A(5, 11) = 1;
}

void SetMatrixB(matrix<long double>& B, xyz& pA, long offsi, long offsj, long double sr,
                long double sm)
{
  const long double x = pA.GetX(), y = pA.GetY(), z = pA.GetZ();
  const long i = offsi, j = offsj;
  B(i, j + 0) = -1;
  B(i, j + 4) = -z / sr;
  B(i, j + 5) = y / sr;
  B(i, j + 6) = -x / sm;
  B(i + 1, j + 1) = -1;
  B(i + 1, j + 3) = z / sr;
  B(i + 1, j + 5) = -x / sr;
  B(i + 1, j + 6) = -y / sm;
  B(i + 2, j + 2) = -1;
  B(i + 2, j + 3) = -y / sr;
  B(i + 2, j + 4) = x / sr;
  B(i + 2, j + 6) = -z / sm;
}

void SetVectorfCRD(matrix<long double>& f, xyz& pA, xyz& pB, long double& TX, long double& TY,
                   long double& TZ, long double& RX, long double& RY, long double& RZ,
                   long double& D)
{
  const long double x = pA.GetX(), y = pA.GetY(), z = pA.GetZ();
  f(0) = TX + (1 + D) * x - RZ * y + RY * z - pB.GetX();
  f(1) = TY + (1 + D) * y + RZ * x - RX * z - pB.GetY();
  f(2) = TZ + (1 + D) * z - RY * x + RX * y - pB.GetZ();
}

void SetVectorfVEL(matrix<long double>& f, xyz& pA, xyz& vA, xyz& vB, long double& TX,
                   long double& TY, long double& TZ, long double& RX, long double& RY,
                   long double& RZ, long double& D)
{
  const long double x = pA.GetX(), y = pA.GetY(), z = pA.GetZ();
  f(3) = TX + vA.GetX() + D * x - RZ * y + RY * z - vB.GetX();
  f(4) = TY + vA.GetY() + D * y + RZ * x - RX * z - vB.GetY();
  f(5) = TZ + vA.GetZ() + D * z - RY * x + RX * y - vB.GetZ();
}

namespace {

// The selection flags in the order of the unknowns.
void SelectedUnknowns(const VelmorPP& spp, bool sel[14])
{
  const bool s[14] = {spp.iTX,  spp.iTY,  spp.iTZ,  spp.iRX,  spp.iRY,  spp.iRZ,  spp.iD,
                      spp.idTX, spp.idTY, spp.idTZ, spp.idRX, spp.idRY, spp.idRZ, spp.idD};
  for (int k = 0; k < 14; ++k) sel[k] = s[k];
}

const char kProg[] = "Velmor++";

// What of a pair stays the same from iteration to iteration: its points (moved to the
// reference epoch with their velocities), the cofactors of its observations and its rows of B.
struct PairData {
  long i, j;
  xyz pA, pB, vA, vB;
  double dtA, dtB;
  long double q[pairkernels::kMaxObs];
  long double b[pairkernels::kBlockOfB.terms];  // the terms of a block of B, listed
  bool listedB;  // all of them nonzero: the pair takes the batched sums
};

// The number of pairs that take part in the adjustment.
long CountPairs(VelmorPP& spp)
{
  long n = 0;
  for (long i = 0; i < spp.nA; ++i)
    if (spp.UseDPos(i) && spp.ixAB(i) >= 0) ++n;
  return n;
}

// The pairs of the adjustment in the order of the points of A, their data as the iteration
// sets it for every pair.
std::vector<PairData> CollectPairs(VelmorPP& spp, bool vel)
{
  std::vector<PairData> pairs;
  pairs.reserve(CountPairs(spp));
  matrix<long double> Q(vel ? 12 : 6, vel ? 12 : 6), B(3, 7);
  Q = 0.0L;
  B = 0.0L;
  for (long i = 0; i < spp.nA; ++i) {
    if (!spp.UseDPos(i) || spp.ixAB(i) < 0) continue;
    PairData d;
    const long j = spp.ixAB(i);
    d.i = i;
    d.j = j;
    d.pA = spp.PosA(i);
    d.pB = spp.PosB(j);
    xyz sA = spp.SPosA(i), sB = spp.SPosB(j);
    xyz svA, svB;
    d.dtA = 0;
    d.dtB = 0;
    if (vel) {
      d.dtA = spp.TRef - spp.TA(i);
      d.dtB = spp.TRef - spp.TB(j);
      d.vA = spp.VelA(i);
      d.vB = spp.VelB(j);
      svA = spp.SVelA(i);
      svB = spp.SVelB(j);
      d.pA = spp.PosA(i) + static_cast<long double>(d.dtA) * d.vA;
      d.pB = spp.PosB(j) + static_cast<long double>(d.dtB) * d.vB;
    }
    SetMatrixQ(sA, sB, Q, spp.s0, 0);
    if (vel) SetMatrixQ(svA, svB, Q, spp.s0, 6);
    for (long k = 0; k < Q.NRow(); ++k) d.q[k] = Q(k, k);
    SetMatrixB(B, d.pA, 0, 0, spp.RotScale, spp.ScScale);
    d.listedB = pairkernels::ListBlockOfB(&B(0, 0), B.NCol(), d.b);
    pairs.push_back(d);
  }
  return pairs;
}

// More parameters than the pairs determine: no adjustment is done. Before the first one the
// input has too few pairs; before the second the outlier test has rejected too many.
void RefuseNegativeRedundancy(const VelmorPP& spp)
{
  const std::string pars = std::to_string(spp.NTrPar);
  if (!spp.RepeatAdj) {
    const std::string msg = "TOO FEW IDENTICAL POINTS FOR ADJUSTMENT (" + std::to_string(spp.nAB) +
                            " POINTS, " + pars + " PARAMETERS, REDUNDANCY NUMBER " +
                            std::to_string(spp.NRed) + ")";
    ProgramError(kProg, msg.c_str());
  }
  const std::string msg = "TOO FEW IDENTICAL POINTS LEFT AFTER OUTLIER DETECTION (" +
                          std::to_string(spp.NRejectStat) + " STATIONS REJECTED, " +
                          std::to_string(spp.nAB - spp.NRejectStat) + " POINTS LEFT, " + pars +
                          " PARAMETERS) - ADJUSTMENT CAN NOT BE REPEATED";
  std::cout << std::endl << " " << msg << std::endl;
  ProgramError(kProg, msg.c_str());
}

// Ends the run when the adjustment gave a variance, a parameter or a standard deviation
// that is not a finite number (overflowing coordinates or sigmas): nothing of it is reported.
void RequireFiniteResults(const VelmorPP& spp, long nUnk)
{
  static const char* const names[14] = {"TX",  "TY",  "TZ",  "RX",  "RY",  "RZ",  "D",
                                        "DTX", "DTY", "DTZ", "DRX", "DRY", "DRZ", "DD"};
  if (!std::isfinite(spp.s0 * spp.s0 * 1e6))
    ProgramError(kProg, "REFERENCE VARIANCE A-PRIORI IS NOT A FINITE NUMBER");
  if (!std::isfinite(1e6 * spp.s0I))
    ProgramError(kProg, "REFERENCE VARIANCE A-POSTERIORI IS NOT A FINITE NUMBER");
  for (long k = 0; k < nUnk; ++k)
    if (!std::isfinite(spp.X(k))) {
      const std::string msg = std::string("ESTIMATED PARAMETER IS NOT A FINITE NUMBER -> PAR: ") + names[k];
      ProgramError(kProg, msg.c_str());
    }
  for (long k = 0; k < nUnk; ++k) {
    const long double s = std::sqrt(static_cast<long double>(spp.s0I) * spp.QXX(k, k)) * 1000;
    if (!std::isfinite(s)) {
      const std::string msg =
          std::string("STANDARD DEVIATION OF PARAMETER IS NOT A FINITE NUMBER -> PAR: ") + names[k];
      ProgramError(kProg, msg.c_str());
    }
  }
}

// The parameters of the current iteration, in internal units.
struct ParameterSet {
  long double TX = 0, TY = 0, TZ = 0, RX = 0, RY = 0, RZ = 0, D = 0;
  // Adds the corrections x(o) to x(o + 6), given in m, sr and sm units.
  void Add(const matrix<long double>& x, long o, long double sr, long double sm)
  {
    TX += x(o);
    TY += x(o + 1);
    TZ += x(o + 2);
    RX += x(o + 3) / sr;
    RY += x(o + 4) / sr;
    RZ += x(o + 5) / sr;
    D += x(o + 6) / sm;
  }
};
// The positions' parameters and their rates.
struct Parameters {
  ParameterSet pos, rate;
};

// One iteration's sums over the pairs: NC conditions, NO observations and NU unknowns a pair.
template <long NC, long NO, long NU>
const pairkernels::NormalSums& AddPairs(VelmorPP& spp, std::vector<PairData>& pairs,
                                        matrix<long double>& A, matrix<long double>& B,
                                        matrix<long double>& f, Parameters& p,
                                        pairkernels::PairSums<NC, NU>& sums)
{
  constexpr bool vel = NC == 6;
  sums.Start();
  ParameterSet& c = p.pos;
  ParameterSet& r = p.rate;
  // A is the same for every pair but for the epoch terms of its rows 0 to 2, in the columns
  // from 6 on: A(i, 6 + k) = A(i, k) dtA as SetMatrixACRD forms it, A(i, 9 + i) = dtB.
  SetMatrixACRD(A, c.TX, c.TY, c.TZ, c.RX, c.RY, c.RZ, c.D, 0, 0, vel);
  if (vel) SetMatrixAVEL(A, r.TX, r.TY, r.TZ, r.RX, r.RY, r.RZ, r.D);
  for (PairData& d : pairs) {
    if (vel)
      for (long i = 0; i < 3; ++i) {
        const long double dtA = d.dtA;
        for (long k = 0; k < 3; ++k) A(i, 6 + k) = A(i, k) * dtA;
        A(i, 9 + i) = d.dtB;
      }

    // The pair's weights and its terms of the sums by the kernels of PairKernels.h.
    long double pe[NC * NC];
    pairkernels::ConditionWeights<NC, NO>(&A(0, 0), d.q, pe);
    if (invns::IsSingular) {
      const std::string msg =
          "CALCULATION OF PE (INV(QE)) PROBLEMATIC (SINGULARITY) -> PT: " + spp.PTA(d.i);
      ProgramError("Velmor++", msg.c_str());
    }

    SetVectorfCRD(f, d.pA, d.pB, c.TX, c.TY, c.TZ, c.RX, c.RY, c.RZ, c.D);
    if (vel) SetVectorfVEL(f, d.pA, d.vA, d.vB, r.TX, r.TY, r.TZ, r.RX, r.RY, r.RZ, r.D);

    if (d.listedB) {
      sums.AddListedB(d.b, pe, &f(0));
      continue;
    }
    SetMatrixB(B, d.pA, 0, 0, spp.RotScale, spp.ScScale);
    if (vel) SetMatrixB(B, d.pA, 3, 7, spp.RotScale, spp.ScScale);
    sums.AddAnyB(&B(0, 0), pe, &f(0));
  }
  return sums.Finish();
}

}  // namespace

void EstimateParameters(VelmorPP& spp)
{
  if (spp.NRed < 0) RefuseNegativeRedundancy(spp);

  const bool vel = spp.isVel;
  const long nObs = vel ? 12 : 6;  // observations of one pair
  const long nCon = vel ? 6 : 3;   // conditions of one pair
  const long nUnk = vel ? 14 : 7;

  matrix<long double> A(nCon, nObs);
  matrix<long double> B(nCon, nUnk), f(nCon, 1), N(nUnk, nUnk), t(nUnk, 1);
  matrix<long double> Xtp, Qxx, vTPv(1, 1);
  // The setters write the same elements of A, B and f for every pair, and nothing else: the
  // others stay at the zero they get here.
  A = 0.0L;
  B = 0.0L;
  f = 0.0L;
  spp.X.Resize(nUnk, 1, 0);
  spp.QXX.Resize(nUnk, nUnk, 0);

  bool sel[14];
  SelectedUnknowns(spp, sel);

  // Parameter values in internal units: m, radians, plain ratio (per year for the rates).
  Parameters par;
  const long double sr = spp.RotScale, sm = spp.ScScale;

  // The cofactors are variances divided by s0 squared: a zero s0 (every position sigma of
  // the pairs is 0) leaves them undefined.
  if (CountPairs(spp) > 0 && !(spp.s0 > 0))
    ProgramError("Velmor++",
                 "A-PRIORI REFERENCE STANDARD DEVIATION IS 0 (ALL POSITION SIGMAS ARE 0)");
  std::vector<PairData> pairs = CollectPairs(spp, vel);

  // The sums of an iteration with the batch of their pending pairs, for all iterations.
  std::unique_ptr<pairkernels::PairSums<3, 7>> sums7;
  std::unique_ptr<pairkernels::PairSums<6, 14>> sums14;
  if (vel)
    sums14 = std::make_unique<pairkernels::PairSums<6, 14>>();
  else
    sums7 = std::make_unique<pairkernels::PairSums<3, 7>>();

  lur<long double> lu;
  long double dcorr = 0;
  int iter = 0;
  do {
    const pairkernels::NormalSums& sums =
        vel ? AddPairs<6, 12, 14>(spp, pairs, A, B, f, par, *sums14)
            : AddPairs<3, 6, 7>(spp, pairs, A, B, f, par, *sums7);
    vTPv(0, 0) = sums.vTPv;
    for (long k = 0; k < nUnk; ++k) {
      t(k) = sums.t[k];
      for (long m = 0; m < nUnk; ++m) N(k, m) = sums.N[k][m];
    }

    // A parameter left out gets a zero correction and is decoupled from the others.
    for (long k = 0; k < nUnk; ++k) {
      if (sel[k]) continue;
      t(k) = 0;
      for (long m = 0; m < nUnk; ++m) {
        N(k, m) = 0;
        N(m, k) = 0;
      }
      N(k, k) = 1;
    }

    lu.dcmp(N);
    Xtp = lu.solve(t);
    Qxx = lu.inv();

    spp.X += Xtp;
    vTPv -= tr(t) * Xtp;

    par.pos.Add(Xtp, 0, sr, sm);
    if (vel) par.rate.Add(Xtp, 7, sr, sm);

    long double sum = 0;
    for (long k = 0; k < nUnk; ++k) sum += Xtp(k) * Xtp(k);
    dcorr = std::sqrt(sum);
    ++iter;
  } while (!(dcorr < spp.IterThres) && iter < spp.MaxIter);

  spp.IterDone = iter;
  spp.IterThresFin = static_cast<double>(dcorr);
  spp.QXX = Qxx;
  if (spp.NRed > 0) {
    spp.s0I = static_cast<double>(vTPv(0, 0) / spp.NRed);
  } else {
    // Without redundancy the residuals say nothing about the precision: the deviations are
    // given from the a-priori reference variance.
    ProgramWarning("Velmor++",
                   "REDUNDANCY NUMBER IS NOT POSITIVE - A-PRIORI REFERENCE VARIANCE USED");
    spp.s0I = spp.s0 * spp.s0;
  }
  RequireFiniteResults(spp, nUnk);
}

// Transformed points of system A, their differences to system B (Cartesian and
// local north, east, up on GRS80), the comparison without transformation and
// the outlier test that prepares the second adjustment.
#include "PrintCoordDiff.h"

#include <cmath>
#include <iomanip>
#include <iostream>
#include <string>

#include "PrintParameters.h"
#include "PrintSettings.h"
#include "WriteTransPosFile.h"
#include "gdata/elipsoid.h"

// The rotations enter linearly, without sines or cosines, so the formula holds for small angles.
// With RZ = 1e-6 and x = 4,000,000 m, Y gains RZ * x = 4 m. The three coordinates are read before
// the first is written, so pA and pTrans may be the same point.
void TransformPos(xyz& pA, long double TX, long double TY, long double TZ, long double RX,
                  long double RY, long double RZ, long double D, xyz& pTrans)
{
  const long double x = pA.GetX(), y = pA.GetY(), z = pA.GetZ();
  pTrans.SetX((1 + D) * x + TX - RZ * y + RY * z);
  pTrans.SetY((1 + D) * y + TY + RZ * x - RX * z);
  pTrans.SetZ((1 + D) * z + TZ - RY * x + RX * y);
}

// The result is vA plus the rates applied to the position: dD and the rotation rates multiply pA,
// not vA. A scale rate of 1e-9 per year at x = 4,000,000 m therefore adds 0.004 m/yr to VX.
void TransformVel(xyz& vA, xyz& pA, long double TX, long double TY, long double TZ,
                  long double RX, long double RY, long double RZ, long double D, xyz& vTrans)
{
  const long double x = pA.GetX(), y = pA.GetY(), z = pA.GetZ();
  vTrans.SetX(vA.GetX() + TX + D * x - RZ * y + RY * z);
  vTrans.SetY(vA.GetY() + TY + D * y + RZ * x - RX * z);
  vTrans.SetZ(vA.GetZ() + TZ + D * z - RY * x + RX * y);
}

namespace {

// Sums of squares of the three components over the entries with ifdp set.
template <class V, class C0, class C1, class C2>
void RmsOf(matrix<V>& dp, matrix<bool>& ifdp, V& rms, C0 c0, C1 c1, C2 c2)
{
  // The squares are taken about zero, so a common offset of the differences stays in the result.
  // The divisor is n - 1: three entries of 1, 2 and 2 mm give sqrt(9 / 2) = 2.12 mm.
  long double s0 = 0, s1 = 0, s2 = 0, n = 0;
  // The length of ifdp drives the loop, so dp must have at least as many entries.
  for (long i = 0; i < ifdp.Length(); ++i) {
    if (!ifdp(i)) continue;
    const V& d = dp(i);
    s0 += c0(d) * c0(d);
    s1 += c1(d) * c1(d);
    s2 += c2(d) * c2(d);
    n += 1;
  }
  if (n > 2)
    rms.Set(std::sqrt(s0 / (n - 1)), std::sqrt(s1 / (n - 1)), std::sqrt(s2 / (n - 1)));
  else
    rms.Set(0, 0, 0);
}

// Header, unit line and rule of the local and the comparison tables.
void PrintDiffHeader(const char* names, bool vel, const char* velNames)
{
  std::cout << names;
  if (vel) std::cout << velNames;
  std::cout << '\n';
  std::cout << "               [mm]      [mm]      [mm]";
  if (vel) std::cout << "     [mm/yr]   [mm/yr]   [mm/yr]";
  std::cout << '\n';
}

void PrintDiffRule(bool vel)
{
  std::cout << "  -------------------------------------";
  if (vel) std::cout << "--------------------------------";
  std::cout << '\n';
}

void PrintReferenceNote()
{
  std::cout << "  [* Reference station - used in adjustment and for RMS calculations]" << '\n';
  std::cout << '\n' << '\n';
}

// Rows of the local or the comparison table: every A point with a same-named
// B point, reference stations marked.
template <class V>
void PrintDiffRows(VelmorPP& spp, matrix<V>& dp, matrix<V>& dv)
{
  std::ostream& o = std::cout;
  // The rows composed in memory; the first value sets the fixed notation.
  for (long i = 0; i < spp.nA; ++i)
    if (spp.ixABp(i) != -1) {
      // PutValue composes numbers into the line without going through operator<<, so the notation
      // is set here by hand. With no row to print, the stream keeps the notation it had.
      o << std::fixed;
      break;
    }
  FieldLine line(o);
  for (long i = 0; i < spp.nA; ++i) {
    if (spp.ixABp(i) == -1) continue;
    line.Text(spp.PTA(i), 7);
    // ixABp gives the same-named partner, ixAB the partner used in the adjustment. In list mode a
    // paired point that is not listed has the first but not the second, so it gets a row without
    // the star.
    line.Text(spp.ixAB(i) != -1 ? "*" : " ", 2);
    PutValue(line, o, dp(i));
    if (spp.isVel) {
      line.Text("  ");
      PutValue(line, o, dv(i));
    }
    line.End();
    line.Flush(kTablePiece);
  }
  // The rest must leave memory before the caller writes the closing rule directly to std::cout, or
  // the rule would come out ahead of the last rows.
  line.Flush();
}

// Differences are in metres (or m/yr), limits in mm (or mm/yr). The comparison is strict: with a
// limit of 10, 0.0105 m is 10.5 and exceeds it, while a difference of exactly 10 mm passes. One
// component over its limit is enough.
bool Exceeds(const neu& d, long double maxN, long double maxE, long double maxU)
{
  return std::fabs(d.GetN()) * 1000 > maxN || std::fabs(d.GetE()) * 1000 > maxE ||
         std::fabs(d.GetU()) * 1000 > maxU;
}

bool IsOutCrd(VelmorPP& spp, CoordDiffResults& r, long i)
{
  return spp.isMaxResDNEU && Exceeds(r.dPneuTr(i), spp.maxDN, spp.maxDE, spp.maxDU);
}

bool IsOutVel(VelmorPP& spp, CoordDiffResults& r, long i)
{
  // isVel must be tested before dVneuTr is touched, because that matrix is sized only with
  // velocities, while the velocity limits can be switched on without them.
  return spp.isMaxResDvNEU && spp.isVel &&
         Exceeds(r.dVneuTr(i), spp.maxDvN, spp.maxDvE, spp.maxDvU);
}

// Works in two passes over the stations of the adjustment. The first counts the rejected ones and
// clears their UseDPos, the second lists them and removes them from ixAB. ixAB must stay intact
// until the second pass, which finds its stations through it.
void OutlierTest(VelmorPP& spp, CoordDiffResults& r)
{
  spp.NRejectStat = 0;
  std::cout << " COORDINATE/VELOCTIY OUTLIER DETECTION - REJECTED STATIONS:" << '\n';
  std::cout << " ----------------------------------------------------------" << '\n';
  std::cout << '\n';
  for (long i = 0; i < spp.nA; ++i) {
    if (spp.ixAB(i) == -1) continue;
    if (IsOutCrd(spp, r, i) || IsOutVel(spp, r, i)) {
      spp.NRejectStat += 1;
      spp.UseDPos(i) = false;
    }
  }
  std::cout << " Number of rejected stations: " << std::setw(8) << spp.NRejectStat << '\n';
  // With nothing rejected, RepeatAdj and the counts of the adjustment stay as they were.
  if (spp.NRejectStat == 0) return;

  spp.RepeatAdj = true;
  // The same counts that ReadFile forms, now for the m stations left; the number of transformation
  // parameters does not change. With 10 pairs, 2 rejected, velocities and 14 parameters: m = 8,
  // NObs = 48 + 48 = 96, NPosPar = 24 + 24 = 48 and NRed = 96 - 14 - 48 = 34.
  const std::int32_t m = spp.nAB - spp.NRejectStat;
  spp.NObsCrd = 6 * m;
  spp.NObsVel = spp.isVel ? 6 * m : 0;
  spp.NObs = spp.NObsCrd + spp.NObsVel;
  spp.NPosParCrd = 3 * m;
  spp.NPosParVel = spp.isVel ? 3 * m : 0;
  spp.NPosPar = spp.NPosParCrd + spp.NPosParVel;
  spp.NRed = spp.NObs - spp.NTrPar - spp.NPosPar;

  const char* velNames = "        DVN       DVE       DVH";
  std::cout << '\n';
  std::cout << "    PT        DN        DE        DH ";
  if (spp.isVel) std::cout << velNames;
  std::cout << '\n';
  std::cout << "             [mm]      [mm]      [mm]";
  if (spp.isVel) std::cout << "     [mm/yr]   [mm/yr]   [mm/yr]";
  std::cout << '\n';
  auto rule = [&spp]() {
    std::cout << "  -----------------------------------";
    if (spp.isVel) std::cout << "--------------------------------";
    std::cout << '\n';
  };
  rule();
  SetNeuPrint(10, 1, neuns::MM);
  // As wide as three values of width 10, so that velocity differences stay under their headings
  // when the coordinates passed the test. A change of the width set above must be made here too.
  const std::string blanks(30, ' ');
  for (long i = 0; i < spp.nA; ++i) {
    if (spp.ixAB(i) == -1) continue;
    // Both tests are repeated because UseDPos does not tell which of them failed, and only the
    // failing half of the row is filled.
    const bool outCrd = IsOutCrd(spp, r, i);
    const bool outVel = IsOutVel(spp, r, i);
    if (!outCrd && !outVel) continue;
    std::cout << std::setw(7) << spp.PTA(i);
    if (outCrd)
      std::cout << r.dPneuTr(i);
    else
      std::cout << blanks;
    if (outVel)
      std::cout << r.dVneuTr(i);
    else
      std::cout << blanks;
    std::cout << '\n';
    // ixABp keeps the partner, so the station still counts as having a same-named B point but no
    // longer as a reference station.
    spp.ixAB(i) = -1;
  }
  rule();
}

// The transformed position (or velocity) of a point and, with a partner, its difference.
void PrintTransformedRow(FieldLine& line, const xyz& value, const xyz& diff, bool partner)
{
  // The writer settings are globals that PutXyz reads at the call, so they have to be switched
  // before each of the two values.
  SetXyzPrint(14, 5, xyzns::M);
  PutXyz(line, std::cout, value);
  // Without a partner diff was never computed, and the row ends after the transformed value.
  if (!partner) return;
  SetXyzPrint(8, 2, xyzns::MM);
  PutXyz(line, std::cout, diff);
}

void PrintTransformed(VelmorPP& spp, CoordDiffResults& r)
{
  std::cout << " TRANSFORMED COORDINATES/VELOCITIES:" << '\n';
  std::cout << " -----------------------------------" << '\n';
  std::cout << "  Transformation differences determined as: dX = TR[X(A)] - X(B)!" << '\n';
  if (spp.isVel)
    std::cout << "  Reference epoch: " << std::fixed << std::setw(15) << std::setprecision(4)
              << spp.TRef << '\n';
  std::cout << '\n';
  const char* rule = "  -----------------------------------------------------------------------";
  std::cout << "    PT           X[m]          Y[m]          Z[m]      DX      DY      DZ"
            << '\n';
  if (spp.isVel)
    std::cout << "             VX[m/yr]      VY[m/yr]      VZ[m/yr]     DVX     DVY     DVZ"
              << '\n';
  std::cout << rule << '\n';
  // The rows composed in memory; the first value sets the fixed notation.
  if (spp.nA > 0) std::cout << std::fixed;
  FieldLine line(std::cout);
  for (long i = 0; i < spp.nA; ++i) {
    const bool partner = spp.ixABp(i) != -1;
    line.Text(spp.PTA(i), 7);
    PrintTransformedRow(line, r.PA2BT(i), r.dPxyzTr(i), partner);
    if (spp.isVel) {
      line.End();
      line.Text("       ");
      PrintTransformedRow(line, r.VA2BT(i), r.dVxyzTr(i), partner);
      line.End();
      // An empty line separates the two-line entries of neighbouring points; none follows the last
      // one.
      if (i + 1 < spp.nA) line.End();
    } else {
      line.End();
    }
    line.Flush(kTablePiece);
  }
  line.Flush();
  std::cout << rule << '\n';
  xyz pRMSx;
  // UseDPos still includes the stations that OutlierTest may reject later in the same run, so they
  // count in this RMS. The settings made below also serve the velocity RMS.
  CalculateRMS(r.dPxyzTr, spp.UseDPos, pRMSx);
  SetXyzPrint(8, 1, xyzns::MM);
  std::cout << "  DX,DY,DZ    UNITS: [mm]               RMS VALUE" << pRMSx << '\n';
  if (spp.isVel) {
    xyz vRMSx;
    CalculateRMS(r.dVxyzTr, spp.UseDPos, vRMSx);
    std::cout << "  DVX,DVY,DVZ UNITS: [mm/yr]            RMS VALUE" << vRMSx << '\n';
  }
  std::cout << '\n' << '\n' << '\n';
}

// The local and the comparison table, for neu or xyz differences: title, header, one row
// per A point with a same-named B point, the RMS of the reference stations and the note on
// their mark. The writer settings of the rows are set by the caller.
template <class V>
void PrintDiffTable(VelmorPP& spp, const char* title, const char* formula, const char* names,
                    const char* velNames, matrix<V>& dp, matrix<V>& dv)
{
  std::cout << title << '\n';
  // The title starts with a blank that is not underlined, hence the length less one. An empty
  // title would make that length wrap around.
  std::cout << " " << std::string(std::char_traits<char>::length(title) - 1, '-') << '\n';
  std::cout << formula << '\n';
  std::cout << '\n';
  PrintDiffHeader(names, spp.isVel, velNames);
  PrintDiffRule(spp.isVel);
  PrintDiffRows(spp, dp, dv);
  PrintDiffRule(spp.isVel);
  V rms;
  CalculateRMS(dp, spp.UseDPos, rms);
  std::cout << "    RMS  " << rms;
  if (spp.isVel) {
    // dv has no entries without velocities, so it may be read only under isVel, here as in
    // PrintDiffRows.
    CalculateRMS(dv, spp.UseDPos, rms);
    std::cout << "  " << rms;
  }
  std::cout << '\n';
  PrintReferenceNote();
}

void PrintLocal(VelmorPP& spp, CoordDiffResults& r)
{
  SetNeuPrint(10, 2, neuns::MM);
  PrintDiffTable(spp, " TRANSFORMED COORDINATES/VELOCITIES - LG SYSTEM:",
                 "  Transformation differences determined as: dX = TR[X(A)] - X(B)!",
                 "    PT          DN        DE        DH ", "        DVN       DVE       DVH",
                 r.dPneuTr, r.dVneuTr);
}

void PrintComparison(VelmorPP& spp, CoordDiffResults& r)
{
  SetXyzPrint(10, 2, xyzns::MM);
  PrintDiffTable(spp, " COORDINATE/VELOCITY COMPARISON (NO TRANSFORMATION):",
                 "  Differences determined as: dX = X(A) - X(B)!",
                 "    PT          DX        DY        DZ ", "        DVX       DVY       DVZ",
                 r.dPxyzDif, r.dVxyzDif);
}

// Position of a point moved to the reference epoch with its velocity.
xyz AtReferenceEpoch(VelmorPP& spp, matrix<xyz>& pos, matrix<xyz>& vel, matrix<double>& t, long k)
{
  // Works on a copy, so the input position stays at its own epoch. For TRef = 2010, t = 2005 and
  // VX = 0.02 m/yr, dt is 5 and X grows by 0.1 m. Without velocities there are no epochs and the
  // position is returned as read.
  xyz p = pos(k);
  if (spp.isVel) {
    const double dt = spp.TRef - t(k);
    p += dt * vel(k);
  }
  return p;
}

}  // namespace

void CalculateRMS(matrix<xyz>& dp, matrix<bool>& ifdp, xyz& rms)
{
  RmsOf(dp, ifdp, rms, [](const xyz& d) { return d.GetX(); },
        [](const xyz& d) { return d.GetY(); }, [](const xyz& d) { return d.GetZ(); });
}

void CalculateRMS(matrix<neu>& dp, matrix<bool>& ifdp, neu& rms)
{
  RmsOf(dp, ifdp, rms, [](const neu& d) { return d.GetN(); },
        [](const neu& d) { return d.GetE(); }, [](const neu& d) { return d.GetU(); });
}

// Forms all results for the A points first, then prints them from the one CoordDiffResults.
// OutlierTest has to follow the tables, since it changes UseDPos and ixAB, from which they take
// the RMS and the star.
void PrintCoordDiff(VelmorPP& spp)
{
  long double TX, TY, TZ, RX, RY, RZ, D;
  long double dTX = 0, dTY = 0, dTZ = 0, dRX = 0, dRY = 0, dRZ = 0, dD = 0;
  SetScalarParm(spp.X, TX, TY, TZ, RX, RY, RZ, D, 0);
  // X holds the rates in elements 7 to 13 only when velocities are adjusted; otherwise they stay
  // at zero.
  if (spp.isVel) SetScalarParm(spp.X, dTX, dTY, dTZ, dRX, dRY, dRZ, dD, 7);

  // The outlier test reads the local differences, so they are formed on ELL
  // also when no ellipsoid is named; only the report and the file show them
  // with an ellipsoid.
  const bool local = spp.isELL || spp.isMaxResDNEU || spp.isMaxResDvNEU;

  CoordDiffResults r;
  r.PA2BT.Resize(spp.nA);
  r.PA2BTflh.Resize(spp.nA);
  r.dPxyzTr.Resize(spp.nA);
  r.dPneuTr.Resize(spp.nA);
  r.dPxyzDif.Resize(spp.nA);
  if (spp.isVel) {
    r.VA2BT.Resize(spp.nA);
    r.dVxyzTr.Resize(spp.nA);
    r.VA2BTneu.Resize(spp.nA);
    r.dVneuTr.Resize(spp.nA);
    r.dVxyzDif.Resize(spp.nA);
  }

  for (long i = 0; i < spp.nA; ++i) {
    const long j = spp.ixABp(i);
    xyz pA = AtReferenceEpoch(spp, spp.PosA, spp.VelA, spp.TA, i);
    // The estimated rotations and scale are held multiplied by RotScale and ScScale, so dividing
    // restores radians and a plain ratio. The translations carry no factor.
    TransformPos(pA, TX, TY, TZ, RX / spp.RotScale, RY / spp.RotScale, RZ / spp.RotScale,
                 D / spp.ScScale, r.PA2BT(i));
    // The transformed point on ELL, once for its local differences and the result file.
    if (local || spp.isELL) r.PA2BTflh(i) = xyz2flh(r.PA2BT(i), spp.ELL);
    // For a point without a partner the difference entries are not filled; the table rows check
    // ixABp before reading them.
    if (j != -1) {
      xyz pB = AtReferenceEpoch(spp, spp.PosB, spp.VelB, spp.TB, j);
      r.dPxyzTr(i) = r.PA2BT(i) - pB;
      if (local) r.dPneuTr(i) = g2lg(r.dPxyzTr(i), r.PA2BTflh(i));
      // Both positions are already at the reference epoch, so this difference shows the two
      // systems without the motion between their epochs.
      r.dPxyzDif(i) = pA - pB;
    }
    if (spp.isVel) {
      xyz vA = spp.VelA(i);
      // pA is the untransformed position at the reference epoch, the same one TransformPos was
      // given.
      TransformVel(vA, pA, dTX, dTY, dTZ, dRX / spp.RotScale, dRY / spp.RotScale,
                   dRZ / spp.RotScale, dD / spp.ScScale, r.VA2BT(i));
      if (local) r.VA2BTneu(i) = g2lg(r.VA2BT(i), r.PA2BTflh(i));
      if (j != -1) {
        r.dVxyzTr(i) = r.VA2BT(i) - spp.VelB(j);
        if (local) r.dVneuTr(i) = g2lg(r.dVxyzTr(i), r.PA2BTflh(i));
        r.dVxyzDif(i) = vA - spp.VelB(j);
      }
    }
  }

  PrintTransformed(spp, r);
  if (spp.isELL) PrintLocal(spp, r);
  PrintComparison(spp, r);
  if (spp.isMaxResDNEU || spp.isMaxResDvNEU) OutlierTest(spp, r);
  if (spp.isTransPosFile) WriteTransPosFile(spp, r);
}

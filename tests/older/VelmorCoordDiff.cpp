// The outlier test and the RMS values of the Velmor++ point report, on hand-filled pairs
// with a zero transformation: one station sits on the equator at longitude 0, where north,
// east and up are exactly Z, Y and X, so differences of binary fractions of a millimetre
// meet their limits exactly.
#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <sstream>
#include <string>

#include "PrintCoordDiff.h"
#include "VelmorPP.h"

namespace {

struct Local {
  long double n, e, u;  // [m] or [m/yr]
};

// Three reference stations; the first one's B point is off by dp (position) and dv
// (velocity) in local north, east, up, the others agree with their A points.
void Load(VelmorPP& spp, bool vel, Local dp, Local dv)
{
  const int n = 3;
  const long double a = 6378137.0;
  const xyz pos[n] = {xyz(a, 0, 0), xyz(0, a, 0), xyz(0, 0, 6356752.0)};
  spp.isVel = vel;
  spp.isELL = true;
  spp.nA = spp.nB = spp.nAB = n;
  spp.TRef = 2020.0;
  spp.PTA.Resize(n, 1);
  spp.ixAB.Resize(n, 1, -1);
  spp.ixABp.Resize(n, 1, -1);
  spp.UseDPos.Resize(n, 1, true);
  for (auto* m : {&spp.PosA, &spp.PosB, &spp.VelA, &spp.VelB}) m->Resize(n, 1);
  spp.TA.Resize(n, 1, 2020.0);
  spp.TB.Resize(n, 1, 2020.0);
  for (int i = 0; i < n; ++i) {
    spp.PTA(i) = "P" + std::to_string(i + 1);
    spp.ixAB(i) = spp.ixABp(i) = i;
    spp.PosA(i) = spp.PosB(i) = pos[i];
  }
  // At (a, 0, 0): north is Z, east is Y, up is X.
  spp.PosB(0) = xyz(a - dp.u, -dp.e, -dp.n);
  spp.VelB(0) = xyz(-dv.u, -dv.e, -dv.n);
  spp.X.Resize(vel ? 14 : 7, 1, 0.0L);
  spp.NTrPar = vel ? 14 : 7;
  spp.isTransPosFile = false;
}

std::string Report(VelmorPP& spp)
{
  std::ostringstream out;
  std::streambuf* old = std::cout.rdbuf(out.rdbuf());
  PrintCoordDiff(spp);
  std::cout.rdbuf(old);
  return out.str();
}

}  // namespace

// Strict comparisons per component and per test: a difference equal to its limit passes,
// each component meets its own limit, and a switched-off test looks at nothing.
TEST(VelmorCoordDiff, OutlierLimitsPerComponent)
{
  const Local zero{0, 0, 0};
  const std::string noCrd(30, ' ');
  struct Case {
    const char* what;
    bool crd, vel;
    Local dp, dv;
    long double lim[6];  // DN, DE, DU [mm], DvN, DvE, DvU [mm/yr]
    int rejected;
    const char* row;  // the rejected station's row
  } cases[] = {
      {"up equal to its limit", true, false, {0, 0, 0.015625}, zero,
       {1, 1, 15.625, 1, 1, 1}, 0, nullptr},
      {"up above its limit", true, false, {0, 0, 0.015625}, zero,
       {1, 1, 15.624, 1, 1, 1}, 1, "     P1       0.0       0.0      15.6"},
      {"north meets the north limit", true, false, {0.0078125, 0, 0}, zero,
       {7.8, 100, 100, 1, 1, 1}, 1, "     P1       7.8       0.0       0.0"},
      {"east meets the east limit", true, false, {0, 0.00390625, 0}, zero,
       {100, 3.9, 100, 1, 1, 1}, 1, "     P1       0.0       3.9       0.0"},
      {"only the velocity test: coordinates ignored", false, true, {0.1, 0.1, 0.1}, zero,
       {1, 1, 1, 1, 1, 1}, 0, nullptr},
      {"velocity east equal to its limit", false, true, zero, {0, 0.001953125, 0},
       {1, 1, 1, 100, 1.953125, 100}, 0, nullptr},
      {"velocity east above its limit", false, true, zero, {0, 0.001953125, 0},
       {1, 1, 1, 100, 1.95, 100}, 1, "     P1"},
      {"velocity up meets the up rate limit", false, true, zero, {0, 0, 0.00390625},
       {1, 1, 1, 100, 100, 3.9}, 1, "     P1"},
      {"only the coordinate test: velocities ignored", true, false, zero, {0.1, 0.1, 0.1},
       {1, 1, 1, 1, 1, 1}, 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    VelmorPP spp;
    Load(spp, true, c.dp, c.dv);
    spp.isMaxResDNEU = c.crd;
    spp.isMaxResDvNEU = c.vel;
    spp.maxDN = c.lim[0], spp.maxDE = c.lim[1], spp.maxDU = c.lim[2];
    spp.maxDvN = c.lim[3], spp.maxDvE = c.lim[4], spp.maxDvU = c.lim[5];
    const std::string out = Report(spp);
    EXPECT_NE(out.find(" Number of rejected stations: " + std::string(7, ' ') +
                       std::to_string(c.rejected) + "\n"),
              std::string::npos)
        << out;
    EXPECT_EQ(spp.NRejectStat, c.rejected);
    EXPECT_EQ(spp.RepeatAdj, c.rejected > 0);
    EXPECT_EQ(spp.UseDPos(0), c.rejected == 0);
    EXPECT_EQ(spp.ixAB(0), c.rejected == 0 ? 0 : -1);
    EXPECT_EQ(spp.ixABp(0), 0);  // the station keeps its rows in later reports
    if (c.rejected == 0) {
      EXPECT_EQ(out.find("    PT        DN        DE        DH "), std::string::npos);
      continue;
    }
    // Two stations left, with velocities: 12 + 12 observations, 6 + 6 position unknowns.
    EXPECT_EQ(spp.NObsCrd, 12);
    EXPECT_EQ(spp.NObsVel, 12);
    EXPECT_EQ(spp.NObs, 24);
    EXPECT_EQ(spp.NPosParCrd, 6);
    EXPECT_EQ(spp.NPosParVel, 6);
    EXPECT_EQ(spp.NPosPar, 12);
    EXPECT_EQ(spp.NRed, 24 - 14 - 12);
    std::string row = c.row;
    if (c.crd)
      row += noCrd + "\n";  // no velocity failure: 30 blanks
    else
      row += noCrd;  // no coordinate failure: 30 blanks, then the rates
    EXPECT_NE(out.find("\n" + row), std::string::npos) << out;
  }
}

// Without velocities the velocity test has nothing to look at, and the recounted
// observations and unknowns hold coordinates only.
TEST(VelmorCoordDiff, VelocityTestWithoutVelocities)
{
  VelmorPP spp;
  Load(spp, false, {0, 0, 0.015625}, {0, 0, 0});
  spp.isMaxResDNEU = true;
  spp.isMaxResDvNEU = true;
  spp.maxDN = spp.maxDE = spp.maxDvN = spp.maxDvE = spp.maxDvU = 0;
  spp.maxDU = 15.0;
  const std::string out = Report(spp);
  EXPECT_EQ(spp.NRejectStat, 1);
  EXPECT_EQ(spp.NObs, 12);
  EXPECT_EQ(spp.NObsVel, 0);
  EXPECT_EQ(spp.NPosPar, 6);
  EXPECT_EQ(spp.NPosParVel, 0);
  EXPECT_EQ(spp.NRed, 12 - 7 - 6);
  EXPECT_NE(out.find("\n     P1       0.0       0.0      15.6" + std::string(30, ' ') + "\n"),
            std::string::npos)
      << out;
}

// RMS over the entries in use, with n - 1 in the denominator, and zero for two or fewer.
TEST(VelmorCoordDiff, RmsNeedsThreeEntries)
{
  struct Case {
    bool use[4];
    long double expect[3];
  } cases[] = {
      {{true, true, false, false}, {0, 0, 0}},
      {{true, false, false, false}, {0, 0, 0}},
      {{false, false, false, false}, {0, 0, 0}},
      // (1, -2, 3), (1, 2, -3), (-1, 2, 3): sums 3, 12, 27 over n - 1 = 2
      {{true, true, true, false}, {std::sqrt(1.5L), std::sqrt(6.0L), std::sqrt(13.5L)}},
  };
  for (const Case& c : cases) {
    matrix<xyz> dp(4, 1);
    matrix<neu> dn(4, 1);
    matrix<bool> use(4, 1);
    const long double v[4][3] = {{1, -2, 3}, {1, 2, -3}, {-1, 2, 3}, {1e6, 1e6, 1e6}};
    for (int i = 0; i < 4; ++i) {
      dp(i) = xyz(v[i][0], v[i][1], v[i][2]);
      dn(i) = neu(v[i][0], v[i][1], v[i][2]);
      use(i) = c.use[i];
    }
    xyz rx(9, 9, 9);
    neu rn(9, 9, 9);
    CalculateRMS(dp, use, rx);
    CalculateRMS(dn, use, rn);
    EXPECT_DOUBLE_EQ(static_cast<double>(rx.GetX()), static_cast<double>(c.expect[0]));
    EXPECT_DOUBLE_EQ(static_cast<double>(rx.GetY()), static_cast<double>(c.expect[1]));
    EXPECT_DOUBLE_EQ(static_cast<double>(rx.GetZ()), static_cast<double>(c.expect[2]));
    EXPECT_DOUBLE_EQ(static_cast<double>(rn.GetN()), static_cast<double>(c.expect[0]));
    EXPECT_DOUBLE_EQ(static_cast<double>(rn.GetE()), static_cast<double>(c.expect[1]));
    EXPECT_DOUBLE_EQ(static_cast<double>(rn.GetU()), static_cast<double>(c.expect[2]));
  }
}

// The adjustment and parameter report of Velmor++: estimates and deviations against an
// independent numpy adjustment of synthetic pairs, the report layout, and the fatal paths.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "EstimateParameters.h"
#include "PrintParameters.h"
#include "TestSupport.h"
#include "VelmorPP.h"
#include "matrix/inv.h"
#include "matrix/lur.h"
#include "matrix/tr.h"

namespace {

using testsupport::RunInChild;

// One station in both systems: positions pA, pB in metres, velocities vA, vB in metres per year,
// each with its sigmas, and the epochs tA, tB in decimal years. Without velocities WritePairs
// leaves the second line and the epochs out.
struct Pair {
  double pA[3], sA[3], pB[3], sB[3];
  double vA[3], svA[3], vB[3], svB[3];
  double tA, tB;
};

// Fills the main object as the input phase leaves it: points, pairing by index, s0,
// centroid and counts.  sel holds the 14 flags in the order of the unknowns.
void Load(VelmorPP& spp, const std::vector<Pair>& pairs, bool vel, const bool sel[14])
{
  const auto n = static_cast<std::int32_t>(pairs.size());
  spp.isVel = vel;
  spp.nA = spp.nB = n;
  spp.PTA.Resize(n, 1);
  spp.PTB.Resize(n, 1);
  // The index vectors start at -1, the mark of a point without partner; the loop below then pairs
  // point i of A with point i of B.
  spp.ixAB.Resize(n, 1, -1);
  spp.ixABp.Resize(n, 1, -1);
  spp.UseDPos.Resize(n, 1, false);
  for (auto* m : {&spp.PosA, &spp.SPosA, &spp.PosB, &spp.SPosB, &spp.VelA, &spp.SVelA,
                  &spp.VelB, &spp.SVelB})
    m->Resize(n, 1);
  spp.TA.Resize(n, 1, 0);
  spp.TB.Resize(n, 1, 0);
  long double S = 0, cx = 0, cy = 0, cz = 0;
  for (std::int32_t i = 0; i < n; ++i) {
    const Pair& p = pairs[i];
    spp.PTA(i) = spp.PTB(i) = "P" + std::to_string(i + 1);
    spp.PosA(i) = xyz(p.pA[0], p.pA[1], p.pA[2]);
    spp.SPosA(i) = xyz(p.sA[0], p.sA[1], p.sA[2]);
    spp.PosB(i) = xyz(p.pB[0], p.pB[1], p.pB[2]);
    spp.SPosB(i) = xyz(p.sB[0], p.sB[1], p.sB[2]);
    spp.VelA(i) = xyz(p.vA[0], p.vA[1], p.vA[2]);
    spp.SVelA(i) = xyz(p.svA[0], p.svA[1], p.svA[2]);
    spp.VelB(i) = xyz(p.vB[0], p.vB[1], p.vB[2]);
    spp.SVelB(i) = xyz(p.svB[0], p.svB[1], p.svB[2]);
    spp.TA(i) = p.tA;
    spp.TB(i) = p.tB;
    spp.ixAB(i) = spp.ixABp(i) = i;
    spp.UseDPos(i) = true;
    // Only the position sigmas enter s0, their plain mean over six values per pair; the velocity
    // sigmas are left out. With all sigmas 0.003 this gives s0 = 0.003 m, which the report shows
    // as an a-priori variance of 9.0 mm^2.
    for (int k = 0; k < 3; ++k) S += p.sA[k] + p.sB[k];
    cx += p.pA[0];
    cy += p.pA[1];
    cz += p.pA[2];
  }
  spp.nAB = n;
  spp.s0 = static_cast<double>(S / (6 * n));
  // The centroid is the unweighted mean of the A positions at their own epochs. The division needs
  // at least one pair.
  spp.PosCentr = xyz(cx / n, cy / n, cz / n);
  // The order of these pointers fixes what each place of sel means: three translations, three
  // rotations and the scale, then their rates in the same order.
  bool* flags[14] = {&spp.iTX,  &spp.iTY,  &spp.iTZ,  &spp.iRX,  &spp.iRY,  &spp.iRZ,  &spp.iD,
                     &spp.idTX, &spp.idTY, &spp.idTZ, &spp.idRX, &spp.idRY, &spp.idRZ, &spp.idD};
  spp.NTrParCrd = spp.NTrParVel = 0;
  // Rate flags are cleared without velocities whatever sel asks for, so NTrParVel stays 0 then.
  // The conditional yields the counter itself, which is why it can be incremented.
  for (int k = 0; k < 14; ++k) {
    *flags[k] = sel[k] && (k < 7 || vel);
    if (*flags[k]) ++(k < 7 ? spp.NTrParCrd : spp.NTrParVel);
  }
  const int v = vel ? 1 : 0;
  // Each pair brings six coordinate observations and three position unknowns, and the same again
  // with velocities. Three pairs with velocities and 11 parameters give 36 - 11 - 18 = 7 for NRed.
  spp.NObsCrd = 6 * n;
  spp.NObsVel = 6 * n * v;
  spp.NObs = spp.NObsCrd + spp.NObsVel;
  spp.NTrPar = spp.NTrParCrd + spp.NTrParVel;
  spp.NPosParCrd = 3 * n;
  spp.NPosParVel = 3 * n * v;
  spp.NPosPar = spp.NPosParCrd + spp.NPosParVel;
  spp.NRed = spp.NObs - spp.NTrPar - spp.NPosPar;
}

// Deterministic noise in [-1, 1).
double Noise(std::uint32_t& state)
{
  // The unsigned product wraps modulo 2^32, which is well defined and gives the same sequence on
  // each platform. The state is the caller's, so the order of the calls decides which value gets
  // which number.
  state = state * 1664525u + 1013904223u;
  // The upper 24 bits divided by 2^23 lie in [0, 2), so the result reaches -1 but stays below 1.
  return (state >> 8) / double(1u << 23) - 1.0;
}

// Pairs of a European-sized network: B made from A with the parameters truth (units of
// the unknowns) by the linearised model, plus millimetre noise.  With atRef every epoch is
// the reference epoch 2020.
std::vector<Pair> MakePairs(int n, bool vel, const double truth[14], std::uint32_t seed,
                            bool atRef = false)
{
  // Arc seconds per radian, about 206265; the rotations of truth are given in arc seconds.
  const double rho = 180.0 * 3600.0 / 3.141592653589793;
  const double base[3] = {4194000.0, 1162000.0, 4647000.0};
  std::vector<Pair> pairs(n);
  std::uint32_t st = seed;
  for (int i = 0; i < n; ++i) {
    Pair& p = pairs[i];
    for (int k = 0; k < 3; ++k) {
      p.pA[k] = base[k] + 300000.0 * Noise(st);
      // Noise is mapped to [0, 1) first, so position sigmas lie between 2 and 5 mm and velocity
      // sigmas between 0.5 and 1.5 mm/yr. None can become 0, which would make the weights
      // singular.
      p.sA[k] = 0.002 + 0.003 * (0.5 + 0.5 * Noise(st));
      p.sB[k] = 0.002 + 0.003 * (0.5 + 0.5 * Noise(st));
      p.vA[k] = 0.02 * Noise(st);
      p.svA[k] = 0.0005 + 0.001 * (0.5 + 0.5 * Noise(st));
      p.svB[k] = 0.0005 + 0.001 * (0.5 + 0.5 * Noise(st));
    }
    p.tA = 2020.0 + 4.0 * Noise(st);
    p.tB = 2020.0 + 4.0 * Noise(st);
    // The epochs are drawn first and overwritten afterwards, so atRef does not shift the random
    // sequence for the values that follow.
    if (atRef) p.tA = p.tB = 2020.0;
    // Gives the change of the coordinates, not the new coordinates: translation, scale in ppm and
    // small rotations taken as linear. A scale of 0.0105 ppm on X = 4194000 m adds about 0.044 m
    // to out[0].
    auto apply = [&](const double* x, const double* pa, double* out) {
      const double r[3] = {x[3] / rho, x[4] / rho, x[5] / rho}, d = x[6] / 1e6;
      out[0] = x[0] + d * pa[0] - r[2] * pa[1] + r[1] * pa[2];
      out[1] = x[1] + d * pa[1] + r[2] * pa[0] - r[0] * pa[2];
      out[2] = x[2] + d * pa[2] - r[1] * pa[0] + r[0] * pa[1];
    };
    double pA0[3], dp[3], dv[3];
    // Positions at the reference epoch, where the model holds.
    for (int k = 0; k < 3; ++k) pA0[k] = p.pA[k] + (vel ? (2020.0 - p.tA) * p.vA[k] : 0.0);
    apply(truth, pA0, dp);
    // The rates start at index 7 of truth and follow the same model, so the same function yields
    // the velocity difference from the same reference positions.
    apply(truth + 7, pA0, dv);
    for (int k = 0; k < 3; ++k) {
      // The velocity of B must be set before its position, because the step back from 2020 to tB
      // below uses it with its noise included. Reducing pB to 2020 with the stored vB thus returns
      // pB0. The noise stays within half a sigma.
      p.vB[k] = p.vA[k] + (vel ? dv[k] : 0.0) + 0.5 * p.svB[k] * Noise(st);
      const double pB0 = pA0[k] + dp[k] + 0.5 * p.sB[k] * Noise(st);
      p.pB[k] = pB0 - (vel ? (2020.0 - p.tB) * p.vB[k] : 0.0);
    }
  }
  return pairs;
}

// Writes the input of the numpy script: a line with the velocity flag and the reference epoch, a
// line with the 14 flags, then one line per pair.
std::string WritePairs(const std::vector<Pair>& pairs, bool vel, const bool sel[14])
{
  std::ostringstream s;
  // Seventeen significant digits bring a double back unchanged, so both adjustments start from the
  // same numbers.
  s.precision(17);
  s << (vel ? 1 : 0) << " 2020\n";
  for (int k = 0; k < 14; ++k) s << (sel[k] ? 1 : 0) << ' ';
  s << '\n';
  for (const Pair& p : pairs) {
    for (const double* a : {p.pA, p.sA, p.pB, p.sB}) s << a[0] << ' ' << a[1] << ' ' << a[2] << ' ';
    if (vel) {
      for (const double* a : {p.vA, p.svA, p.vB, p.svB})
        s << a[0] << ' ' << a[1] << ' ' << a[2] << ' ';
      s << p.tA << ' ' << p.tB;
    }
    s << '\n';
  }
  return s.str();
}

// Lines of text starting with the given label after the line holding `section`.
std::vector<std::string> RowsAfter(const std::string& text, const std::string& section,
                                   const std::string& label)
{
  std::vector<std::string> rows;
  // The section must occur in the text: substr throws std::out_of_range when find returns npos.
  std::istringstream in(text.substr(text.find(section)));
  std::string line;
  while (std::getline(in, line)) {
    // A table has one rule under its heading and one after its rows. Stopping only once a row was
    // found steps over the first and ends at the second, so the equal label in the later table of
    // reduced translations is not collected too.
    if (line.rfind("  ----", 0) == 0 && !rows.empty()) break;
    if (line.rfind(label, 0) == 0) rows.push_back(line);
  }
  return rows;
}

// The number in a fixed field of a row, with the number of decimals it shows.
double Field(const std::string& row, size_t pos, size_t width, int* decimals)
{
  // The field has to end at the last digit, since the characters after the point are counted as
  // decimals. The field "     0.00000" of width 12 has its point at index 6 and gives 12 - 6 - 1 =
  // 5.
  const std::string f = row.substr(pos, width);
  const size_t dot = f.find('.');
  *decimals = static_cast<int>(f.size() - dot - 1);
  return std::stod(f);
}

void ExpectShown(const std::string& row, size_t pos, size_t width, double exact,
                 const std::string& what)
{
  int dec = 0;
  const double shown = Field(row, pos, width, &dec);
  // The shown value may differ by half a unit of its last decimal, 0.05 for one decimal. The small
  // factor and addend let a value through that lies on the rounding limit.
  EXPECT_LE(std::fabs(shown - exact), 0.5 * std::pow(10.0, -dec) * 1.0001 + 1e-12)
      << what << ": shown " << row.substr(pos, width) << ", numpy " << exact << "\n" << row;
}

struct NumpyCase {
  const char* name;
  bool vel;
  int n;
  bool sel[14];
  bool atRef = false;  // every epoch equals the reference epoch: no epoch terms
};

}  // namespace

// Parameters, deviations and reduced translations as the report shows them, against the
// numpy adjustment to the shown decimals.
TEST(VelmorAdjustment, ParametersAndDeviationsAgreeWithNumpy)
{
  const std::string py = testsupport::PythonCommand();
  if (py.empty()) {
    // FAIL returns from the test, so the skip below is reached only where the tools are optional.
    if (testsupport::ToolsRequired()) FAIL() << "python with numpy is not installed";
    GTEST_SKIP() << "python with numpy is not installed; cross-check skipped";
  }
  const double truth[14] = {0.12,  -0.045, 0.21,  0.0021, -0.0013, 0.0017, 0.0105,
                            0.0012, -0.0008, 0.0015, 0.00011, -0.00007, 0.00009, 0.0006};
  const NumpyCase cases[] = {
      {"7 parameters", false, 9, {1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0}},
      {"14 parameters", true, 8, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
      {"rotations fixed, scale rate fixed", true, 6, {1, 1, 1, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 0}},
      {"translations fixed", false, 5, {0, 0, 0, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0}},
      {"epochs at the reference epoch", true, 5, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, true},
  };
  int seed = 7;
  for (const NumpyCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The seed grows with each case, so the cases get different data. The file name below uses the
    // value after the increment: the first case has seed 7 and the file pairs_8.txt.
    const std::vector<Pair> pairs = MakePairs(c.n, c.vel, truth, static_cast<std::uint32_t>(seed++), c.atRef);
    const std::string dir = testsupport::ScratchDir();
    const std::string data = dir + "/pairs_" + std::to_string(seed) + ".txt";
    testsupport::WriteFile(data, WritePairs(pairs, c.vel, c.sel));
    const auto np = testsupport::RunCommand(
        py + " " + testsupport::TestData("older/velmor_adjustment.py") + " " + data);
    ASSERT_EQ(np.code, 0) << np.err;
    // Keys are tag and index: P0 to P13 for the parameters, C0 to C2 for the reduced translations,
    // C3 to C5 for their rates. Each holds a value and its deviation. Reading a key that was not
    // filled gives zeros.
    std::map<std::string, std::pair<double, double>> ref;
    double s0I = 0;
    {
      std::istringstream in(np.out);
      std::string tag;
      while (in >> tag) {
        // The S line carries a single number without index, so it must be taken before the general
        // form of index, value and deviation.
        if (tag == "S") {
          in >> s0I;
          continue;
        }
        int k;
        double v, s;
        in >> k >> v >> s;
        ref[tag + std::to_string(k)] = {v, s};
      }
    }

    const auto run = RunInChild([&] {
      VelmorPP spp;
      Load(spp, pairs, c.vel, c.sel);
      spp.MaxIter = 10;
      EstimateParameters(spp);
      PrintParameters(spp);
      ReduceToCentre(spp);
    });
    ASSERT_EQ(run.code, 0) << run.out << run.err;

    // A-posteriori variance [mm^2] from its report line.
    const size_t apost = run.out.find(" Reference variance a-posteriori: ");
    ASSERT_NE(apost, std::string::npos);
    // The label with its blank is 34 characters long and the number ends at column 46. The factor
    // 1e6 turns m^2 into mm^2.
    ExpectShown(run.out.substr(apost, 46), 34, 12, 1e6 * s0I, "a-posteriori variance");

    const char* labels[7] = {"  TX: ", "  TY: ", "  TZ: ", "  RX: ", "  RY: ", "  RZ: ", "   D: "};
    for (int k = 0; k < 7; ++k) {
      // A rate counts as estimated only with velocities, the same masking as in Load.
      const bool est = c.sel[k], estRate = c.vel && c.sel[7 + k];
      const auto rows = RowsAfter(run.out, " ESTIMATED TRANSFORMATION PARAMETERS:", labels[k]);
      if (!est && !estRate) {
        EXPECT_TRUE(rows.empty()) << labels[k];
        continue;
      }
      ASSERT_EQ(rows.size(), 1u) << labels[k];
      const std::string& row = rows[0];
      // A row is a label of 6 characters, a value part of 32 and, with velocities, a rate part of
      // 36: 38 or 74 in all. The fixed columns read below rest on this length.
      ASSERT_EQ(row.size(), 6u + 32 + (c.vel ? 36 : 0)) << row;
      if (est) {
        ExpectShown(row, 6, 12, ref["P" + std::to_string(k)].first, labels[k]);
        ExpectShown(row, 28, 6, ref["P" + std::to_string(k)].second, labels[k]);
      } else {
        // With only the rate estimated, the value part is blank, which keeps the rate in its
        // columns.
        EXPECT_EQ(row.substr(6, 32), std::string(32, ' '));
      }
      if (estRate) {
        ExpectShown(row, 38, 10, ref["P" + std::to_string(7 + k)].first, labels[k]);
        ExpectShown(row, 61, 6, ref["P" + std::to_string(7 + k)].second, labels[k]);
      }
      // The reduced table holds translations only, so rotations and scale end here.
      if (k >= 3) continue;
      const auto crow = RowsAfter(run.out, "REDUCED TO GEODETIC NET CENTRE", labels[k]);
      ASSERT_EQ(crow.size(), 1u) << labels[k];
      if (est) {
        ExpectShown(crow[0], 6, 12, ref["C" + std::to_string(k)].first, "centre");
        ExpectShown(crow[0], 28, 6, ref["C" + std::to_string(k)].second, "centre");
      }
      if (estRate) {
        ExpectShown(crow[0], 38, 10, ref["C" + std::to_string(3 + k)].first, "centre rate");
        ExpectShown(crow[0], 61, 6, ref["C" + std::to_string(3 + k)].second, "centre rate");
      }
    }
    if (!(c.sel[0] || c.sel[1] || c.sel[2])) {
      EXPECT_EQ(run.out.find("REDUCED TO GEODETIC NET CENTRE"), std::string::npos);
    }
  }
}

namespace {

// Three pairs whose B points equal their A points (positions and velocities): every
// estimate and deviation is 0 after one iteration.
std::vector<Pair> IdenticalPairs()
{
  // The three points do not lie on one line, so all seven parameters can be determined from them.
  std::vector<Pair> pairs(3);
  const double pos[3][3] = {{4194000.0, 1162000.0, 4647000.0},
                            {4000000.0, 1500000.0, 4800000.0},
                            {4300000.0, 900000.0, 4600000.0}};
  for (int i = 0; i < 3; ++i) {
    Pair& p = pairs[i];
    for (int k = 0; k < 3; ++k) {
      p.pA[k] = p.pB[k] = pos[i][k];
      p.sA[k] = p.sB[k] = 0.003;
      p.vA[k] = p.vB[k] = 0.01 * (k + 1);
      p.svA[k] = p.svB[k] = 0.001;
    }
    // Equal epochs and equal velocities keep A and B identical when they are reduced to another
    // epoch, so the differences stay 0.
    p.tA = p.tB = 2015.5;
  }
  return pairs;
}

const std::string kRule90(90, '=');

}  // namespace

// The whole report of an adjustment with velocities in which the rotations are fixed and
// their rates estimated: counts with their multipliers, the variance lines, rows of 32
// blanks before the rate part, and the reduced translations.
TEST(VelmorAdjustment, ReportLayoutWithVelocities)
{
  // Four coordinate parameters and seven rates. With 18 position unknowns they make the 29
  // unknowns of the expected text, and 36 observations leave a redundancy of 7.
  const bool sel[14] = {1, 1, 1, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1};
  const auto run = RunInChild([&] {
    VelmorPP spp;
    Load(spp, IdenticalPairs(), true, sel);
    EstimateParameters(spp);
    PrintParameters(spp);
    ReduceToCentre(spp);
  });
  const std::string head = "  PAR        VALUE           STDEV          RATE              STDEV\n";
  const std::string rule =
      "  ------------------------------------------------------------------------\n";
  const std::string tr =
      "     0.00000   m  +-     0.0  mm   0.00000   m/yr  +-     0.0  mm/yr\n";
  const std::string rot = std::string(32, ' ') + "   0.00000  as/yr  +-     0.0 mas/yr\n";
  // The first correction is already 0, hence one iteration and a final threshold of 0.0e+00. The
  // global test is the a-posteriori over the a-priori variance, here 0 / 9.
  const std::string expected =
      "\n" + kRule90 + "\n PROCESSING RESULTS (TRANSFORMATION PARAMETERS)\n" + kRule90 + "\n\n" +
      " Number of all points      :          3\n"
      " Number of removed points  :          0\n"
      " Number of used points     :          3\n"
      "\n"
      " Number of all observations:         36  [     3 x 12]\n"
      "  # coordinate observations:         18  [     3 x 6]\n"
      "  #   velocity observations:         18  [     3 x 6]\n"
      "\n"
      " Number of all unknowns    :         29\n"
      " Number positional unknowns:         18  [     3 x 6]\n"
      "  # coordinate unknowns    :          9  [     3 x 3]\n"
      "  #   velocity unknowns    :          9  [     3 x 3]\n"
      " Number transf. parameters :         11\n"
      "  # coordinate trans. pars.:          4\n"
      "  #   velocity trans. pars.:          7\n"
      "\n"
      " Redundancy number         :          7\n"
      "\n"
      " Number of iterations      :          1\n"
      " Final iteration threshold :    0.0e+00\n"
      "\n"
      " Reference variance a-priori    :          9.0   [SQRT:        3.0 mm]\n"
      " Reference variance a-posteriori:          0.0   [SQRT:        0.0 mm]\n"
      " Global test                    :          0.0   [SQRT:        0.0]\n"
      "\n"
      " ESTIMATED TRANSFORMATION PARAMETERS:\n"
      " ------------------------------------\n"
      "\n" +
      head + rule + "  TX: " + tr + "  TY: " + tr + "  TZ: " + tr + "  RX: " + rot +
      "  RY: " + rot + "  RZ: " + rot +
      "   D:      0.00000 ppm  +-     0.0 ppb   0.00000 ppm/yr  +-     0.0 ppb/yr\n" + rule +
      "\n\n"
      " ESTIMATED TRANSLATION PARAMETERS - REDUCED TO GEODETIC NET CENTRE:\n"
      " ------------------------------------------------------------------\n"
      "\n" +
      head + rule + "  TX: " + tr + "  TY: " + tr + "  TZ: " + tr + rule + "\n\n";
  EXPECT_EQ(run.out, expected);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.code, 0);
}

// Without velocities: no rate columns, the multipliers 6, 6, 0 and 3, 3, 0; a row only for
// what is estimated; no table and no reduction without parameters, and no reduction when
// no translation is estimated.
TEST(VelmorAdjustment, ReportLayoutWithoutVelocities)
{
  struct Case {
    bool sel[14];
    bool table, centre;
  };
  const Case cases[] = {
      {{1, 1, 1, 0, 0, 0, 0}, true, true},
      {{0, 0, 0, 0, 0, 0, 1}, true, false},
      {{0, 0, 0, 0, 0, 0, 0}, false, false},
  };
  for (const Case& c : cases) {
    const auto run = RunInChild([&] {
      VelmorPP spp;
      Load(spp, IdenticalPairs(), false, c.sel);
      EstimateParameters(spp);
      PrintParameters(spp);
      // The stream state exists only in the child, so a marker in its output carries the result to
      // the check below.
      if ((std::cout.flags() & std::ios::floatfield) != std::ios::fixed) std::cout << "NOT FIXED";
      ReduceToCentre(spp);
    });
    ASSERT_EQ(run.code, 0) << run.err;
    const std::string& o = run.out;
    EXPECT_EQ(o.find("NOT FIXED"), std::string::npos) << "standard output is left in fixed notation";
    EXPECT_NE(o.find(" Number of all observations:         18  [     3 x 6]\n"
                     "  # coordinate observations:         18  [     3 x 6]\n"
                     "  #   velocity observations:          0  [     3 x 0]\n"),
              std::string::npos)
        << o;
    EXPECT_NE(o.find(" Number positional unknowns:          9  [     3 x 3]\n"
                     "  # coordinate unknowns    :          9  [     3 x 3]\n"
                     "  #   velocity unknowns    :          0  [     3 x 0]\n"),
              std::string::npos)
        << o;
    const std::string table = "  PAR        VALUE           STDEV    \n"
                              "  ------------------------------------\n";
    EXPECT_EQ(o.find(" ESTIMATED TRANSFORMATION PARAMETERS:") != std::string::npos, c.table);
    EXPECT_EQ(o.find(table) != std::string::npos, c.table) << o;
    EXPECT_EQ(o.find("REDUCED TO GEODETIC NET CENTRE") != std::string::npos, c.centre) << o;
    if (c.table) {
      EXPECT_EQ(o.find("  RX: "), std::string::npos);
      EXPECT_EQ(o.find("  TX: ") != std::string::npos, c.sel[0]);
      EXPECT_EQ(o.find("   D:      0.00000 ppm  +-     0.0 ppb\n") != std::string::npos, c.sel[6]);
    } else {
      // Without parameters the report has to end right after the global test, with no table or
      // heading behind it.
      const std::string last = " Global test                    :          0.0   [SQRT:        0.0]\n\n";
      EXPECT_EQ(o.substr(o.size() - last.size()), last);
    }
  }
}

// The translations alone are the Pe-weighted mean of pB - pA, reached in the first
// iteration; the second gives no correction, the others stay 0 and their cofactors are the
// unit ones.  With MaxIter 1 exactly one iteration is done.
TEST(VelmorAdjustment, TranslationsOnlyAndIterationLimit)
{
  std::vector<Pair> pairs = IdenticalPairs();
  const double shift[3][3] = {{0.01, -0.02, 0.03}, {0.012, -0.018, 0.027}, {0.008, -0.025, 0.033}};
  // Unequal sigmas make the weighted mean differ from the plain one. The weights relate as 1/4 to
  // 1/16 to 1/9, so X becomes about 0.00977 m where the plain mean is 0.01 m.
  const double sig[3] = {0.002, 0.004, 0.003};
  for (int i = 0; i < 3; ++i)
    for (int k = 0; k < 3; ++k) {
      pairs[i].pB[k] += shift[i][k];
      pairs[i].sA[k] = pairs[i].sB[k] = sig[i];
    }
  const bool sel[14] = {1, 1, 1, 0, 0, 0, 0};
  // The limit 3 lets the threshold end the loop; 1, 0 and -2 all have to give one iteration.
  for (int maxIter : {3, 1, 0, -2}) {
    const auto run = RunInChild([&] {
      VelmorPP spp;
      Load(spp, pairs, false, sel);
      spp.MaxIter = maxIter;
      if (maxIter <= 1) spp.IterThres = 0;  // never reached
      EstimateParameters(spp);
      // Twelve decimals resolve 1e-12, finer than the 1e-10 allowed for the translations below.
      // The reading further down follows the order of this output.
      std::cout.precision(12);
      std::cout << spp.IterDone << ' ' << std::scientific << spp.IterThresFin << std::fixed;
      for (long k = 0; k < 7; ++k) std::cout << ' ' << static_cast<double>(spp.X(k));
      for (long k = 3; k < 7; ++k)
        for (long j = 0; j < 7; ++j) std::cout << ' ' << static_cast<double>(spp.QXX(k, j));
    });
    ASSERT_EQ(run.code, 0) << run.err;
    std::istringstream in(run.out);
    int iter;
    double fin, x[7];
    in >> iter >> fin;
    for (double& v : x) in >> v;
    // Weights 2 / sigma^2 per pair (A and B sigma alike).
    double wsum = 0, mean[3] = {0, 0, 0};
    // A factor common to all pairs cancels in the mean, so 1 / sigma^2 is enough here.
    for (int i = 0; i < 3; ++i) wsum += 1 / (sig[i] * sig[i]);
    for (int k = 0; k < 3; ++k) {
      // The difference is taken from the stored coordinates and not from shift: near 4e6 m a
      // double has steps of about 5e-10 m, more than the tolerance of 1e-10.
      for (int i = 0; i < 3; ++i)
        mean[k] += (pairs[i].pB[k] - pairs[i].pA[k]) / (sig[i] * sig[i]);
      mean[k] /= wsum;
      EXPECT_NEAR(x[k], mean[k], 1e-10) << k;
    }
    // Exact comparison is right here, because a fixed parameter gets no correction at all and is
    // not just close to 0.
    for (int k = 3; k < 7; ++k) EXPECT_EQ(x[k], 0.0);
    for (int k = 3; k < 7; ++k)
      for (int j = 0; j < 7; ++j) {
        double q;
        in >> q;
        EXPECT_EQ(q, k == j ? 1.0 : 0.0) << k << "," << j;
      }
    if (maxIter <= 1) {
      // At least one iteration, whatever MaxIter and IterThres are.
      EXPECT_EQ(iter, 1) << maxIter;
      // IterThresFin is the length of the last correction vector. Starting from 0, the first
      // correction is the whole translation, so its length is that of the mean.
      EXPECT_NEAR(fin, std::sqrt(mean[0] * mean[0] + mean[1] * mean[1] + mean[2] * mean[2]),
                  1e-12);
    } else {
      EXPECT_EQ(iter, 2);
      EXPECT_LT(fin, 1e-12);
    }
  }
  // With rotations and scale fixed the translations reduced to the centre are the
  // translations themselves, deviations included.
  const auto run = RunInChild([&] {
    VelmorPP spp;
    Load(spp, pairs, false, sel);
    EstimateParameters(spp);
    PrintParameters(spp);
    ReduceToCentre(spp);
  });
  ASSERT_EQ(run.code, 0) << run.err;
  for (const char* label : {"  TX: ", "  TY: ", "  TZ: "}) {
    const auto rows = RowsAfter(run.out, " ESTIMATED TRANSFORMATION PARAMETERS:", label);
    const auto crow = RowsAfter(run.out, "REDUCED TO GEODETIC NET CENTRE", label);
    ASSERT_EQ(rows.size(), 1u) << run.out;
    ASSERT_EQ(crow.size(), 1u) << run.out;
    // Whole rows are compared, so value, deviation and units must agree as text. The check after
    // it makes sure that the deviations are not merely two zeros.
    EXPECT_EQ(crow[0], rows[0]);
    EXPECT_NE(rows[0].substr(28, 6), "   0.0") << rows[0];
  }
}

namespace {

// What the adjustment gives: estimates, their cofactors, vTPv and the iterations.
struct Adjusted {
  matrix<long double> X, Qxx;
  long double vTPv = 0, dcorr = 0;
  int iter = 0;
};

// The adjustment in the general matrix products and the general inverse of the library,
// pair after pair, each pair's matrices set whole: every number of it is what the faster
// paths of EstimateParameters must give, bit for bit.
Adjusted GeneralAdjustment(VelmorPP& spp)
{
  const bool vel = spp.isVel;
  const long nObs = vel ? 12 : 6, nCon = vel ? 6 : 3, nUnk = vel ? 14 : 7;
  const bool sel[14] = {spp.iTX,  spp.iTY,  spp.iTZ,  spp.iRX,  spp.iRY,  spp.iRZ,  spp.iD,
                        spp.idTX, spp.idTY, spp.idTZ, spp.idRX, spp.idRY, spp.idRZ, spp.idD};
  matrix<long double> A(nCon, nObs), Q(nObs, nObs), B(nCon, nUnk), f(nCon, 1);
  matrix<long double> N(nUnk, nUnk), t(nUnk, 1), vTPv(1, 1), Xtp;
  long double p[14] = {};  // TX, TY, TZ, RX, RY, RZ, D and their rates, internal units
  const long double sr = spp.RotScale, sm = spp.ScScale;
  Adjusted r;
  r.X.Resize(nUnk, 1, 0);
  lur<long double> lu;
  do {
    vTPv = 0.0L;
    N = 0.0L;
    t = 0.0L;
    for (long i = 0; i < spp.nA; ++i) {
      if (!spp.UseDPos(i) || spp.ixAB(i) < 0) continue;
      const long j = spp.ixAB(i);
      xyz pA = spp.PosA(i), pB = spp.PosB(j), sA = spp.SPosA(i), sB = spp.SPosB(j);
      xyz vA, vB, svA = spp.SVelA(i), svB = spp.SVelB(j);
      double dtA = 0, dtB = 0;
      if (vel) {
        dtA = spp.TRef - spp.TA(i);
        dtB = spp.TRef - spp.TB(j);
        vA = spp.VelA(i);
        vB = spp.VelB(j);
        pA = spp.PosA(i) + static_cast<long double>(dtA) * vA;
        pB = spp.PosB(j) + static_cast<long double>(dtB) * vB;
      }
      Q = 0.0L;
      SetMatrixQ(sA, sB, Q, spp.s0, 0);
      if (vel) SetMatrixQ(svA, svB, Q, spp.s0, 6);
      A = 0.0L;
      SetMatrixACRD(A, p[0], p[1], p[2], p[3], p[4], p[5], p[6], dtA, dtB, vel);
      if (vel) SetMatrixAVEL(A, p[7], p[8], p[9], p[10], p[11], p[12], p[13]);
      const matrix<long double> Pe = inv((A * Q) * tr(A), -1);
      B = 0.0L;
      SetMatrixB(B, pA, 0, 0, spp.RotScale, spp.ScScale);
      if (vel) SetMatrixB(B, pA, 3, 7, spp.RotScale, spp.ScScale);
      f = 0.0L;
      SetVectorfCRD(f, pA, pB, p[0], p[1], p[2], p[3], p[4], p[5], p[6]);
      if (vel) SetVectorfVEL(f, pA, vA, vB, p[7], p[8], p[9], p[10], p[11], p[12], p[13]);
      const matrix<long double> BtPe = tr(B) * Pe;
      N += BtPe * B;
      t += BtPe * f;
      vTPv += (tr(f) * Pe) * f;
    }
    for (long k = 0; k < nUnk; ++k) {
      if (sel[k]) continue;
      t(k) = 0;
      for (long m = 0; m < nUnk; ++m) N(k, m) = N(m, k) = 0;
      N(k, k) = 1;
    }
    lu.dcmp(N);
    Xtp = lu.solve(t);
    r.Qxx = lu.inv();
    r.X += Xtp;
    vTPv -= tr(t) * Xtp;
    for (long k = 0; k < nUnk; ++k) p[k] += (k % 7 < 3) ? Xtp(k) : Xtp(k) / (k % 7 < 6 ? sr : sm);
    long double sum = 0;
    for (long k = 0; k < nUnk; ++k) sum += Xtp(k) * Xtp(k);
    r.dcorr = std::sqrt(sum);
    ++r.iter;
  } while (!(r.dcorr < spp.IterThres) && r.iter < spp.MaxIter);
  r.vTPv = vTPv(0, 0);
  return r;
}

// The value and sign bit of two long doubles (the bits of the 64-bit significand and the
// exponent all take part in ==, but +0 and -0 do not differ there).
void ExpectSameValue(long double a, long double b, const std::string& what)
{
  EXPECT_TRUE(a == b && std::signbit(a) == std::signbit(b))
      << what << ": " << static_cast<double>(a) << " against " << static_cast<double>(b);
}

}  // namespace

// The adjustment of many pairs against the general form above, number for number: pairs in
// batches of the normal sums and between them a pair whose B has a zero element, pairs whose
// cofactors need row exchanges in the inversion, epochs at the reference epoch (no epoch
// terms in A), positions only, and parameters left out.
TEST(VelmorAdjustment, EveryNumberIsThatOfTheGeneralMatrixProducts)
{
  const double truth[14] = {0.12,  -0.045, 0.21,  0.0021, -0.0013, 0.0017, 0.0105,
                            0.0012, -0.0008, 0.0015, 0.00011, -0.00007, 0.00009, 0.0006};
  struct Case {
    const char* name;
    bool vel;
    bool sel[14];
    bool atRef = false;
    bool exchanges = false;  // velocity sigmas far above those of the positions, epochs near
                             // the reference epoch: Qe's largest column element off its diagonal
  };
  const Case cases[] = {
      {"14 parameters", true, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
      {"7 parameters", false, {1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0}},
      {"row exchanges", true, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, false, true},
      {"epochs at the reference epoch", true, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, true},
      {"rotations and scale rate left out", true, {1, 1, 1, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 0}},
  };
  std::uint32_t seed = 11;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Pair> pairs = MakePairs(75, c.vel, truth, seed++, c.atRef);
    pairs[40].pA[2] = 0;  // an element of B that is zero
    if (c.exchanges)
      for (Pair& p : pairs) {
        p.tA = 2020.0 + (p.tA - 2020.0) * 0.05;
        p.tB = 2020.0 + (p.tB - 2020.0) * 0.05;
        for (int k = 0; k < 3; ++k) {
          p.svA[k] *= 60;
          p.svB[k] *= 60;
        }
      }
    VelmorPP spp, ref;
    Load(spp, pairs, c.vel, c.sel);
    Load(ref, pairs, c.vel, c.sel);
    EstimateParameters(spp);
    const Adjusted g = GeneralAdjustment(ref);
    EXPECT_EQ(spp.IterDone, g.iter);
    EXPECT_EQ(spp.IterThresFin, static_cast<double>(g.dcorr));
    EXPECT_EQ(spp.s0I, static_cast<double>(g.vTPv / spp.NRed));
    const long nUnk = c.vel ? 14 : 7;
    for (long k = 0; k < nUnk; ++k) {
      ExpectSameValue(spp.X(k), g.X(k), "X(" + std::to_string(k) + ")");
      for (long m = 0; m < nUnk; ++m)
        ExpectSameValue(spp.QXX(k, m), g.Qxx(k, m),
                        "QXX(" + std::to_string(k) + ", " + std::to_string(m) + ")");
    }
  }
}

// Fatal paths and the reports of a redundancy that is not positive.
TEST(VelmorAdjustment, SingularWeightsAndNormals)
{
  const bool all7[14] = {1, 1, 1, 1, 1, 1, 1};
  {
    // One pair whose six position sigmas are 0: its Qe cannot be inverted.
    std::vector<Pair> pairs = IdenticalPairs();
    // Index 1 is the station that Load names P2, the name expected in the message. The other two
    // pairs keep s0 at 0.002, so the run gets past the test for a zero s0.
    for (int k = 0; k < 3; ++k) pairs[1].sA[k] = pairs[1].sB[k] = 0;
    const auto run = RunInChild([&] {
      VelmorPP spp;
      Load(spp, pairs, false, all7);
      EstimateParameters(spp);
    });
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err,
              "\n**** Velmor++: Error -> CALCULATION OF PE (INV(QE)) PROBLEMATIC (SINGULARITY) -> "
              "PT: P2 ****\n     Exiting Velmor++ ... \n\n");
  }
  {
    // No pair at all: the normal matrix is singular.
    const auto run = RunInChild([&] {
      VelmorPP spp;
      Load(spp, IdenticalPairs(), false, all7);
      // Load sets these flags to true, so they are cleared after it. With no pair adding to the
      // sums the normal matrix stays 0.
      for (long i = 0; i < 3; ++i) spp.UseDPos(i) = false;
      EstimateParameters(spp);
    });
    EXPECT_EQ(run.code, 1);
    // The matrix code reports on standard output, unlike the program's own errors, so the text is
    // looked for in run.out.
    EXPECT_NE(run.out.find("MATRIX::ERROR:"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("lur::dcmp(A)\n\t\tMatrix is SINGULAR!"), std::string::npos) << run.out;
  }
  {
    // Every position sigma 0: the cofactors would divide by a zero s0.
    std::vector<Pair> pairs = IdenticalPairs();
    // The velocity sigmas stay at 0.001, but s0 is formed from position sigmas only and becomes 0.
    // The expected message shows that s0 is tested before a Qe is inverted.
    for (Pair& p : pairs)
      for (int k = 0; k < 3; ++k) p.sA[k] = p.sB[k] = 0;
    const auto run = RunInChild([&] {
      VelmorPP spp;
      Load(spp, pairs, true, all7);
      EstimateParameters(spp);
    });
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.err,
              "\n**** Velmor++: Error -> A-PRIORI REFERENCE STANDARD DEVIATION IS 0 (ALL POSITION "
              "SIGMAS ARE 0) ****\n     Exiting Velmor++ ... \n\n");
  }
  {
    // One pair and the three translations: no redundancy; the deviations come from s0.
    std::vector<Pair> one(1, IdenticalPairs()[0]);
    // Six observations less three translations and three position unknowns leave a redundancy of
    // 0.
    const bool trans[14] = {1, 1, 1};
    const auto run = RunInChild([&] {
      VelmorPP spp;
      Load(spp, one, false, trans);
      EstimateParameters(spp);
      std::cout << spp.NRed << ' ' << spp.s0I;
      PrintParameters(spp);
    });
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(run.err,
              "\n#### Velmor++: Warning -> REDUNDANCY NUMBER IS NOT POSITIVE - A-PRIORI REFERENCE "
              "VARIANCE USED ####\n     Continuing Velmor++ ... \n\n");
    // Here s0I falls back to s0 squared, 0.003^2 = 9e-06. The line break is the first character of
    // the report that follows.
    EXPECT_EQ(run.out.substr(0, 8), "0 9e-06\n") << run.out;
    // A-posteriori variance equal to the a-priori one: the global test is 1.
    EXPECT_NE(run.out.find(" Reference variance a-posteriori:          9.0   [SQRT:        3.0 mm]\n"
                           " Global test                    :          1.0   [SQRT:        1.0]\n\n"),
              std::string::npos)
        << run.out;
  }
}

// A station rejected by the outlier test (UseDPos false) adds to no sum: the second
// adjustment equals one without that pair, to the last bit.
TEST(VelmorAdjustment, RejectedStationContributesNothing)
{
  const double truth[14] = {0.1, -0.05, 0.2, 0.002, -0.001, 0.0015, 0.01,
                            0.001, -0.001, 0.002, 0.0001, -0.0001, 0.0001, 0.0005};
  const bool all[14] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
  const std::vector<Pair> pairs = MakePairs(7, true, truth, 99u);
  std::vector<Pair> kept = pairs;
  // The same pair that the other run rejects by index 3.
  kept.erase(kept.begin() + 3);
  const auto dump = [&](const std::vector<Pair>& data, bool reject) {
    return RunInChild([&] {
      VelmorPP spp;
      // Both runs load the full set first, so that s0 of all seven pairs is at hand for the run
      // that has only six.
      Load(spp, pairs, true, all);
      const double s0 = spp.s0;
      if (reject) {
        spp.UseDPos(3) = false;
        spp.ixAB(3) = -1;
        // Seven pairs have 84 - 14 - 42 = 28; less 6 this is 22, the same as six pairs give with
        // 72 - 14 - 36. Without this step the two a-posteriori variances would differ.
        spp.NRed -= 6;  // six observations less, three point unknowns less per kind
      } else {
        Load(spp, data, true, all);
        spp.s0 = s0;  // the a-priori sigma stays that of the first adjustment
      }
      EstimateParameters(spp);
      // Hexadecimal output shows a double exactly, so equal text means equal bits.
      std::cout << std::hexfloat << static_cast<double>(spp.s0I) << ' ' << spp.IterDone;
      for (long k = 0; k < 14; ++k) std::cout << ' ' << static_cast<double>(spp.X(k));
      // The single index runs through all 196 elements of the cofactor matrix.
      for (long k = 0; k < 14 * 14; ++k) std::cout << ' ' << static_cast<double>(spp.QXX(k));
    });
  };
  const auto rejected = dump(pairs, true);
  const auto removed = dump(kept, false);
  ASSERT_EQ(rejected.code, 0) << rejected.err;
  EXPECT_EQ(rejected.out, removed.out);
}

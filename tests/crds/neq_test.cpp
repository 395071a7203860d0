// The NEQ solution file: reading, writing back, the layout faults, and the
// cofactor and weight matrices.
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "crds/gNData.h"
#include "matrix/matrix.h"

using testsupport::EndsFatally;
using testsupport::RunInChild;
using testsupport::ScratchDir;
using testsupport::WriteFile;

namespace {

// Triples spread over lines in any way, a constraints line without its
// colon, a station line with words after Z (that look like the list's
// keyword) and a name wider than its field.
const std::vector<std::string> kLines = {
    "#REFERENCE EPOCH: 59580 43200.0",
    "#OBSERVATIONS   : 1200",
    "#UNKNOWNS       : 3",
    "#CONSTRAINTS     5",
    "#REDUNDANCY     : 1197",
    "#STATION        : 2",
    "#ESTIMATED COORDINATES:",
    "  1 GSR1  4292611.208965 1113640.019998 4569213.746032  #COFACTOR MATRIX : 9 9 9.0 -1",
    "  2 VERYLONGNAME01 4194423.8329 1162702.678146   4647245.430014",
    "#REFERENCE VAR   : 1.0371e-06",
    "#COFACTOR MATRIX :",
    " 0 0 0.5",
    " 0 1",
    "",
    "  -0.125 1 1 0.25",
    " 1",
    " 2 0.0625 2 2 2.0 -1",
    "#K"};

std::string Join(const std::vector<std::string>& lines) {
  std::string s;
  for (const auto& l : lines) s += l + "\n";
  return s;
}

// Each call gets a file of its own.
std::string WriteNeq(const std::string& content) {
  std::string path = ScratchDir() + "/solution.neq";
  WriteFile(path, content);
  return path;
}

// NDecSecond and PrintFormat are shared settings that stay set after the call. One decimal and
// MJDSEC give the epoch form 59580 43200.0 that the expected texts hold, so both are set before
// each print.
std::string Printed(gNData& neq) {
  mjdns::NDecSecond = 1;
  mjdns::PrintFormat = mjdns::MJDSEC;
  std::ostringstream out;
  neq.Print(out);
  return out.str();
}

// Gives the whole fatal message, blank lines and spacing included, because the tests compare
// stderr for equality. The routine is passed with its prefix, if it has one, and appears twice.
std::string ErrorFrame(const std::string& routine, const std::string& msg) {
  return "\n**** " + routine + ": Error -> " + msg + " ****\n     Exiting " + routine + " ... \n\n";
}

// SetFile() must come first: it opens the file, and one that can not be opened ends the run there,
// before ReadFile() is reached.
void Load(gNData& neq, const std::string& path) {
  neq.SetFile(path.c_str());
  neq.ReadFile();
}

// What kLines becomes once written: the constraints line gains its colon, the words after Z are
// gone, and triples go two to a line with -1 after the last. Sixteen decimals make 17 significant
// digits, enough to bring a double back exactly. The 14-character name overflows its 12 columns
// and touches the station number, so the reader must split 2VERYLONGNAME01.
const char kExpected[] =
    "#REFERENCE EPOCH: 59580 43200.0\n"
    "#OBSERVATIONS   : 1200\n"
    "#UNKNOWNS       : 3\n"
    "#CONSTRAINTS    : 5\n"
    "#REDUNDANCY     : 1197\n"
    "#STATION        : 2\n"
    "#ESTIMATED COORDINATES: \n"
    "     1        GSR1       4292611.208965    1113640.019998    4569213.746032\n"
    "     2VERYLONGNAME01       4194423.832900    1162702.678146    4647245.430014\n"
    "#REFERENCE VAR   : 1.0371000000000000e-06\n"
    "#COFACTOR MATRIX : \n"
    " 0 0 5.0000000000000000e-01 0 1 -1.2500000000000000e-01\n"
    " 1 1 2.5000000000000000e-01 1 2 6.2500000000000000e-02\n"
    " 2 2 2.0000000000000000e+00 -1\n"
    "#K\n";

}  // namespace

// Five triples must be found, although line breaks fall inside two of them. Had the keyword after
// Z of GSR1 been taken for the start of the list, the result would be the single triple 9 9 9.0.
TEST(NeqFile, ReadsHeaderStationsAndTriplesOverManyLines) {
  gNData neq;
  Load(neq, WriteNeq(Join(kLines)));
  EXPECT_EQ(neq.GetNGPoints(), 2);
  EXPECT_EQ(neq.ValNObs(), 1200);
  EXPECT_EQ(neq.ValNUnk(), 3);
  EXPECT_EQ(neq.ValNConstr(), 5);
  EXPECT_EQ(neq.ValNRed(), 1197);
  EXPECT_EQ(neq.GetNQ(), 5);
  EXPECT_EQ(neq.ValEph(1).GetMJDay(), 59580u);
  EXPECT_EQ(neq.ValEph(0).GetSecond(), 43200.0L);
  EXPECT_EQ(neq.ValPt(0), "GSR1");
  EXPECT_EQ(neq.ValPt(1), "VERYLONGNAME01");
  // Coordinates are compared with long double literals and so must be parsed at that precision.
  // The variance is compared with a double widened to long double, so it must be parsed as a
  // double.
  EXPECT_EQ(neq.ValPos(1).GetX(), 4194423.8329L);
  EXPECT_EQ(neq.ValPos(1).GetZ(), 4647245.430014L);
  EXPECT_EQ(neq.ValVar0(), static_cast<long double>(1.0371e-06));
  EXPECT_FALSE(neq.ValDeleteObs(1));
  EXPECT_EQ(neq.ValDeleteObs().Length(), 2);

  // The triple 0 1 -0.125 must appear at both (0,1) and (1,0), and the pair 0 2, which has no
  // triple, must give 0. The values are powers of two, so exact comparison holds.
  matrix<long double> Q;
  neq.GetCoffactors(Q);
  const long double want[3][3] = {{0.5, -0.125, 0}, {-0.125, 0.25, 0.0625}, {0, 0.0625, 2.0}};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) EXPECT_EQ(Q(i, j), want[i][j]) << i << "," << j;
}

TEST(NeqFile, WritesTheLayoutAndReadsItBack) {
  gNData neq;
  Load(neq, WriteNeq(Join(kLines)));
  std::string text = Printed(neq);
  EXPECT_EQ(text, kExpected);

  gNData again;
  Load(again, WriteNeq(text));
  EXPECT_EQ(Printed(again), text);
  EXPECT_EQ(again.GetNQ(), 5);
  EXPECT_EQ(again.ValPt(1), "VERYLONGNAME01");
  EXPECT_EQ(again.ValVar0(), neq.ValVar0());
}

TEST(NeqFile, CofactorsAndVarianceKeepDoublePrecisionThroughAFile) {
  std::vector<std::string> lines(kLines.begin(), kLines.begin() + 9);
  lines.push_back("#REFERENCE VAR   : 3.3333333333333331e-07");
  lines.push_back("#COFACTOR MATRIX :");
  // The triples 1 0 and 2 1 lie below the diagonal while the checks read (0,1) and (1,2), so
  // either half may be given in the file. 0.30000000000000004 needs 17 digits; with 16 it would
  // come back as 0.3.
  lines.push_back(" 0 0 0.1 1 0 0.30000000000000004 2 1 -1.2345678901234567e-300 -1");
  lines.push_back("#K");
  gNData neq;
  Load(neq, WriteNeq(Join(lines)));
  gNData back;
  Load(back, WriteNeq(Printed(neq)));
  ASSERT_EQ(back.GetNQ(), 3);
  EXPECT_EQ(back.ValVar0(), static_cast<long double>(3.3333333333333331e-07));
  matrix<long double> Q;
  back.GetCoffactors(Q);
  EXPECT_EQ(Q(0, 0), static_cast<long double>(0.1));
  EXPECT_EQ(Q(0, 1), static_cast<long double>(0.30000000000000004));
  EXPECT_EQ(Q(1, 2), static_cast<long double>(-1.2345678901234567e-300));
}

// An empty list still gets its terminator, so the file reads back.
TEST(NeqFile, NoTriplesWrittenAndReadBack) {
  std::vector<std::string> lines(kLines.begin(), kLines.begin() + 11);
  lines.push_back(" -1");
  lines.push_back("#K");
  gNData neq;
  Load(neq, WriteNeq(Join(lines)));
  EXPECT_EQ(neq.GetNQ(), 0);
  std::string text = Printed(neq);
  EXPECT_NE(text.find("#COFACTOR MATRIX : \n -1\n#K\n"), std::string::npos) << text;
  gNData back;
  Load(back, WriteNeq(text));
  EXPECT_EQ(back.GetNQ(), 0);
  EXPECT_EQ(Printed(back), text);
}

// The header values are read only from their own line: a line that ends
// before the value's column gives 0; a count too large for 32 bits is clamped.
TEST(NeqFile, ShortHeaderLinesGiveZero) {
  std::vector<std::string> lines = kLines;
  lines[1] = "#OBSERVATIONS   :";
  lines[4] = "#REDUNDANCY     : 99999999999";
  // The colon is optional on this line, so these twelve characters are enough for the keyword to
  // match, and the missing value gives 0.
  lines[3] = "#CONSTRAINTS";
  lines[9] = "#REFERENCE VAR   :";
  gNData neq;
  Load(neq, WriteNeq(Join(lines)));
  EXPECT_EQ(neq.ValNObs(), 0);
  EXPECT_EQ(neq.ValNConstr(), 0);
  EXPECT_EQ(neq.ValNRed(), 2147483647);
  EXPECT_EQ(neq.ValVar0(), 0.0L);
}

// A second of day that rounds to 86400.0 is written as the next day.
TEST(NeqFile, EpochRoundingCarriesIntoTheNextDay) {
  std::vector<std::string> lines = kLines;
  // At one decimal this would print as 86400.0, which is no valid second of day, so the day has to
  // move on to 59581 with second 0.0.
  lines[0] = "#REFERENCE EPOCH: 59580 86399.97";
  gNData neq;
  Load(neq, WriteNeq(Join(lines)));
  std::string text = Printed(neq);
  EXPECT_EQ(text.substr(0, text.find('\n')), "#REFERENCE EPOCH: 59581     0.0");
  gNData back;
  Load(back, WriteNeq(text));
  EXPECT_EQ(back.ValEph(0).GetMJDay(), 59581u);
  EXPECT_EQ(back.ValEph(0).GetSecond(), 0.0L);
}

// Each case names the keyword the reader was expecting when it gave up, which is not always the
// line that was changed. With a count of 3 the variance line stands where a third station is due,
// and with 1 the second station stands where the variance is due, so both stop at #REFERENCE VAR.
TEST(NeqFile, LayoutFaultsEndTheRun) {
  struct Case {
    const char* what;
    std::vector<std::string> lines;
    std::string keyword;  // the bracketed text of the message
  };
  auto with = [](std::size_t i, const std::string& line) {
    std::vector<std::string> l = kLines;
    l[i] = line;
    return l;
  };
  // Removes the lines from index from up to, but not including, to: 16 and 18 drop the last
  // triples with their -1, and #K as well.
  auto without = [](std::size_t from, std::size_t to) {
    std::vector<std::string> l = kLines;
    l.erase(l.begin() + from, l.begin() + to);
    return l;
  };
  std::vector<std::string> swapped = kLines;
  std::swap(swapped[2], swapped[3]);
  // #K is wanted on the line right after the -1, so an empty line there is a fault, though empty
  // lines inside the list are accepted.
  std::vector<std::string> lateK = kLines;
  lateK.insert(lateK.end() - 1, "");

  const std::vector<Case> cases = {
      {"epoch keyword", with(0, "#REFERENCE EPOCH 59580 43200.0"), "#REFERENCE EPOCH:"},
      {"observations", with(1, "#OBSERVATIONS  : 1200"), "#OBSERVATIONS   :"},
      {"lines out of order", swapped, "#UNKNOWNS       :"},
      {"constraints", with(3, "#CONSTRAINT: 5"), "#CONSTRAINTS"},
      {"redundancy", with(4, "#REDUNDANCY: 1197"), "#REDUNDANCY     :"},
      {"station keyword", with(5, "#STATIONS: 2"), "#STATION        :"},
      {"negative station count", with(5, "#STATION        : -1"), "#STATION        :"},
      {"coordinates keyword", with(6, "#ESTIMATED COORDINATES"), "#ESTIMATED COORDINATES:"},
      {"fewer stations than counted", with(5, "#STATION        : 3"), "#REFERENCE VAR   :"},
      {"more stations than counted", with(5, "#STATION        : 1"), "#REFERENCE VAR   :"},
      {"variance missing", without(9, 10), "#REFERENCE VAR   :"},
      {"cofactor keyword", with(10, "#COFACTOR MATRIX:"), "#COFACTOR MATRIX :"},
      {"file ends inside the list", without(16, 18), "#K"},
      {"triple that is not numbers", with(14, "  -0.125 1 x 0.25"), "#K"},
      {"terminator not on the next line", lateK, "#K"},
  };
  for (const auto& c : cases) {
    // The file is written before the child starts, because its path is part of the message that is
    // expected.
    std::string path = WriteNeq(Join(c.lines));
    std::string prefix = c.keyword == "#REFERENCE EPOCH:" ? "NEQ-SOL FILE: " : "NEQ FILE: ";
    EXPECT_TRUE(EndsFatally(
        [&] {
          gNData neq;
          Load(neq, path);
        },
        "",
        ErrorFrame("Function:   gNData::ReadFile()",
                   prefix + path + " HAS INCORRECT FILE FORMAT [" + c.keyword + "]")))
        << c.what;
  }
}

TEST(NeqFile, EpochOutOfRangeAndMissingFileEndTheRun) {
  // One day above the range, one negative and one too large for 32 bits: the three must fail the
  // same range check and not be turned into a usable day.
  for (const char* day : {"200000", "-5", "99999999999"}) {
    std::string path = WriteNeq(Join([&] {
      auto l = kLines;
      l[0] = std::string("#REFERENCE EPOCH: ") + day + " 43200.0";
      return l;
    }()));
    auto r = RunInChild([&] {
      gNData neq;
      Load(neq, path);
    });
    EXPECT_EQ(r.code, 1) << day;
    EXPECT_EQ(r.err, ErrorFrame("Function:   mjd::TestDatum()", "Input MJ DAY not valid!")) << day;
  }

  std::string missing = ScratchDir() + "/none.neq";
  auto r = RunInChild([&] {
    gNData neq;
    neq.SetFile(missing.c_str());
  });
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.err, ErrorFrame("Kartex", "NEQ-SOL COORDINATE FILE: " + missing + " CAN NOT BE OPENED!"));
}

TEST(NeqWeights, InverseMatchesNumpy) {
  const std::string py = testsupport::PythonCommand();
  if (py.empty()) {
    if (testsupport::ToolsRequired()) FAIL() << "python3 with numpy is not installed";
    GTEST_SKIP() << "python3 with numpy is not installed; cross-check skipped";
  }
  gNData neq;
  Load(neq, WriteNeq(Join(kLines)));
  matrix<long double> P;
  neq.GetWeights(P);
  ASSERT_EQ(P.NRow(), 3);
  ASSERT_EQ(P.NCol(), 3);

  // q repeats the triples of kLines as a full symmetric matrix and has to be changed with them.
  // flatten() goes row by row, so value k belongs to P(k / 3, k % 3); k = 5 is P(1, 2).
  auto r = testsupport::RunCommand(
      py + " -c 'import numpy as np\n"
           "q = np.array([[0.5,-0.125,0],[-0.125,0.25,0.0625],[0,0.0625,2.0]])\n"
           "for v in np.linalg.inv(q).flatten(): print(repr(float(v)))'");
  ASSERT_EQ(r.code, 0) << r.err;
  std::istringstream in(r.out);
  for (int k = 0; k < 9; ++k) {
    double ref = 0;
    ASSERT_TRUE(in >> ref);
    // The small absolute part is there for elements near zero. The determinant of q is
    // 0.216796875, so P(0, 0) is 0.49609375 / 0.216796875, about 2.288, and may be off by about
    // 2.3e-13.
    EXPECT_NEAR(static_cast<double>(P(k / 3, k % 3)), ref, 1e-13 * std::fabs(ref) + 1e-15) << k;
  }
}

TEST(NeqWeights, SingularCofactorsEndTheRun) {
  // The unknowns are cut to 2 because the triples go no further than index 1. Both rows are (1,
  // 1), so the determinant is 0: reading succeeds and the run ends in GetWeights().
  std::vector<std::string> lines(kLines.begin(), kLines.begin() + 11);
  lines[2] = "#UNKNOWNS       : 2";
  lines.push_back(" 0 0 1.0 0 1 1.0 1 1 1.0 -1");
  lines.push_back("#K");
  std::string path = WriteNeq(Join(lines));
  auto r = RunInChild([&] {
    gNData neq;
    Load(neq, path);
    matrix<long double> P;
    neq.GetWeights(P);
  });
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.err, ErrorFrame("Function:   gNData::GetWeights(*)",
                              "PROBLEMS INVERTING COVARIANCE MATRIX - SINGULARITY POSSIBILITY!!!"));
}

TEST(NeqStations, CheckPtsMarksListedStationsAndRefusesOthers) {
  std::string path = WriteNeq(Join(kLines));
  gNData neq;
  Load(neq, path);

  // Listed names that the file lacks are allowed, and their flags stay false. isPt has one entry
  // per listed name, in the same order, and starts all false, so a true must come from CheckPts().
  myList<std::string> listed;
  for (const char* n : {"WTZR", "VERYLONGNAME01", "GRAZ", "GSR1"}) listed.PushBack(n);
  myList<bool> isPt(4, 1, false);
  neq.CheckPts(listed, isPt);
  EXPECT_FALSE(isPt(0));
  EXPECT_TRUE(isPt(1));
  EXPECT_FALSE(isPt(2));
  EXPECT_TRUE(isPt(3));

  // The other way round is fatal: VERYLONGNAME01 is in the file but not in this list, so the run
  // ends.
  auto r = RunInChild([&] {
    myList<std::string> few;
    few.PushBack("GSR1");
    myList<bool> flags(1, 1, false);
    neq.CheckPts(few, flags);
  });
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.err, ErrorFrame("Function:   gNData::CheckPts(*)",
                              "GNSS STATION >VERYLONGNAME01< NOT LISTED IN APRIORI COORDINATE FILE [" +
                                  path + "]"));
}

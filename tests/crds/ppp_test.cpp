// PPP daily coordinate file: both line layouts, bad lines, the writer's
// columns and a written file read back.
#include <cstdint>
#include <iomanip>
#include <iostream>
#include <sstream>
#include <random>
#include <string>
#include <vector>

#include "CrdTestText.h"
#include "TestSupport.h"
#include "crds/gPData.h"

using crdtest::Error;
using crdtest::Warning;
using testsupport::RunInChild;

namespace {

const char* const kHeader =
    "#   EPOCH[MJD]      NEPH      NOBS    #GPS    #GLN    #GAL NOUTLIERS   #OGPS   #OGLN   "
    "#OGAL        S0     GTEST               X               Y               Z                "
    "   Q11                   Q22                   Q33                   Q12                   "
    "Q13                   Q23   MARKER NAME\n";

// The current layout has 23 words: day and second, nine counts, S0 and GTEST, X, Y, Z, six
// cofactors in the order 11, 22, 33, 12, 13, 23, and the marker.
const char* const kCurrent =
    "59000 43200.0 2880 25000 12000 8000 5000 12 5 4 3 0.001234 1.2345 4194424.1160 "
    "1162702.5850 4647245.2620 0.000000123456789 0.000000234567891 0.000000345678912 "
    "-0.000000012345678 0.000000023456789 -0.000000034567891 GOPE";
// The old layout has 21 words because it lacks nObsE and nOutE; the word count tells the two
// layouts apart.
const char* const kOld =
    "59001 5.04 100 2000 1200 800 7 4 3 0.002 0.5 1.0 -2.0 3.0 1e-6 2e-6 3e-6 0 0 -4.5e-7 AB12";

const char* const kCurrentOut =
    " 59000 43200.0      2880     25000   12000    8000    5000        12       5       4"
    "       3  0.001234    1.2345    4194424.1160    1162702.5850    4647245.2620"
    "     0.000000123456789     0.000000234567891     0.000000345678912"
    "    -0.000000012345678     0.000000023456789    -0.000000034567891   GOPE\n";
// The two counts that the old layout lacks are written as 0. The second 5.04 is rounded to 5.0,
// and cofactors given as 1e-6 come out in fixed form with 15 decimals.
const char* const kOldOut =
    " 59001     5.0       100      2000    1200     800       0         7       4"
    "       3       0  0.002000    0.5000          1.0000         -2.0000          3.0000"
    "     0.000001000000000     0.000002000000000     0.000003000000000"
    "     0.000000000000000     0.000000000000000    -0.000000450000000   AB12\n";

std::string PppFile(const std::string& content)
{
  std::string path = testsupport::ScratchDir() + "/daily.ppp";
  testsupport::WriteFile(path, content);
  return path;
}

std::string Written(gPData& d)
{
  std::ostringstream s;
  d.Print(s);
  return s.str();
}

}  // namespace

TEST(PppFile, BothLayoutsAreWrittenInTheCurrentColumns)
{
  gPData d;
  d.SetFile(PppFile(std::string("# header\n") + kCurrent + "\n" + kOld + "\n").c_str());
  d.ReadFile();
  ASSERT_EQ(d.GetNGPoints(), 2);
  // In an old line nOutR is word 9, not word 10 as in the current layout, so reading it in the
  // current order would shift the fields after nObsR.
  EXPECT_EQ(d.ValNObsR(1), 800);
  EXPECT_EQ(d.ValNOutR(1), 3);
  // The record keeps 5.04; the rounding to 5.0 belongs to the writer.
  EXPECT_EQ(d.ValEph(1).GetSecond(), 5.04L);

  std::string out = Written(d);
  EXPECT_EQ(out, std::string(kHeader) + kCurrentOut + kOldOut);
  EXPECT_EQ(std::string(kHeader).size(), 307u);
  EXPECT_EQ(std::string(kCurrentOut).find("GOPE"), 295u);  // column 296
}

TEST(PppFile, WrittenFileReadsBackIntoTheSameRecords)
{
  const std::string longName = "MARKER_NAME_OF_24_CHARS_";
  // The 600 blanks and the 24-character marker check that neither a long line nor a long name is
  // cut. The \r\n ends of the other lines check that no carriage return stays on the marker.
  std::string longLine = std::string("59002 100.0 1 2 3 4 5 6 7 8 9 0.1 0.2") +
                         std::string(600, ' ') + "-1.5 2.5 -3.5 1 2 3 4 5 6 " + longName;
  gPData d;
  d.SetFile(PppFile(std::string(kCurrent) + "\r\n" + kOld + "\r\n" + longLine + "\n").c_str());
  d.ReadFile();
  ASSERT_EQ(d.GetNGPoints(), 3);
  EXPECT_EQ(d.ValPt(0), "GOPE");
  EXPECT_EQ(d.ValPt(1), "AB12");
  EXPECT_EQ(d.ValPt(2), longName);
  EXPECT_EQ(d.ValQ23(2), 6.0L);

  std::string path = testsupport::ScratchDir() + "/written.ppp";
  testsupport::WriteFile(path, Written(d));
  gPData back;
  back.SetFile(path.c_str());
  back.ReadFile();
  ASSERT_EQ(back.GetNGPoints(), 3);
  // Each tolerance is half a unit of the last decimal written: 0.05 for a second with one decimal,
  // 5e-7 for S0 with six, 5e-5 for GTEST and the coordinates with four, 5e-16 for the cofactors
  // with 15.
  for (long i = 0; i < 3; ++i) {
    EXPECT_EQ(back.ValPt(i), d.ValPt(i));
    EXPECT_EQ(back.ValEph(i).GetMJDay(), d.ValEph(i).GetMJDay());
    EXPECT_NEAR(static_cast<double>(back.ValEph(i).GetSecond() - d.ValEph(i).GetSecond()), 0,
                0.05);
    EXPECT_EQ(back.ValNEph(i), d.ValNEph(i));
    EXPECT_EQ(back.ValNObs(i), d.ValNObs(i));
    EXPECT_EQ(back.ValNObsG(i), d.ValNObsG(i));
    EXPECT_EQ(back.ValNObsR(i), d.ValNObsR(i));
    EXPECT_EQ(back.ValNOut(i), d.ValNOut(i));
    EXPECT_EQ(back.ValNOutG(i), d.ValNOutG(i));
    EXPECT_EQ(back.ValNOutR(i), d.ValNOutR(i));
    EXPECT_NEAR(static_cast<double>(back.ValStd0(i) - d.ValStd0(i)), 0, 5e-7);
    EXPECT_NEAR(static_cast<double>(back.ValGTest(i) - d.ValGTest(i)), 0, 5e-5);
    EXPECT_NEAR(static_cast<double>(back.ValPos(i).GetX() - d.ValPos(i).GetX()), 0, 5e-5);
    EXPECT_NEAR(static_cast<double>(back.ValPos(i).GetY() - d.ValPos(i).GetY()), 0, 5e-5);
    EXPECT_NEAR(static_cast<double>(back.ValPos(i).GetZ() - d.ValPos(i).GetZ()), 0, 5e-5);
    const long double q[6][2] = {{back.ValQ11(i), d.ValQ11(i)}, {back.ValQ22(i), d.ValQ22(i)},
                                 {back.ValQ33(i), d.ValQ33(i)}, {back.ValQ12(i), d.ValQ12(i)},
                                 {back.ValQ13(i), d.ValQ13(i)}, {back.ValQ23(i), d.ValQ23(i)}};
    for (auto& c : q) EXPECT_NEAR(static_cast<double>(c[0] - c[1]), 0, 5e-16);
  }
  // Rounding is done in the first writing, so a second one must give the same text. This also
  // covers nObsE and nOutE, which the loop leaves out.
  EXPECT_EQ(Written(back), Written(d));
}

TEST(PppFile, SecondThatRoundsToAFullDayIsWrittenAsTheNextDay)
{
  gPData d;
  // At one decimal 86399.96 becomes 86400.0, a second that reading refuses, so the writer must
  // carry day 59999 to 60000.
  d.SetFile(PppFile("59999 86399.96 1 2 3 4 5 6 7 8 9 0 0 1 2 3 0 0 0 0 0 0 X\n").c_str());
  d.ReadFile();
  std::ostringstream s;
  // Given an index, Print() writes that record without the column header, so the text starts with
  // the day.
  d.Print(s, 0);
  EXPECT_EQ(s.str().substr(0, 14), " 60000     0.0");
}

// A line of another word count and a line with a field that does not read
// (in either layout) are warned about and left out; the lines after them read.
TEST(PppFile, BadLinesAreWarnedAboutAndLeftOut)
{
  // Scan warnings give the number of fields read before the scan stopped. "7 x" gives 3, and
  // 4194425,7744 gives 14, since X is taken as 4194425 and the comma then blocks Y. An x in the
  // place of Q23 gives 21, so the line with day 200000 costs a warning, where a readable line with
  // that day ends the run.
  std::string path = PppFile(
      std::string(kCurrent) + "\n" +
      "59000 0.0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 TOO_SHORT\n" +  // 22 words
      "59003 60.0 7 x 3 4 5 6 7 8 9 0.1 0.2 1 2 3 4 5 6 7 8 9 NOSCAN\n" +
      "59004 60.0 7 8 9 10 11 12 13 0.1 0.2 1 2 3 4 5 6 7 8 x OLDNOSCAN\n" +
      "59005 0.0 1 2 3 4 5 6 7 8 9 0 0 4194425,7744 2 3 0 0 0 0 0 0 COMMA\n" +
      // The day out of range is not reached: the line is left out before its epoch is set.
      "200000 0.0 1 2 3 4 5 6 7 8 9 0 0 1 2 3 0 0 0 0 0 x FAR\n" +
      "\n" +
      kOld + "\n");
  // Warnings leave the exit code at 0 and come in the order of the lines. An empty line is
  // reported as one of 0 values, while a # line is passed over in silence.
  auto r = RunInChild([&] {
    gPData d;
    d.SetFile(path.c_str());
    d.ReadFile();
    std::cout << d.GetNGPoints() << "\n";
    for (long i = 0; i < d.GetNGPoints(); ++i) std::cout << d.ValPt(i) << "\n";
    std::cout << Written(d);
  });
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.out, std::string("2\nGOPE\nAB12\n") + kHeader + kCurrentOut + kOldOut);
  EXPECT_EQ(r.err,
            Warning("Function:   gPData::ReadFile()",
                    "PROBLEM DECODING PPP DATA IN LINE: 22 VALUES IN LINE [!=23 || !=21]") +
                Warning("Function:   Rovanc::Parse(*)",
                        "PROBLEM READING PPP/KVB VALUES IN LINE: 3 READ VALUES [!=23]") +
                Warning("Function:   Rovanc::ParseOld(*)",
                        "PROBLEM READING (OLD) PPP/KVB VALUES IN LINE: 19 READ VALUES [!=21]") +
                Warning("Function:   Rovanc::Parse(*)",
                        "PROBLEM READING PPP/KVB VALUES IN LINE: 14 READ VALUES [!=23]") +
                Warning("Function:   Rovanc::Parse(*)",
                        "PROBLEM READING PPP/KVB VALUES IN LINE: 21 READ VALUES [!=23]") +
                Warning("Function:   gPData::ReadFile()",
                        "PROBLEM DECODING PPP DATA IN LINE: 0 VALUES IN LINE [!=23 || !=21]"));
}

TEST(PppFile, DirectParseOfABadLineKeepsTheRecord)
{
  auto r = RunInChild([] {
    Rovanc rc;
    const bool good = rc.Parse(kCurrent);
    // The first two calls give each parser the other layout and fail on the word count; the last
    // two have the right count and fail on a field. Calls inside braces run from left to right,
    // which fixes the order of the warnings.
    const bool bad[] = {rc.Parse(kOld), rc.ParseOld(kCurrent),
                        rc.Parse("59003 60.0 7 8 3 4 5 6 7 8 9 0.1 0.2 1 2 3 4 5 6 7 8 x NOSCAN"),
                        rc.ParseOld("59004 60.0 7 8 9 10 11 12 13 0.1 0.2 1 x 3 4 5 6 7 8 9 OLD")};
    // After four refused lines the record still holds the values of kCurrent, so a parser may
    // store nothing until the whole line has been read.
    std::cout << std::setprecision(8) << good << bad[0] << bad[1] << bad[2] << bad[3] << " " << rc.Pt << " " << rc.nObsE
              << " " << static_cast<double>(rc.Q23) << "\n";
  });
  EXPECT_EQ(r.out, "10000 GOPE 5000 -3.4567891e-08\n");
  EXPECT_EQ(r.err,
            Warning("Function:   Rovanc::Parse(*)",
                    "PROBLEM DECODING PPP DATA IN LINE: 21 VALUES IN LINE [!=23]") +
                Warning("Function:   Rovanc::ParseOld(*)",
                        "PROBLEM DECODING (OLD) PPP DATA IN LINE: 23 VALUES IN LINE [!=21]") +
                Warning("Function:   Rovanc::Parse(*)",
                        "PROBLEM READING PPP/KVB VALUES IN LINE: 21 READ VALUES [!=23]") +
                Warning("Function:   Rovanc::ParseOld(*)",
                        "PROBLEM READING (OLD) PPP/KVB VALUES IN LINE: 12 READ VALUES [!=21]"));
}

// The fields of these lines can be read, but the epoch is out of range, and that ends the run
// instead of costing one line. A second must be below 86400, so 86400.0 is already refused, and a
// day too long for an integer must not wrap into a valid one.
TEST(PppFile, FatalFaults)
{
  struct Case {
    const char* name;
    std::string content;
    std::string err;
  } const cases[] = {
      {"day beyond the MJD range", "200000 0.0 1 2 3 4 5 6 7 8 9 0 0 1 2 3 0 0 0 0 0 0 X\n",
       Error("Function:   mjd::TestDatum()", "Input MJ DAY not valid!")},
      {"day that overflows", "99999999999999999999999 0.0 1 2 3 4 5 6 7 8 9 0 0 1 2 3 0 0 0 0 0 0 X\n",
       Error("Function:   mjd::TestDatum()", "Input MJ DAY not valid!")},
      {"second of a full day", "59000 86400.0 1 2 3 4 5 6 7 8 9 0 0 1 2 3 0 0 0 0 0 0 X\n",
       Error("Function:   mjd::TestDatum()", "Input SECOND not valid!")},
  };
  for (const auto& c : cases) {
    std::string path = PppFile(c.content);
    auto r = RunInChild([&] {
      gPData d;
      d.SetFile(path.c_str());
      d.ReadFile();
    });
    EXPECT_EQ(r.code, 1) << c.name;
    EXPECT_EQ(r.err, c.err) << c.name;
  }

  auto missing = RunInChild([] {
    gPData d;
    d.SetFile("/nonexistent/daily.ppp");
  });
  EXPECT_EQ(missing.code, 1);
  EXPECT_EQ(missing.err,
            Error("Kartex", "PPP COORDINATE FILE: /nonexistent/daily.ppp CAN NOT BE OPENED!"));

  // A file without data lines is accepted and gives 0 records. The run ends at ValPos(0), and the
  // 0 on stdout shows that reading had been passed.
  std::string path = PppFile("# only a comment\n");
  auto index = RunInChild([&] {
    gPData d;
    d.SetFile(path.c_str());
    d.ReadFile();
    std::cout << d.GetNGPoints() << "\n";
    d.ValPos(0);
  });
  EXPECT_EQ(index.code, 1);
  EXPECT_EQ(index.out, "0\n");
  EXPECT_EQ(index.err, Error("Operator:   myList::()", "List is not set: dim = (0,0)"));
}

TEST(PppFile, StreamReaderTakesTheCurrentLayout)
{
  auto r = RunInChild([] {
    Rovanc rc;
    std::istringstream s(kCurrent);
    s >> rc;
    std::cout << std::setprecision(12) << rc.Pt << " " << rc.eph.GetMJDay() << " " << rc.nOutE << " "
              << static_cast<double>(rc.Pos.GetZ()) << "\n";
    // This line has 21 values, so Q23 and the marker are missing. The operator warns once for each
    // of them and does not end the run, whereas Parse() refuses a line with one message.
    std::istringstream shortLine("59000 0.0 1 2 3 4 5 6 7 8 9 0.1 0.2 1 2 3 4 5 6 7 8");
    shortLine >> rc;
  });
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.out, "GOPE 59000 3 4647245.262\n");
  EXPECT_EQ(r.err, Warning("Function:   Rovanc::operator>>", "Problem reading <Q23> value!") +
                       Warning("Function:   Rovanc::operator>>", "Problem reading <Pt> value!"));
}

TEST(PppFile, CountsBeyondTheirFieldAreClamped)
{
  // Counts beyond 32 bits go to the nearest limit in either direction, even the one that no 64-bit
  // integer could hold. The 7 after it shows that the long word was consumed whole.
  gPData d;
  d.SetFile(PppFile("59000 0.0 99999999999 -99999999999 3 4 5 99999999999999999999999 7 8 9 "
                    "0 0 1 2 3 0 0 0 0 0 0 BIG\n")
                .c_str());
  d.ReadFile();
  ASSERT_EQ(d.GetNGPoints(), 1);
  EXPECT_EQ(d.ValNEph(0), 2147483647);
  EXPECT_EQ(d.ValNObs(0), -2147483647 - 1);
  EXPECT_EQ(d.ValNOut(0), 2147483647);
  EXPECT_EQ(d.ValNOutG(0), 7);
}

namespace {

// Every field of a record, the numbers by their bytes.
std::string Fields(const Rovanc& rc)
{
  std::string s = rc.Pt + "|" + std::to_string(rc.eph.GetMJDay());
  for (std::int32_t c : {rc.nEph, rc.nObs, rc.nObsG, rc.nObsR, rc.nObsE, rc.nOut, rc.nOutG,
                         rc.nOutR, rc.nOutE})
    s += " " + std::to_string(c);
  const long double second = rc.eph.GetSecond(), x = rc.Pos.GetX(), y = rc.Pos.GetY(),
                    z = rc.Pos.GetZ();
  // Bytes tell -0 from 0 and let a NaN match itself, which == would not do. An x87 long double has
  // 10 bytes of value; the rest of its storage is padding with no fixed content and would cause
  // false differences.
  for (const long double* v : {&second, &rc.std0, &rc.gTest, &x, &y, &z, &rc.Q11, &rc.Q22,
                               &rc.Q33, &rc.Q12, &rc.Q13, &rc.Q23})
    s += " " + std::string(reinterpret_cast<const char*>(v), 10);
  return s;
}

}  // namespace

// Where ParseWords() takes a line it must give the same record as the scan in ParseCounted(), and
// where it refuses one it must leave the record untouched. It may refuse odd words but not plain
// ones.
TEST(PppFile, WordsFillTheRecordAsTheScanDoes)
{
  std::mt19937_64 rng(5);
  auto digits = [&](int n) {
    std::string s;
    for (int k = 0; k < n; ++k) s += static_cast<char>('0' + rng() % 10);
    return s;
  };
  auto decimal = [&] {
    std::string s = rng() % 3 == 0 ? "-" : (rng() % 9 == 0 ? "+" : "");
    // Up to 19 digits in all.
    const int ni = static_cast<int>(rng() % 9);
    // With ni = 8 there are at most 11 digits after the point. If ni and nf are both 0 one digit
    // is still written, so a word is never just a sign or a point.
    const int nf = static_cast<int>(rng() % (20 - (ni > 0 ? ni : 1)));
    s += digits(ni == 0 && nf == 0 ? 1 : ni);
    if (nf > 0 || rng() % 4 == 0) s += "." + digits(nf);
    return s;
  };
  // Words that the plain forms do not take, but the scanner may.
  const char* const odd[] = {"1e3", "-2.5E-2", "0x10", "12.5.1", "1,5", "inf", "-nan", "+-1",
                             "123456789012345678901", "99999999999999999999", "7x"};
  const Rovanc fresh;
  std::vector<std::string> taken;
  for (int k = 0; k < 20000; ++k) {
    const bool old = k % 3 == 0;
    std::vector<std::string> w;
    w.push_back(std::to_string(rng() % 100000));
    // Days below 100000 and seconds below 86400 keep the epoch valid; an epoch out of range would
    // end the whole run instead of failing one check.
    w.push_back(std::to_string(rng() % 86400) + (rng() % 2 ? "." + digits(rng() % 4) : ""));
    // Up to 12 digits, so many counts overflow 32 bits and both ways of reading have to clamp
    // alike.
    for (int j = 0; j < (old ? 7 : 9); ++j)
      w.push_back((rng() % 4 == 0 ? "-" : "") + digits(1 + static_cast<int>(rng() % 12)));
    for (int j = 0; j < 11; ++j) w.push_back(decimal());
    w.push_back("M" + digits(static_cast<int>(rng() % 30)));
    const bool plain = rng() % 4 != 0;
    // The index runs from 2 to size - 2, for 23 words from 2 to 21, so an odd word never replaces
    // the day, the second or the marker.
    if (!plain) w[2 + rng() % (w.size() - 3)] = odd[rng() % (sizeof odd / sizeof odd[0])];
    std::string line = rng() % 2 ? " " : "";
    for (const std::string& word : w) line += word + std::string(1 + rng() % 5, " \t"[rng() % 2]);

    LineWords words;
    ASSERT_TRUE(words.Split(line.c_str()));
    ASSERT_EQ(words.Count(), old ? 21 : 23);
    Rovanc byWords;
    const bool took = byWords.ParseWords(words);
    if (plain) {
      ASSERT_TRUE(took) << line;
    }
    if (took)
      taken.push_back(line);
    else
      EXPECT_EQ(Fields(byWords), Fields(fresh)) << line;
  }
  // The scanner on the lines taken from their words, in one child: no
  // message, and the same fields.
  auto r = RunInChild([&] {
    LineWords words;
    for (const std::string& line : taken) {
      Rovanc byWords, byScan;
      words.Split(line.c_str());
      byWords.ParseWords(words);
      // The count from Split() tells ParseCounted() which of the two layouts the line has.
      byScan.ParseCounted(line.c_str(), words.Count());
      if (Fields(byWords) != Fields(byScan)) std::cout << line << "\n";
    }
  });
  // About three quarters of the 20000 lines, some 15000, are plain and must be taken. The limit
  // makes sure that the comparison in the child saw enough lines to mean something.
  EXPECT_GT(taken.size(), 14000u);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out, "");
}

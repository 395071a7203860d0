// BSW coordinate list: reading, the scientific writer, bad lines and a
// written file read back.
#include <cmath>
#include <iomanip>
#include <iostream>
#include <sstream>
#include <string>

#include "CrdTestText.h"
#include "TestSupport.h"
#include "crds/gBData.h"

using crdtest::Error;
using crdtest::Warning;
using testsupport::EndsFatally;
using testsupport::RunInChild;

namespace {

// The leading '#' lets the reader skip this line as a comment when a written file is read back.
const char* const kHeader =
    "#   EPOCH[MJD]                       X                       Y                       Z"
    "            sX            sY            sZ   MARKER NAME\n";

std::string BswFile(const std::string& content)
{
  std::string path = testsupport::ScratchDir() + "/list.crd";
  testsupport::WriteFile(path, content);
  return path;
}

// A fresh stream is used for each call, so two results compared with each other cannot differ
// through formatting left over from an earlier print.
std::string Written(gBData& d)
{
  std::ostringstream s;
  d.Print(s);
  return s.str();
}

}  // namespace

// The first data line ends in a carriage return and a newline, and the name must come out as
// "GOPE" without the return. The second epoch, 59001 with 86399.97 s, rounds to 86400.0 at one
// decimal, so the writer carries it into the next day as 59002 with 0.0 s.
TEST(BswFile, RecordsAreWrittenInScientificColumns)
{
  gBData d;
  d.SetFile(BswFile("# a comment\n"
                    "59000 43200.0 12.5 -1162702.585 4.647245262e6 0.0012 1.5e-3 0.0021 GOPE\r\n"
                    "59001 86399.97 4194424.116 1162702.585 4647245.262 0.001 0.002 0.003 "
                    "A_MARKER_NAME_OF_22CH\n")
                .c_str());
  d.ReadFile();
  ASSERT_EQ(d.GetNGPoints(), 2);
  EXPECT_EQ(d.ValPt(0), "GOPE");
  EXPECT_EQ(d.ValSPos(0).GetY(), 0.0015L);

  std::ostringstream s;
  // A precision set by the caller must not reach the columns: the coordinates still show 15
  // decimals and the sigmas 6.
  s << std::setprecision(3);
  d.Print(s);
  EXPECT_EQ(s.str(), std::string(kHeader) +
                         " 59000 43200.0   1.250000000000000e+01  -1.162702585000000e+06"
                         "   4.647245262000000e+06  1.200000e-03  1.500000e-03  2.100000e-03   GOPE\n"
                         " 59002     0.0   4.194424116000000e+06   1.162702585000000e+06"
                         "   4.647245262000000e+06  1.000000e-03  2.000000e-03  3.000000e-03"
                         "   A_MARKER_NAME_OF_22CH\n");
  // 142 characters and the newline.
  EXPECT_EQ(std::string(kHeader).size(), 143u);
  EXPECT_EQ(s.str().find("GOPE") - std::string(kHeader).size(), 131u);  // column 132
  // The stream is left in fixed notation.
  s << 1.5;
  // The precision is left at 6, not at the 3 set before the call.
  EXPECT_EQ(s.str().substr(s.str().size() - 8), "1.500000");
}

TEST(BswFile, WrittenFileReadsBackIntoTheSameRecords)
{
  gBData d;
  // The 600 blanks behind the second name make a very long line that still holds nine words, so it
  // must be accepted as a normal record.
  d.SetFile(BswFile("59000 100.0 4194424.11612345678 1162702.585 -4647245.2620001 0.0012 0.0013 "
                    "0.0014 GOPE\n"
                    "59001 0.5 -2694685.473 -4293642.366 3857878.924 1e-4 2e-4 3e-4 WTZR " +
                    std::string(600, ' ') + "\n")
                .c_str());
  d.ReadFile();
  ASSERT_EQ(d.GetNGPoints(), 2);

  std::string path = testsupport::ScratchDir() + "/written.crd";
  testsupport::WriteFile(path, Written(d));
  gBData back;
  back.SetFile(path.c_str());
  back.ReadFile();
  ASSERT_EQ(back.GetNGPoints(), 2);
  for (long i = 0; i < 2; ++i) {
    EXPECT_EQ(back.ValPt(i), d.ValPt(i));
    EXPECT_EQ(back.ValEph(i).GetMJDay(), d.ValEph(i).GetMJDay());
    EXPECT_EQ(back.ValEph(i).GetSecond(), d.ValEph(i).GetSecond());
    // 16 significant digits survive the round trip.
    const long double p[6][2] = {{back.ValPos(i).GetX(), d.ValPos(i).GetX()},
                                 {back.ValPos(i).GetY(), d.ValPos(i).GetY()},
                                 {back.ValPos(i).GetZ(), d.ValPos(i).GetZ()},
                                 {back.ValSPos(i).GetX(), d.ValSPos(i).GetX()},
                                 {back.ValSPos(i).GetY(), d.ValSPos(i).GetY()},
                                 {back.ValSPos(i).GetZ(), d.ValSPos(i).GetZ()}};
    // One digit before the point and 15 after it leave a rounding error of at most half a unit in
    // the last place, 5e-16 of a mantissa that is at least 1. The bound is therefore relative to
    // the value.
    for (auto& c : p)
      EXPECT_NEAR(static_cast<double>(c[0] - c[1]), 0,
                  5e-16 * std::fabs(static_cast<double>(c[1])));
  }
  // Writing the read-back records again must give the same text, so repeated round trips do not
  // drift.
  EXPECT_EQ(Written(back), Written(d));
}

TEST(BswFile, BadLines)
{
  // Another word count: a warning, the line is skipped and reading goes on.
  std::string path = BswFile("59000 0.0 1 2 3 0.1 0.2 0.3\n"
                             "59000 0.0 1 2 3 0.1 0.2 0.3 A B\n"
                             "59001 0.0 1 2 3 0.1 0.2 0.3 OK\n");
  // The child process lets the warnings be compared on standard error while the exit code shows
  // that the run ended normally.
  auto r = RunInChild([&] {
    gBData d;
    d.SetFile(path.c_str());
    d.ReadFile();
    std::cout << d.GetNGPoints() << " " << d.ValPt(0) << "\n";
  });
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.out, "1 OK\n");
  EXPECT_EQ(r.err, Warning("Function:   gBData::ReadFile()",
                           "PROBLEM DECODING BSW-CRD DATA IN LINE: 8 VALUES IN LINE [!=9]") +
                       Warning("Function:   gBData::ReadFile()",
                               "PROBLEM DECODING BSW-CRD DATA IN LINE: 10 VALUES IN LINE [!=9]"));

  // Nine words that do not scan, and out-of-range epochs, end the run.
  struct Case {
    // These lines all have nine words, so they pass the word count and fail only when the values
    // are scanned or the epoch is checked. With "abc" for X, day and second were already read,
    // hence "2 READ VALUES".
    const char* name;
    const char* content;
    std::string err;
  } const cases[] = {
      {"X not a number", "59000 0.0 abc 2 3 0.1 0.2 0.3 GOPE\n",
       Error("Function:   gBSWc::Parse(*)",
             "PROBLEM READING BSW-CRD VALUES IN LINE: 2 READ VALUES [!=9]")},
      {"day beyond the MJD range", "200000 0.0 1 2 3 0.1 0.2 0.3 GOPE\n",
       Error("Function:   mjd::TestDatum()", "Input MJ DAY not valid!")},
      {"negative second", "59000 -0.5 1 2 3 0.1 0.2 0.3 GOPE\n",
       Error("Function:   mjd::TestDatum()", "Input SECOND not valid!")},
  };
  for (const auto& c : cases) {
    // A good record comes first, so the failure happens after one line has already been stored.
    std::string p = BswFile(std::string("59001 0.0 1 2 3 0.1 0.2 0.3 OK\n") + c.content);
    EXPECT_TRUE(EndsFatally(
        [&] {
          gBData d;
          d.SetFile(p.c_str());
          d.ReadFile();
        },
        "", c.err))
        << c.name;
  }

  // Parse does its own word count and treats a wrong one as fatal, whereas ReadFile only warns
  // about such a line and goes on.
  auto direct = RunInChild([] {
    gBSWc rc;
    rc.Parse("59000 0.0 1 2 3 0.1 0.2 0.3");
  });
  EXPECT_EQ(direct.code, 1);
  EXPECT_EQ(direct.err, Error("Function:   gBSWc::Parse(*)",
                              "PROBLEM DECODING BSW-CRD DATA IN LINE: 8 VALUES IN LINE [!=9]"));

  auto missing = RunInChild([] {
    gBData d;
    // SetFile alone reports the missing file; ReadFile is not needed for the run to end.
    d.SetFile("/nonexistent/list.crd");
  });
  EXPECT_EQ(missing.code, 1);
  EXPECT_EQ(missing.err,
            Error("Kartex", "BSW-CRD COORDINATE FILE: /nonexistent/list.crd CAN NOT BE OPENED!"));
}

TEST(BswFile, StreamReaderEndsTheRunOnAMissingItem)
{
  auto r = RunInChild([] {
    gBSWc rc;
    std::istringstream s("59000 10.0 1 2 3 0.1 0.2 0.3 GOPE");
    s >> rc;
    std::cout << rc.Pt << " " << static_cast<double>(rc.sPos.GetZ()) << "\n";
    // The third sigma and the name are missing. The message names the whole group, <sPos>, not the
    // single component. The output of the first record shows that only this second read ends the
    // run.
    std::istringstream bad("59000 10.0 1 2 3 0.1 0.2");
    bad >> rc;
  });
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.out, "GOPE 0.3\n");
  EXPECT_EQ(r.err, Error("Function:   gBSWc::operator>>", "Problem reading <sPos> value!"));
}

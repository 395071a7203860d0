// The CV coordinate and velocity record and file: the line layout both ways,
// the bad-line rules, the written file read back, and the choice of one
// record per name prefix.
#include <cmath>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "crds/gCVData.h"
#include "functions/KotnePretvorbe.h"
#include "functions/cstringf.h"
#include "gdata/elipsoid.h"

using namespace std::string_literals;
using testsupport::RunInChild;
using testsupport::ScratchDir;
using testsupport::WriteFile;

namespace {

// The 28 words of one record line, in file order.
const std::vector<std::string> kWords = {
    "12",         "GSR1",        "4292611.20897", "1113640.02", "4569213.74603", "0.00123",
    "0.00045",    "0.00067",     "-0.01234",      "0.01765",    "0.01123",       "0.0001",
    "0.0002",     "0.0003",      "46.04822331234", "14.54378765432", "351.12345", "0.001",
    "0.002",      "0.003",       "0.01612",       "0.02034",    "0.0011",        "0.0001",
    "0.0002",     "0.0005",      "2024-03-05",    "12:30:07.6"};

// Positions in kWords of the words that the tests replace. They have to follow when the order of
// the words changes.
enum Word { kId = 0, kName = 1, kX = 2, kLat = 14, kLon = 15, kDate = 26, kTime = 27 };

// Joins the words with two blanks and adds no newline; callers that write a file append it
// themselves.
std::string Line(std::vector<std::string> words = kWords) {
  std::string s;
  for (const auto& w : words) s += (s.empty() ? "" : "  ") + w;
  return s;
}

// k must be a valid index of kWords, best taken from Word, since the element access is unchecked.
std::string LineWith(std::size_t k, const std::string& word) {
  std::vector<std::string> w = kWords;
  w[k] = word;
  return Line(w);
}

std::string WriteCv(const std::string& content) {
  std::string path = ScratchDir() + "/crdvel.cv";
  WriteFile(path, content);
  return path;
}

// Reads a file, collecting what the reader reports on standard error.
std::string Load(gCVData& cv, const std::string& path) {
  std::ostringstream err;
  // The reports go into a local buffer that is lost if the reader ends the process, which is why
  // the fatal cases use LoadDirect. The old buffer is put back before the local one goes out of
  // scope.
  std::streambuf* old = std::cerr.rdbuf(err.rdbuf());
  cv.SetFile(path.c_str());
  cv.ReadFile();
  std::cerr.rdbuf(old);
  return err.str();
}

// For the fatal paths: the reports stay on standard error.
void LoadDirect(gCVData& cv, const std::string& path) {
  cv.SetFile(path.c_str());
  cv.ReadFile();
}

std::string Printed(gCVData& cv) {
  std::ostringstream out;
  cv.Print(out);
  return out.str();
}

// The newline is removed from each line, and a newline at the end of the text adds no empty last
// element. A printed file with two records therefore has five lines: header, rule, two records and
// rule.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  return lines;
}

// The mark stands on both sides of the message and the routine name appears twice. The texts are
// compared exactly, including the blanks and the two closing newlines.
std::string Frame(const char* mark, const char* kind, const char* goOn, const std::string& routine,
                  const std::string& msg) {
  return std::string("\n") + mark + " " + routine + ": " + kind + " -> " + msg + " " + mark +
         "\n     " + goOn + " " + routine + " ... \n\n";
}
std::string ErrorFrame(const std::string& routine, const std::string& msg) {
  return Frame("****", "Error", "Exiting", routine, msg);
}
std::string WarningFrame(const std::string& routine, const std::string& msg) {
  return Frame("####", "Warning", "Continuing", routine, msg);
}

// No newline here, because this is compared with a line that Lines has already split off.
const std::string kHeader =
    "#   ID STATION NAME             X[m]              Y[m]              Z[m]         SX[m]"
    "       SY[m]       SZ[m]     VX[m/y]     VY[m/y]     VZ[m/y]    SVX[m/y]    SVY[m/y]"
    "    SVZ[m/y]         LAT[deg]         LON[deg]      HGT[m]     SLAT[m]     SLON[m]"
    "     SHGT[m]     VN[m/y]     VE[m/y]     VH[m/y]    SVN[m/y]    SVE[m/y]    SVH[m/y]"
    "   YYYY-MM-DD HH:MM:SS";

// kWords as the writer lays it out, field by field.
const std::string kRecord =
    "    12 GSR1         "
    "     4292611.20897     1113640.02000     4569213.74603"
    "     0.00123     0.00045     0.00067"
    "    -0.01234     0.01765     0.01123"
    "     0.00010     0.00020     0.00030"
    "   46.04822331234   14.54378765432"
    "   351.12345"
    "     0.00100     0.00200     0.00300"
    "     0.01612     0.02034     0.00110"
    "     0.00010     0.00020     0.00050"
    "   2024-03-05 12:30:08";

// The stream operator ends the record with a newline, so the result is kRecord and one more
// character.
std::string Written(gCVp& rec) {
  std::ostringstream out;
  out << rec;
  return out.str();
}

}  // namespace

TEST(CvRecord, ParseFillsEveryMember) {
  gCVp rec;
  // A record that has not been parsed has the id -1.
  EXPECT_EQ(rec.ValId(), -1);
  EXPECT_EQ(rec.GetNValsInLine(), 28);
  rec.Parse(Line().c_str());
  EXPECT_EQ(rec.ValId(), 12);
  EXPECT_EQ(rec.ValPt(), "GSR1");
  EXPECT_EQ(rec.ValXPos().GetY(), 1113640.02L);
  EXPECT_EQ(rec.ValSXPos().GetZ(), 0.00067L);
  EXPECT_EQ(rec.ValXVel().GetX(), -0.01234L);
  EXPECT_EQ(rec.ValSXVel().GetY(), 0.0002L);
  EXPECT_EQ(rec.ValSGPos().GetE(), 0.002L);
  EXPECT_EQ(rec.ValGVel().GetU(), 0.0011L);
  EXPECT_EQ(rec.ValSGVel().GetN(), 0.0001L);
  // 2024-01-01 is day 60310; 31 days of January, 29 of February and 4 of March later it is 60374.
  // The time 12:30:07.6 gives 43200 + 1800 + 7.6 = 45007.6 seconds.
  EXPECT_EQ(rec.ValEph().GetMJDay(), 60374u);
  EXPECT_NEAR(static_cast<double>(rec.ValEph().GetSecond()), 45007.6, 1e-9);
  flh want;
  // The file holds degrees but the record keeps radians, so the expected position is converted in
  // the same way before the comparison.
  want.Set(deg2rad(46.04822331234L), deg2rad(14.54378765432L), 351.12345L);
  EXPECT_TRUE(rec.ValGPos() == want);
}

TEST(CvRecord, WritesTheColumnsOfTheLayout) {
  gCVp rec;
  rec.Parse(Line().c_str());
  std::string text = Written(rec);
  EXPECT_EQ(text, kRecord + "\n");
  // The widths add up to 20 for id and name, 54 for the position, 108 for its sigmas and the
  // velocity columns, 46 for latitude, longitude and height, 108 for their sigmas and velocities,
  // and 22 for the epoch.
  EXPECT_EQ(kRecord.size(), 358u);
  // flhns::Unit is shared by the whole process, so printing a record changes what later code finds
  // there.
  EXPECT_EQ(flhns::Unit, flhns::DEG);  // the writer leaves its settings
}

// A second that rounds to 60 is written as the next minute, here the next year.
TEST(CvRecord, SecondThatRoundsToSixtyCarries) {
  gCVp rec;
  rec.Parse([] {
    std::vector<std::string> w = kWords;
    w[kDate] = "2023-12-31";
    w[kTime] = "23:59:59.6";
    return Line(w);
  }().c_str());
  std::string text = Written(rec);
  // 59.6 rounds to 60, which must carry through minute, hour, day, month and year; a time of
  // 23:59:60 would not be readable again.
  EXPECT_EQ(text.substr(text.size() - 22), "  2024-01-01 00:00:00\n");
}

TEST(CvRecord, ParseRefusesAnotherWordCount) {
  std::vector<std::string> w = kWords;
  w.pop_back();
  // A wrong word count is fatal when Parse is called directly, so the call runs in a child.
  // ReadFile meets the same count with a warning.
  auto r = RunInChild([&] {
    gCVp rec;
    rec.Parse(Line(w).c_str());
  });
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.err, ErrorFrame("Function:   gCVp::Parse(*)",
                              "PROBLEM DECODING CRD/VEL DATA IN LINE: 27 VALUES IN LINE [!=28]"));
}

// Word counts of 27 and 29 test both sides of the required 28. Each such line gives one warning
// and is left out, while the records around it are kept.
TEST(CvFile, ReadsRecordsAndSkipsLinesOfOtherWordCounts) {
  std::vector<std::string> w27 = kWords, w29 = kWords;
  w27.pop_back();
  w29.push_back("extra");
  std::vector<std::string> longName = kWords;
  longName[kId] = "7";
  // 45 characters, far more than the name column of the writer holds; the reader must still keep
  // the whole name.
  longName[kName] = std::string(40, 'N') + "_LONG";
  // A valid record on a line far longer than 510 characters is read whole.
  std::string wide = Line(longName);
  wide.insert(wide.find("4292611"), std::string(600, ' '));
  std::string path =
      WriteCv("# comment line\n" + Line(w27) + "\n" + Line() + "\n" + Line(w29) + "\n" + wide + "\n");

  gCVData cv;
  std::string err = Load(cv, path);
  // The numbers in the warnings count every line of the file, including the comment, so the first
  // bad line is number 2.
  EXPECT_EQ(err,
            WarningFrame("Function:   gCVData::ReadFile()",
                         "PROBLEM DECODING ZOLVA-CRD/VEL DATA IN LINE 2: 27 VALUES IN LINE [!=28]") +
                WarningFrame("Function:   gCVData::ReadFile()",
                             "PROBLEM DECODING ZOLVA-CRD/VEL DATA IN LINE 4: 29 VALUES IN LINE [!=28]"));
  ASSERT_EQ(cv.GetNGPoints(), 2);
  EXPECT_EQ(cv.ValId(0), 12);
  EXPECT_EQ(cv.ValPt(0), "GSR1");
  EXPECT_EQ(cv.ValId(1), 7);
  EXPECT_EQ(cv.ValPt(1), longName[kName]);
  EXPECT_EQ(cv.ValXPos(1).GetX(), 4292611.20897L);
  EXPECT_EQ(cv.ValEph(1).GetMJDay(), 60374u);
}

TEST(CvFile, WrittenFileReadsBackIntoTheSameRecords) {
  std::vector<std::string> second = kWords;
  second[kId] = "3";
  second[kName] = "ZIMM00CHE";
  // Latitude and longitude are negative and the latitude is close to its limit, which fills the
  // columns with a sign and all eleven decimals. The time "0:0:0" shows that one-digit fields are
  // accepted.
  second[kLat] = "-89.99999999999";
  second[kLon] = "-179.5";
  second[kDate] = "1999-12-31";
  second[kTime] = "0:0:0";
  gCVData cv;
  Load(cv, WriteCv(Line() + "\n" + Line(second) + "\n"));
  std::string text = Printed(cv);

  std::vector<std::string> lines = Lines(text);
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0], kHeader);
  // The rule starts with '#', as the header does, so reading the written file back skips both
  // without a warning.
  EXPECT_EQ(lines[1], "#" + std::string(357, '-'));
  EXPECT_EQ(lines[4], lines[1]);
  EXPECT_EQ(lines[2], kRecord);
  for (const auto& l : lines) EXPECT_EQ(l.size(), 358u);
  // Every column must keep at least one blank before it; two that touch would be counted as one
  // word and the reader would refuse the line.
  for (int i : {2, 3}) EXPECT_EQ(cwords(lines[i].c_str()), 28);

  gCVData back;
  EXPECT_EQ(Load(back, WriteCv(text)), "");
  ASSERT_EQ(back.GetNGPoints(), 2);
  // Seconds were already rounded by the first writing, so the second writing must change nothing.
  EXPECT_EQ(Printed(back), text);
  EXPECT_EQ(back.ValPt(1), "ZIMM00CHE");
  EXPECT_EQ(back.ValId(1), 3);
  // The last day before 2000-01-01, which is day 51544.
  EXPECT_EQ(back.ValEph(1).GetMJDay(), 51543u);
  EXPECT_EQ(back.ValEph(1).GetSecond(), 0.0L);
  // Read back, the epoch carries the second rounded to whole seconds.
  EXPECT_EQ(back.ValEph(0).GetSecond(), 45008.0L);
  EXPECT_EQ(back.ValXPos(0).GetZ(), 4569213.74603L);
  EXPECT_EQ(back.ValGVel(0).GetE(), 0.02034L);
}

TEST(CvFile, PositionOutOfRangeEndsTheRunWhenStored) {
  struct Case {
    std::size_t word;
    const char* value;
    const char* msg;  // empty: accepted
  };
  // Latitude 90 itself is accepted. Longitude 200 is refused although -160 names the same
  // meridian: the reader checks the range and does not wrap the angle.
  const Case cases[] = {{kLat, "90.5", "Input LATITUDE not valid"},
                        {kLat, "-91", "Input LATITUDE not valid"},
                        {kLon, "200", "Input LONGITUDE not valid"},
                        {kLon, "-160", ""},
                        {kLat, "90", ""}};
  for (const auto& c : cases) {
    std::string path = WriteCv(LineWith(c.word, c.value) + "\n");
    auto r = RunInChild([&] {
      gCVData cv;
      LoadDirect(cv, path);
      // The count is printed only after the file has been read, so empty output shows that the run
      // ended during reading.
      std::cout << cv.GetNGPoints();
    });
    if (*c.msg) {
      EXPECT_EQ(r.code, 1) << c.value;
      EXPECT_EQ(r.err, ErrorFrame("Function:   flh::TestPos()", c.msg)) << c.value;
      EXPECT_EQ(r.out, "") << c.value;
    } else {
      EXPECT_EQ(r.code, 0) << c.value;
      EXPECT_EQ(r.out, "1") << c.value;
    }
  }
}

// A line of 28 words that does not scan ends the run, on line 2 after a good one.
TEST(CvFile, LinesThatDoNotScanEndTheRun) {
  const std::string parse = "Function:   gCVp::Parse(*)";
  struct Case {
    std::size_t word;
    const char* value;
    std::string routine, msg;
  };
  // None of the replacement words contains a blank, so each line still has 28 words and reaches
  // Parse. The count in a message is the number of values scanned before the mismatch:
  // "2024/03/05" gives 1, because the scan stops at the first '/'.
  const std::vector<Case> cases = {
      {kX, "abc", parse, "PROBLEM READING CRD/VEL VALUES IN LINE: 2 READ VALUES [!=28]"},
      {kId, "x12", parse, "PROBLEM READING CRD/VEL VALUES IN LINE: 0 READ VALUES [!=28]"},
      {kDate, "2024/03/05", parse, "PROBLEM READING DATE IN CRD/VEL VALUES: 1 READ VALUES [!=3]"},
      {kDate, "2024-03", parse, "PROBLEM READING DATE IN CRD/VEL VALUES: 2 READ VALUES [!=3]"},
      {kTime, "12-30-07", parse, "PROBLEM READING TIME IN CRD/VEL VALUES: 1 READ VALUES [!=3]"},
      {kTime, "12:30", parse, "PROBLEM READING TIME IN CRD/VEL VALUES: 2 READ VALUES [!=3]"},
      {kDate, "2024-13-05", "Function:   ymdhms::TestDatum()", "Input MONTH not valid!"},
      {kTime, "24:00:00", "Function:   ymdhms::TestDatum()", "Input HOUR not valid!"},
      // 67437 would wrap to 1901 in 16 bits.
      {kDate, "67437-03-05", "Function:   ymdhms::TestDatum()", "Input YEAR not valid!"},
  };
  for (const auto& c : cases) {
    // The good record in front shows that an earlier success does not soften the failure.
    std::string path = WriteCv(Line() + "\n" + LineWith(c.word, c.value) + "\n");
    auto r = RunInChild([&] {
      gCVData cv;
      LoadDirect(cv, path);
    });
    EXPECT_EQ(r.code, 1) << c.value;
    EXPECT_EQ(r.err, ErrorFrame(c.routine, c.msg)) << c.value;
  }

  std::string missing = ScratchDir() + "/none.cv";
  auto r = RunInChild([&] {
    gCVData cv;
    cv.SetFile(missing.c_str());
  });
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.err, ErrorFrame("Kartex", "ZOLVA-CRD/VEL FILE: " + missing + " CAN NOT BE OPENED!"));
}

// The ids 1 to 5 follow the order in the file and tell which record was chosen. ABCD05SVN occurs
// twice, as 2 and 4, to show what happens when the greatest name is not unique.
TEST(CvFile, SetUniqueKeepsTheGreatestNamePerPrefix) {
  std::string content;
  int id = 0;
  for (const char* name : {"ABCD00SVN", "ABCD05SVN", "EFGH00SVN", "ABCD05SVN", "ABCD01SVN"}) {
    std::vector<std::string> w = kWords;
    w[kId] = std::to_string(++id);
    w[kName] = name;
    content += Line(w) + "\n";
  }
  gCVData cv;
  Load(cv, WriteCv(content));
  // Among the names that start with ABCD the greatest is ABCD05SVN. Of its two records the earlier
  // one, id 2, is kept, and EFGH00SVN is alone in its group, so two records remain.
  EXPECT_EQ(cv.SetUnique(4), 2);
  std::vector<std::string> lines = Lines(Printed(cv));
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[2].substr(0, 20), "     2 ABCD05SVN    ");
  EXPECT_EQ(lines[3].substr(0, 20), "     3 EFGH00SVN    ");

  // The whole name when it is shorter than the prefix; every name its own prefix.
  EXPECT_EQ(cv.SetUnique(20), 4);
  lines = Lines(Printed(cv));
  ASSERT_EQ(lines.size(), 7u);
  // Position 5 is the last character of the six-character id column, where a one-digit id stands.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(lines[2 + i].substr(5, 1), "1235"s.substr(i, 1)) << i;
}

TEST(CvStream, ReaderTakesAWrittenRecordBack) {
  gCVp rec;
  rec.Parse(Line().c_str());
  std::istringstream in(Written(rec));
  gCVp back;
  in >> back;
  // The reader leaves the shared unit at radians, where the writer leaves degrees. This has to be
  // checked before Written is called again below, which switches it back.
  EXPECT_EQ(flhns::Unit, flhns::RAD);
  EXPECT_EQ(back.ValId(), 12);
  EXPECT_EQ(back.ValPt(), "GSR1");
  EXPECT_EQ(back.ValSGVel().GetU(), 0.0005L);
  EXPECT_TRUE(back.ValGPos() == rec.ValGPos());
  // The written text holds 12:30:08, so 45007.6 comes back as 45008.
  EXPECT_EQ(back.ValEph().GetSecond(), 45008.0L);
  EXPECT_EQ(Written(back), Written(rec));
}

// A missing item, or a number that cannot be read, gives "Problem reading"; a date or time that is
// present but has the wrong separators gives "Problem decoding". The message names the group, so a
// bad third coordinate is reported as <xPos >.
TEST(CvStream, ReaderFaultsByItem) {
  struct Case {
    std::string text, msg;
  };
  // The shortened texts are cut out of a valid record, so everything before the cut reads normally
  // and the fault lies exactly at the item named in the message.
  std::string full = kRecord;
  const std::vector<Case> cases = {
      {"x", "Problem reading <Id   > value!"},
      {"12 GSR1 1 2 x", "Problem reading <xPos > value!"},
      {full.substr(0, full.find("   46.048")), "Problem reading <gPos > value!"},
      {full.substr(0, full.rfind(' ')), "Problem reading <eph:TIME> value!"},
      {full.substr(0, full.find("2024")) + "2024.03.05 12:30:08", "Problem decoding <eph:DATE> value!"},
      {full.substr(0, full.find("12:30")) + "12.30.08", "Problem decoding <eph:TIME> value!"},
  };
  for (const auto& c : cases) {
    auto r = RunInChild([&] {
      std::istringstream in(c.text);
      gCVp rec;
      in >> rec;
    });
    EXPECT_EQ(r.code, 1) << c.text;
    EXPECT_EQ(r.err, ErrorFrame("Function:   gCVp::operator>>", c.msg)) << c.text;
  }
}

// The values that Kartex derives are checked against the columns before the result file is
// written: a height recomputed from a position far from the ellipsoid, a transformed
// velocity or position beyond its columns; each record that passes writes a line of 28 words.
TEST(CvRecord, InLayoutHoldsWhatTheColumnsHold) {
  elipsoid grs80;
  grs80.Set(0);
  // Position columns hold magnitudes below 1e10, height and velocity columns magnitudes below 1e4.
  // A height of -10000.00000 fills all 12 characters of its column and would touch the longitude
  // before it, while -9999.99998 takes 11 and leaves a blank.
  const struct {
    const char* what;
    long double x, v, h;  // X, VX, and a height (NAN: the one of the position)
    bool holds;
  } cases[] = {
      {"as read", 4292611.20897L, -0.01234L, 351.12345L, true},
      {"height at its limit", 4292611.20897L, -0.01234L, -9999.99998L, true},
      {"height of 1e4 m", 4292611.20897L, -0.01234L, -10000, false},
      {"height of a position at 1e9 m", 1e9L, -0.01234L, NAN, false},
      {"X just below 1e10 m", 9999999999.99998L, -0.01234L, 351.12345L, true},
      {"X of 1e10 m", 1e10L, -0.01234L, 351.12345L, false},
      {"velocity of 1e4 m/yr", 4292611.20897L, 1e4L, 351.12345L, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    gCVp rec;
    rec.Parse(Line().c_str());
    // This is a reference into the record, so the Set call changes the record itself.
    xyz& p = rec.ValXPos();
    p.Set(c.x, p.GetY(), p.GetZ());
    rec.ValXVel().Set(c.v, 0, 0);
    flh g = xyz2flh(p, grs80);
    // The height follows from the changed X, so a large X alone would also spoil the height.
    // Setting it to a given value leaves just one quantity out of range per case; NAN keeps the
    // computed height, which is the one under test at 1e9 m.
    if (!std::isnan(c.h)) g.Set(g.GetF(), g.GetL(), c.h);
    rec.ValGPos() = g;
    EXPECT_EQ(rec.InLayout(), c.holds);
    // Records that do not fit are not written; the word count is promised only for those that pass
    // InLayout.
    if (!c.holds) continue;
    std::ostringstream out;
    out << std::fixed << rec;
    EXPECT_EQ(cwords(out.str().c_str()), 28) << out.str();
  }
}

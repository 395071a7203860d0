// Fault reports of the value classes in the older library form: the class's
// own short frame on standard output, exit code 1, nothing on standard error;
// the ellipsoid index in the estimator's program frame on standard error.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "GNSS/ClassError.h"
#include "TestSupport.h"
#include "functions/FixedText.h"
#include "functions/FunConst.h"
#include "gdata/elipsoid.h"
#include "gdata/TimeClasses.h"
#include "gdata/flh.h"
#include "matrix/matrix.h"

namespace {

using testsupport::EndsFatally;
using testsupport::ProcessResult;
using testsupport::RunInChild;

// The class name appears twice, in the opening and in the closing line, so both come from the one
// argument.
std::string ClassFrame(const std::string& cls, const std::string& text)
{
  return "\n**** " + cls + ": Error -> " + text + " ****\n     Exiting class " + cls + " ... \n";
}

// `cls` and `text` are the two variable parts of the frame; `what` only labels a failing case.
struct FatalCase {
  const char* what;
  std::function<void()> body;
  const char* cls;
  const char* text;
};

// Standard output must equal the frame exactly and standard error must be empty, so any additional
// output fails the case too.
void ExpectClassFrames(const std::vector<FatalCase>& cases)
{
  for (const FatalCase& k : cases) {
    EXPECT_TRUE(EndsFatally(k.body, ClassFrame(k.cls, k.text), "")) << k.what;
  }
}

TEST(OlderFlhErrors, RangeFaultsWriteTheClassFrameOnStandardOutput)
{
  // Angles are in radians: latitude is limited to pi/2 either way and longitude to pi, so 2 and 4
  // lie outside. The sum of two valid latitudes of 1 gives 2, over pi/2 = 1.5708, and is caught as
  // well.
  ExpectClassFrames({
      {"latitude 2 rad", [] { flh p(2, 0, 0); }, "flh", "LATITUDE not valid"},
      {"latitude below -pi/2", [] { flh p(-pi / 2 - 1e-3L, 0, 0); }, "flh", "LATITUDE not valid"},
      {"longitude 4 rad", [] { flh p(0, 4, 0); }, "flh", "LONGITUDE not valid"},
      {"both bad: latitude first", [] { flh p(2, 4, 0); }, "flh", "LATITUDE not valid"},
      {"assignment of an unchecked Set", [] {
         // Set stores -3.5 without a check although it is below -pi. The fault appears only when
         // the object is assigned to another one.
         flh a;
         a.Set(0, -3.5L, 0);
         flh b;
         b = a;
       }, "flh", "LONGITUDE not valid"},
      {"sum beyond the pole", [] { flh p = flh(1, 0, 0) + flh(1, 0, 0); }, "flh",
       "LATITUDE not valid"},
  });
}

TEST(OlderFlhErrors, BoundsThemselvesPassSilently)
{
  // The limits are inclusive on both sides, for the constructor and for the assignment, which
  // checks again.
  const ProcessResult r = RunInChild([] {
    flh p(pi / 2, -pi, 0);
    flh q(-pi / 2, pi, 0);
    q = p;
  });
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "");
}

TEST(OlderFlhErrors, FrameFollowsEarlierOutputOnItsOwnLines)
{
  // Text already waiting in std::cout must come out ahead of the frame. The frame's own leading
  // line break then leaves an empty line between them.
  const ProcessResult r = RunInChild([] {
    std::cout << "report line\n";
    flh p(2, 0, 0);
  });
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.out, "report line\n" + ClassFrame("flh", "LATITUDE not valid"));
}

// A table composed in memory and written in pieces: the rows before a fault
// (the last one in part) come before the frame on the same stream.
TEST(OlderFaultFrames, FollowTheRowsComposedBeforeThem)
{
  // The second row has no line end: the line break that opens either frame finishes it. Text fills
  // 5 places and Int 6, both set to the right.
  const std::string rows = "  PT1     1\n  PT2";
  const std::string stars(60, '*');
  const std::vector<std::pair<std::function<void()>, std::string>> cases = {
      {[] { flh p(2, 0, 0); }, ClassFrame("flh", "LATITUDE not valid")},
      {[] {
         matrix<long double> m(2, 2);
         m(2, 0) = 1;
       }, "\n" + stars + "\nMATRIX::ERROR:\n\n"},
  };
  for (const auto& c : cases) {
    const std::function<void()>& fault = c.first;
    const std::string& frame = c.second;
    const ProcessResult r = RunInChild([&fault] {
      FieldLine line(std::cout);
      line.Text("PT1", 5);
      line.Int(1, 6);
      line.End();
      line.Text("PT2", 5);
      // The fault strikes while the second row is still open, before any End for it.
      fault();
    });
    EXPECT_EQ(r.code, 1);
    // Only the start of the output is compared, because the matrix entry above holds just the
    // opening of its frame.
    EXPECT_EQ(r.out.substr(0, rows.size() + frame.size()), rows + frame);
  }
}

TEST(OlderEllipsoidError, BadIndexEndsInTheEstimatorFrame)
{
  // One index above the valid ones and one below. The streams are the reverse of the other value
  // classes: standard output stays empty and the frame, which names the program instead of a
  // class, goes to standard error.
  for (int index : {5, -1}) {
    EXPECT_TRUE(EndsFatally(
        [index] {
          elipsoid e;
          e.Set(index);
        },
        "",
        "\n**** Velmor++: Error -> Improper ELLIPSOID setting! ****\n"
        "     Exiting Velmor++ ... \n\n"))
        << index;
  }
}

TEST(OlderTimeErrors, EachFieldReportsItsShortText)
{
  // Fields are checked from the largest unit down, so week 12000 is reported before second -1, and
  // month 0 before hour 25. Upper limits of the seconds are exclusive: 604800, 86400 and 60 all
  // fail. 2100 is divisible by 100 but not by 400, so it has no 29 February. Day 366 of 2021 is
  // reported as a bad month, not as a bad day.
  ExpectClassFrames({
      {"GPS week 12000", [] { GPSws t(12000, 0); }, "GPSws", "WEEK not valid"},
      {"GPS week before a bad second", [] { GPSws t(12000, -1); }, "GPSws", "WEEK not valid"},
      {"GPS second 604800", [] { GPSws t(100, 604800); }, "GPSws", "SECOND not valid"},
      {"GPS second below 0", [] { GPSws t(100, -1e-3L); }, "GPSws", "SECOND not valid"},
      {"MJ day 200000", [] { mjd t(200000, 0); }, "mjd", "MJDAY not valid"},
      {"MJ day before a bad second", [] { mjd t(200000, 86400); }, "mjd", "MJDAY not valid"},
      {"MJD second 86400", [] { mjd t(60000, 86400); }, "mjd", "SECOND not valid"},
      {"year 1900", [] { ymdhms t(1900, 1, 1, 0, 0, 0); }, "ymdhms", "YEAR not valid"},
      {"year 2200", [] { ymdhms t(2200, 1, 1, 0, 0, 0); }, "ymdhms", "YEAR not valid"},
      {"month 13", [] { ymdhms t(2020, 13, 1, 0, 0, 0); }, "ymdhms", "MONTH not valid"},
      {"29 February 2100", [] { ymdhms t(2100, 2, 29, 0, 0, 0); }, "ymdhms", "DAY not valid"},
      {"hour 24", [] { ymdhms t(2020, 1, 1, 24, 0, 0); }, "ymdhms", "HOUR not valid"},
      {"minute 60", [] { ymdhms t(2020, 1, 1, 0, 60, 0); }, "ymdhms", "MINUTE not valid"},
      {"second 60", [] { ymdhms t(2020, 1, 1, 0, 0, 60); }, "ymdhms", "SECOND not valid"},
      {"field order: month before hour", [] { ymdhms t(2020, 0, 1, 25, 0, 0); }, "ymdhms",
       "MONTH not valid"},
      {"single setter", [] { ymdhms t(2020, 1, 1, 0, 0, 0); t.SetMinute(61); }, "ymdhms",
       "MINUTE not valid"},
      {"31 April from SetDay then SetMonth, caught by the copy", [] {
         // Day 31 is valid while the month is March, and SetMonth does not look at the day again.
         // The object then holds 31 April until the copy constructor checks all of it.
         ymdhms t(2020, 3, 1, 0, 0, 0);
         t.SetDay(31);
         t.SetMonth(4);
         ymdhms u(t);
       }, "ymdhms", "DAY not valid"},
      {"day 366 of 2021", [] { ymdhms t; t.SetDayOfYear(2021, 366); }, "ymdhms",
       "MONTH not valid"},
  });
}

TEST(OlderTimeErrors, ValidLimitsPassSilently)
{
  // These are the nearest valid neighbours of the faults above: week 11999, day 199999, the years
  // 1901 and 2199, and seconds just below their limits. 2000 is a leap year because it is
  // divisible by 400.
  const ProcessResult r = RunInChild([] {
    ymdhms a(1901, 1, 1, 0, 0, 0);
    ymdhms b(2199, 12, 31, 23, 59, 59.999L);
    ymdhms c(2000, 2, 29, 0, 0, 0);
    mjd d(199999, 86399.999L);
    GPSws w(11999, 604799.999L);
  });
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "");
}

// The older ymdhms and mjd split their seconds with the carry of the free
// split: 60 s into the minute, 60 min into the hour, the hour not wrapped.
TEST(OlderTimeSplit, YmdhmsAndMjdCarryLikeTheFreeSplit)
{
  // The first value is 23:59:59.99999999995, close enough to 60 s to carry through minute and hour
  // up to 24. The second is 3600 + 2 * 60 + 3.5.
  const struct {
    long double s;
    std::uint16_t h, m;
    long double sec;
  } cases[] = {{86399.99999999995L, 24, 0, 0}, {3723.5L, 1, 2, 3.5L}, {43200, 12, 0, 0}};
  for (const auto& k : cases) {
    // Start values that no case expects, so an output left unwritten is noticed.
    std::uint16_t h = 99, m = 99;
    long double sec = -1;
    Sec2HMS(k.s, h, m, sec);
    EXPECT_EQ(h, k.h) << k.s;
    EXPECT_EQ(m, k.m) << k.s;
    EXPECT_NEAR(sec, k.sec, 1e-9L) << k.s;
  }
}

TEST(OlderGPSwsSplit, HasNoCarryAtSixtySeconds)
{
  std::uint16_t h = 0, m = 0;
  long double s = 0;
  // The same input as in the carry test stays at 23:59 here, with 86399.99999999995 - 86340 =
  // 59.99999999995 s. Printed with few decimals, such a value shows as 60.
  classerror::GPSwsSec2HMS(86399.99999999995L, h, m, s);
  EXPECT_EQ(h, 23);
  EXPECT_EQ(m, 59);
  EXPECT_LT(s, 60.0L);
  EXPECT_GT(s, 60.0L - 1e-9L);

  // Away from the minute boundary both splits agree: 1 h, 2 min and 3.5 s.
  classerror::GPSwsSec2HMS(3723.5L, h, m, s);
  EXPECT_EQ(h, 1);
  EXPECT_EQ(m, 2);
  EXPECT_NEAR(s, 3.5L, 1e-12L);
}

}  // namespace

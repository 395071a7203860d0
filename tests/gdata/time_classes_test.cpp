/*
 * Tests the calendar type ymdhms, the Modified Julian Day type mjd and the GPS week type GPSws:
 * accepted ranges, arithmetic in seconds, comparison, reading and printing. Rejected values end
 * the process, so such cases are passed as lambdas to ExpectFatal together with the expected
 * function line and message, while long runs of valid values go through RunInChild. Printing is
 * steered by mutable namespace-level settings; the fixture resets them around a test, and the
 * layout tests set them just before the insertion that reads them. The tests are mainly tables of
 * input and expected result, with printed text compared character by character.
 */
#include <cmath>
#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "gdata/TimeClasses.h"
#include "time_test_frame.h"

using timetest::ExpectFatal;

namespace {

// Function lines expected when the check of a complete value fails. The single setters report
// under their own names, so this text shows which check fired, not merely that one did.
const char kDatumY[] = "Function:   ymdhms::TestDatum()";
const char kDatumM[] = "Function:   mjd::TestDatum()";
const char kDatumG[] = "Function:   GPSws::TestDatum()";

// Every test starts from the default print settings.
class TimeClasses : public ::testing::Test {
 protected:
  // The settings are shared by the whole program. A layout test that left NDecSecond at 0, say,
  // would change the text expected by a later test.
  void SetUp() override
  {
    gpswsns::NDecSecond = 1;
    gpswsns::PrintFormat = gpswsns::GPSWS;
    mjdns::NDecSecond = 1;
    mjdns::PrintFormat = mjdns::MJDSEC;
    ymdhmsns::NDecSecond = 1;
    ymdhmsns::PrintFormat = ymdhmsns::YMDHMS;
    ymdhmsns::PrintType = ymdhmsns::NORINEX;
  }
  // Resetting afterwards as well protects tests outside this fixture that run later in the same
  // program.
  void TearDown() override { SetUp(); }
};

// Goes through operator<<, so the result depends on the current print settings. With the defaults
// a ymdhms comes out with a leading blank and one decimal of the second.
template <typename T>
std::string Text(const T& t)
{
  std::ostringstream out;
  out << t;
  return out.str();
}

}  // namespace

TEST_F(TimeClasses, ValidEpochsAtTheLimitsAreAccepted)
{
  // A valid value that was wrongly refused would end the process. In a child this becomes an exit
  // code and an error text that can be compared.
  const auto r = testsupport::RunInChild([] {
    ymdhms a(1901, 1, 1, 0, 0, 0);
    ymdhms b(2199, 12, 31, 23, 59, 59.999L);
    // 2000 is divisible by 400 and so has a 29 February; the table of bad values below uses 2100,
    // which has none.
    ymdhms c(2000, 2, 29, 12, 0, 0);
    ymdhms d(2024, 4, 30, 0, 0, 0);
    // Copying is covered separately because it runs the full check again, as the case of 31 April
    // below relies on.
    ymdhms copy(b);
    copy = a;
    mjd m(199999, 86399.999L);
    GPSws g(11999, 604799.999L);
    ymdhms viaSetters;
    viaSetters.SetYear(2024);
    viaSetters.SetMonth(2);
    viaSetters.SetDay(29);
    viaSetters.SetHMS(23, 59, 59.5L);
  });
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.err, "");
}

TEST_F(TimeClasses, EachBadFieldEndsTheRunWithItsMessage)
{
  // Rows sit just past a limit, and a few fix the order of the checks. The date 1900, 13, 32, 24,
  // 60, 60 is wrong in six fields, yet the message about the year must come, because that field is
  // tested first. The second of -1e-12 shows that the lower limit has no tolerance.
  const std::vector<timetest::FatalCase> cases = {
      {"year 1900", [] { ymdhms t(1900, 12, 31, 0, 0, 0); }, kDatumY, "Input YEAR not valid!"},
      {"year 2200", [] { ymdhms t(2200, 1, 1, 0, 0, 0); }, kDatumY, "Input YEAR not valid!"},
      {"month 0", [] { ymdhms t(2000, 0, 1, 0, 0, 0); }, kDatumY, "Input MONTH not valid!"},
      {"month 13", [] { ymdhms t; t.Set(2000, 13, 1, 0, 0, 0); }, kDatumY,
       "Input MONTH not valid!"},
      {"29 Feb 2100", [] { ymdhms t(2100, 2, 29, 0, 0, 0); }, kDatumY, "Input DAY not valid!"},
      {"31 Apr", [] { ymdhms t(2024, 4, 31, 0, 0, 0); }, kDatumY, "Input DAY not valid!"},
      {"day 0", [] { ymdhms t(2024, 1, 0, 0, 0, 0); }, kDatumY, "Input DAY not valid!"},
      {"24 h", [] { ymdhms t(2024, 1, 1, 24, 0, 0); }, kDatumY, "Input HOUR not valid!"},
      {"60 min", [] { ymdhms t(2024, 1, 1, 0, 60, 0); }, kDatumY, "Input MINUTE not valid!"},
      {"60 s", [] { ymdhms t(2024, 1, 1, 0, 0, 60.0L); }, kDatumY, "Input SECOND not valid!"},
      {"negative s", [] { ymdhms t(2024, 1, 1, 0, 0, -1e-12L); }, kDatumY,
       "Input SECOND not valid!"},
      {"year before month", [] { ymdhms t(1900, 13, 32, 24, 60, 60); }, kDatumY,
       "Input YEAR not valid!"},
      {"SetYear", [] { ymdhms t; t.SetYear(2200); }, "Function:   ymdhms::SetYear()",
       "Input YEAR not valid!"},
      {"SetMonth", [] { ymdhms t; t.SetMonth(13); }, "Function:   ymdhms::SetMonth()",
       "Input MONTH not valid!"},
      {"SetDay", [] { ymdhms t; t.SetDay(32); }, "Function:   ymdhms::SetDay()",
       "Input DAY not valid!"},
      {"SetHour", [] { ymdhms t; t.SetHour(24); }, "Function:   ymdhms::SetHour()",
       "Input HOUR not valid!"},
      {"SetMinute", [] { ymdhms t; t.SetMinute(60); }, "Function:   ymdhms::SetMinute()",
       "Input MINUTE not valid!"},
      {"SetSecond", [] { ymdhms t; t.SetSecond(60); }, "Function:   ymdhms::SetSecond()",
       "Input SECOND not valid!"},
      {"SetHMS checks the second last", [] { ymdhms t; t.SetHMS(23, 59, 61); },
       "Function:   ymdhms::SetSecond()", "Input SECOND not valid!"},
      // Single setters check only their own field: 31 April is caught by the next copy.
      {"31 April by setters, then copied",
       [] {
         // 31 March passes at construction and month 4 is valid by itself. The expected function
         // line is that of TestDatum, not SetMonth, which pins the error to the copy.
         ymdhms t(2024, 3, 31, 0, 0, 0);
         t.SetMonth(4);
         ymdhms copy(t);
       },
       kDatumY, "Input DAY not valid!"},
      {"SetDayOfYear year", [] { ymdhms t; t.SetDayOfYear(1900, 1); },
       "Function:   ymdhms::SetDayOfYear()", "Input YEAR not valid!"},
      {"SetDayOfYear 366 of 2021", [] { ymdhms t; t.SetDayOfYear(2021, 366); },
       "Function:   ymdhms::SetDayOfYear()", "Input MONTH not valid!"},
      {"SetDayOfYear 0", [] { ymdhms t; t.SetDayOfYear(2021, 0); },
       "Function:   ymdhms::SetDayOfYear()", "Input MONTH not valid!"},
      {"SetYDec year", [] { ymdhms t; t.SetYDec(2200.25); },
       "Function:   ymdhms::SetDayOfYear()", "Input YEAR not valid!"},
      {"GPS week", [] { GPSws g(12000, 0); }, kDatumG, "Input GPS WEEK not valid!"},
      {"GPS second", [] { GPSws g; g.Set(0, 604800); }, kDatumG, "Input GPS SECOND not valid!"},
      {"GPS negative second", [] { GPSws g(0, -1e-9L); }, kDatumG,
       "Input GPS SECOND not valid!"},
      {"GPS week before second", [] { GPSws g(12000, -1); }, kDatumG,
       "Input GPS WEEK not valid!"},
      {"GPS sum beyond the week, copied",
       [] {
         // 604790 + 20 = 604810 stays in the second field, since the addition neither carries it
         // into the week nor checks it. The copy then meets the limit of 604800.
         GPSws g(1000, 604790);
         g += 20.0L;
         GPSws copy(g);
       },
       kDatumG, "Input GPS SECOND not valid!"},
      {"MJ day", [] { mjd m(200000, 0); }, kDatumM, "Input MJ DAY not valid!"},
      {"MJ second", [] { mjd m; m.Set(100, 86400); }, kDatumM, "Input SECOND not valid!"},
      {"MJ decimal negative", [] { mjd m; m = -1.5L; }, kDatumM, "Input MJ DAY not valid!"},
      {"MJ assigned", [] {
         // The cast selects the overload that adds days rather than seconds: 100 + 200000 =
         // 200100, above the largest accepted day, 199999.
         mjd m(100, 0);
         m += static_cast<std::int32_t>(200000);
         mjd n;
         n = m;
       },
       kDatumM, "Input MJ DAY not valid!"},
  };
  for (const auto& c : cases) ExpectFatal(c);
}

TEST_F(TimeClasses, SecondLimitsAreReadAtEveryCall)
{
  const long double saved = tcns::MaxSecond;
  // Must be set before the child starts, so that the constructor there sees the raised limit and
  // accepts 60.5, a time within the leap second at the end of 2016.
  tcns::MaxSecond = 61;
  const auto r = testsupport::RunInChild([] { ymdhms t(2016, 12, 31, 23, 59, 60.5L); });
  // Restored before the expectation, because other tests rely on a second of 60 being refused.
  tcns::MaxSecond = saved;
  EXPECT_EQ(r.code, 0) << r.err;
}

TEST_F(TimeClasses, MjdSecondsCarryIntoTheDay)
{
  struct Case {
    std::uint32_t day;
    long double second, add;
    std::uint32_t wantDay;
    long double wantSecond;
  };
  // A sum below zero borrows days and a sum of 86400 or more carries them. For example 10 - 172820
  // = -172810; three days of 86400 bring it to 86390, so day 100 becomes 97. In the second row the
  // sum is 5e-13 short of midnight and snaps to the next day, while the third row is 1e-7 short
  // and stays.
  const Case cases[] = {
      {100, 0, -1, 99, 86399},
      {100, 86399.5L, 0.4999999999995L, 101, 0},  // within 1e-12 of the next day
      {100, 86399.5L, 0.4999999L, 100, 86399.9999999L},
      {100, 10, 3 * 86400.0L + 5, 103, 15},
      {100, 10, -(2 * 86400.0L + 20), 97, 86390},
      {100, 86000, 400, 101, 0},
      {100, 86000, 500, 101, 100},
  };
  for (const auto& c : cases) {
    mjd m(c.day, c.second);
    m += c.add;
    EXPECT_EQ(m.GetMJDay(), c.wantDay) << c.day << " " << c.second << " + " << c.add;
    // EXPECT_NEAR takes doubles, hence the casts. Comparing the day exactly beforehand keeps a
    // missed carry from hiding behind the tolerance of the second.
    EXPECT_NEAR(static_cast<double>(m.GetSecond()), static_cast<double>(c.wantSecond), 1e-9)
        << c.day << " " << c.second << " + " << c.add;
    // Subtraction must undo the addition. The result is judged by its distance in seconds, not
    // field by field, so a value a hair before midnight still counts as equal to one just after
    // it. The tolerance also absorbs the 5e-13 added by the snap to the next day.
    mjd back(m);
    back -= c.add;
    EXPECT_NEAR(static_cast<double>(back - mjd(c.day, c.second)), 0.0, 1e-9);
  }
  mjd d(100, 5);
  // With a 32-bit integer the operators count days: 100 + 7 - 2 = 105, and the second stays at 5.
  d += static_cast<std::int32_t>(7);
  d -= static_cast<std::int32_t>(2);
  EXPECT_EQ(d.GetMJDay(), 105u);
  EXPECT_EQ(d.GetSecond(), 5);
}

TEST_F(TimeClasses, GpsSecondsCarryDownButNotUp)
{
  struct Case {
    std::uint16_t week;
    long double second, add;
    std::uint16_t wantWeek;
    long double wantSecond;
  };
  // Whole weeks inside the added value do move the week: two weeks and 10 seconds added to second
  // 5 give week 1002, second 15. What remains is added without a further carry, so 604790 + 20
  // stays 604810. A negative sum borrows instead: 5 - 10 = -5 becomes 604795 of week 999.
  const Case cases[] = {
      {1000, 5, -10, 999, 604795},
      {1000, 5, 2 * 604800.0L + 10, 1002, 15},
      {1000, 604790, 20, 1000, 604810},  // no upward carry
      {1000, 5, -(3 * 604800.0L + 5), 997, 0},
  };
  for (const auto& c : cases) {
    GPSws g(c.week, c.second);
    g += c.add;
    EXPECT_EQ(g.GetWeek(), c.wantWeek) << c.week << " " << c.second << " + " << c.add;
    // Exact comparison is possible here because the inputs and results are whole numbers, which
    // long double holds without rounding.
    EXPECT_EQ(g.GetSecond(), c.wantSecond) << c.week << " " << c.second << " + " << c.add;
  }
  GPSws w(11999, 0);
  // The 16-bit overload adds weeks. 11999 + 65535 = 77534, and less 65536 that is 11998, so the
  // result lands inside the valid range without an error.
  w += static_cast<std::uint16_t>(65535);  // modulo 65536
  EXPECT_EQ(w.GetWeek(), 11998);
  // 284889.5 = 3 * 86400 + 25689.5, so the day of the week counts from 0 and the rest is the
  // second of that day.
  GPSws g(2300, 284889.5L);
  EXPECT_EQ(g.GetWeekDay(), 3);
  EXPECT_EQ(g.GetDaySecond(), 25689.5L);
}

TEST_F(TimeClasses, MjdComparisonsUseTheirTolerances)
{
  // The offsets from second 10 straddle two tolerances: b is near enough for ==, c is not, and e
  // is near enough for >= while still truly later than a.
  const mjd a(100, 10), b(100, 10 + 5e-14L), c(100, 10 + 2e-13L), e(100, 10 + 5e-15L);
  EXPECT_TRUE(a == b);
  EXPECT_FALSE(a == c);
  EXPECT_TRUE(a >= e);
  EXPECT_TRUE(a <= e);
  // The strict operators have no tolerance. For this pair both a < e and a >= e hold, so neither
  // may be written as the negation of the other.
  EXPECT_TRUE(a < e);
  EXPECT_FALSE(a > e);
  EXPECT_FALSE(a >= c);
  EXPECT_TRUE(a <= c);
  EXPECT_TRUE(a == a);
  EXPECT_FALSE(a < a);
  EXPECT_FALSE(a > a);
  // The day decides before the second does: earlier has a far larger second than a, but lies on
  // day 99.
  const mjd later(101, 0), earlier(99, 86399.9L);
  EXPECT_FALSE(a == later);
  EXPECT_TRUE(later > a);
  EXPECT_TRUE(later >= a);
  EXPECT_TRUE(earlier < a);
  EXPECT_TRUE(earlier <= a);
  EXPECT_FALSE(earlier >= a);
  // Differences are in seconds, with 86400 for a day: 86400 + 10 - 20 = 86390. Swapping the
  // operands just changes the sign.
  EXPECT_EQ(mjd(100, 10) - mjd(99, 20), 86390);
  EXPECT_EQ(mjd(99, 20) - mjd(100, 10), -86390);
  EXPECT_EQ(mjd(60000, 0.25L) - mjd(60000, 0.5L), -0.25L);
}

TEST_F(TimeClasses, DecimalValuesAndDayOfYear)
{
  mjd m;
  // Assigning a number splits it into day and fraction: 0.75 * 86400 = 64800. The fraction is
  // exact in binary, which allows the equality tests.
  m = 60000.75L;
  EXPECT_EQ(m.GetMJDay(), 60000u);
  EXPECT_EQ(m.GetSecond(), 64800);
  EXPECT_EQ(mjd(60000, 64800).GetMJDDec(), 60000.75L);

  ymdhms t;
  // 2020 has 366 days, so half of it is 183 full days. That leads to day of year 184, which is 2
  // July.
  t.SetYDec(2020.5);
  EXPECT_EQ(Text(t), " 2020-07-02 00:00:00.0");
  EXPECT_EQ(t.GetYearDec(), 2020.5L);
  t.SetDayOfYear(2020, 366);
  EXPECT_EQ(Text(t), " 2020-12-31 00:00:00.0");
  // Day 60 is 29 February in a leap year (31 + 29). In 2023 below, the same number is 1 March.
  t.SetDayOfYear(2020, 60);
  EXPECT_EQ(Text(t), " 2020-02-29 00:00:00.0");
  t.SetDayOfYear(2021, 365);
  EXPECT_EQ(t.GetMonth(), 12);
  EXPECT_EQ(t.GetDay(), 31);

  const ymdhms u(2023, 3, 1, 6, 0, 0);
  EXPECT_EQ(u.GetDayOfYear(), 60);
  EXPECT_EQ(u.GetDaySecond(), 21600);
  // Before 1 March 2023 lie 59 full days, and 06:00 adds a quarter; the sum is divided by the 365
  // days of that year.
  EXPECT_NEAR(static_cast<double>(u.GetYearDec()), 2023 + (59 + 0.25) / 365, 1e-12);

  ymdhms s;
  // 45296.5 = 12 * 3600 + 34 * 60 + 56.5.
  s.SetDaySecond(45296.5L);
  EXPECT_EQ(s.GetHour(), 12);
  EXPECT_EQ(s.GetMinute(), 34);
  EXPECT_NEAR(static_cast<double>(s.GetSecond()), 56.5, 1e-9);
}

TEST_F(TimeClasses, ReadersTakeTwoDigitYearsAndCheck)
{
  struct Case {
    const char* text;
    const char* want;
  };
  // Years 80 to 99 belong to the 1900s and 0 to 79 to the 2000s, so the rows for 79 and 80 sit on
  // both sides of the switch. A four-digit year is taken as it is, and a line break separates
  // numbers just as a blank does.
  const Case cases[] = {
      {"99 12 31 23 59 59.5", " 1999-12-31 23:59:59.5"},
      {"79 1 1 0 0 0", " 2079-01-01 00:00:00.0"},
      {"80 1 1 0 0 0", " 1980-01-01 00:00:00.0"},
      {"0 2 29 1 2 3", " 2000-02-29 01:02:03.0"},
      {"  2024 3 5\n7 8 9.5", " 2024-03-05 07:08:09.5"},
  };
  for (const auto& c : cases) {
    std::istringstream in(c.text);
    ymdhms t;
    in >> t;
    EXPECT_EQ(Text(t), c.want) << c.text;
  }

  std::istringstream mjdIn("60000 43200.5 2300 284889.5");
  mjd m;
  GPSws g;
  // One reader stops right after its last number, so values of different types can follow each
  // other in a single stream.
  mjdIn >> m >> g;
  EXPECT_EQ(m.GetMJDay(), 60000u);
  EXPECT_EQ(m.GetSecond(), 43200.5L);
  EXPECT_EQ(g.GetWeek(), 2300);
  EXPECT_EQ(g.GetSecond(), 284889.5L);

  // A number the stream does not deliver leaves its field as it was.
  std::istringstream bad("60001 x");
  // The fields are stored one by one, not as a unit: the day comes from the text while the second
  // keeps its old 5.
  mjd kept(60000, 5);
  bad >> kept;
  EXPECT_EQ(kept.GetMJDay(), 60001u);
  EXPECT_EQ(kept.GetSecond(), 5);

  ExpectFatal({"year 100",
               [] {
                 // 100 is past the two-digit years, so nothing is added to it and it fails as the
                 // year 100.
                 std::istringstream in("100 1 1 0 0 0");
                 ymdhms t;
                 in >> t;
               },
               kDatumY, "Input YEAR not valid!"});
  ExpectFatal({"mjd second",
               [] {
                 std::istringstream in("60000 86400");
                 mjd t;
                 in >> t;
               },
               kDatumM, "Input SECOND not valid!"});
  ExpectFatal({"gps week",
               [] {
                 std::istringstream in("12000 0");
                 GPSws t;
                 in >> t;
               },
               kDatumG, "Input GPS WEEK not valid!"});

  // A number too large for its field is rejected, not replaced by the old value.
  const std::vector<timetest::FatalCase> overflow = {
      {"year beyond 16 bits", [] { std::istringstream in("70000 1 1 0 0 0"); ymdhms t; in >> t; },
       kDatumY, "Input YEAR not valid!"},
      {"minute beyond 16 bits",
       [] { std::istringstream in("2024 1 1 0 99999 0"); ymdhms t; in >> t; }, kDatumY,
       "Input MINUTE not valid!"},
      {"second beyond range", [] { std::istringstream in("2024 1 1 0 0 1e5000"); ymdhms t; in >> t; },
       kDatumY, "Input SECOND not valid!"},
      {"day beyond 32 bits", [] { std::istringstream in("99999999999 0"); mjd t; in >> t; },
       kDatumM, "Input MJ DAY not valid!"},
      {"negative second beyond range", [] { std::istringstream in("60000 -1e5000"); mjd t; in >> t; },
       kDatumM, "Input SECOND not valid!"},
      {"week beyond 16 bits", [] { std::istringstream in("70000 0"); GPSws t; in >> t; }, kDatumG,
       "Input GPS WEEK not valid!"},
  };
  // Wrapping would hide some of these errors: 70000 modulo 65536 is 4464, which is a valid GPS
  // week. The exponent 5000 is too large even for an 80-bit long double.
  for (const auto& c : overflow) ExpectFatal(c);
}

TEST_F(TimeClasses, CalendarLayouts)
{
  // The format and the number of decimals matter for type NORINEX. The other types bring their own
  // layout and decimals, which is why their rows hold 0 for both and yet, for RINEXHEADER, expect
  // seven decimals.
  struct Case {
    int type, format, ndec;
    ymdhms t;
    const char* want;
  };
  const int NOR = ymdhmsns::NORINEX;
  // The first epoch has half a second to show decimals. The second one is whole, so that layouts
  // without decimals do not depend on how a tie is rounded.
  const ymdhms e(2024, 3, 5, 7, 8, 9.5L), whole(2024, 3, 5, 7, 8, 9);
  // Rounding to the printed decimals comes before the fields are split: at one decimal 59.96
  // becomes 60.0 and moves the minute on, whereas 59.94 stays 59.9. SINEX rows show the second of
  // day in five digits, so 00:16:40 is 01000. An unknown format such as 99 prints nothing.
  const Case cases[] = {
      {NOR, ymdhmsns::YMDHMS, 1, e, " 2024-03-05 07:08:09.5"},
      {NOR, ymdhmsns::YMDHMS, 0, whole, " 2024-03-05 07:08:09"},
      {NOR, ymdhmsns::YMDHMS, 3, e, " 2024-03-05 07:08:09.500"},
      {NOR, ymdhmsns::YDHMS, 0, whole, " 2024-065 07:08:009"},
      {NOR, ymdhmsns::YDHMS, 1, e, " 2024-065 07:08:09.5"},
      {NOR, ymdhmsns::YDSEC, 1, e, " 2024-065  25689.5"},
      // Zero fill stops after the day of year: the second of day has blanks.
      {NOR, ymdhmsns::YDSEC, 1, ymdhms(2024, 1, 2, 0, 0, 9.5L), " 2024-002      9.5"},
      {NOR, ymdhmsns::YMD, 1, e, " 2024-03-05"},
      {NOR, ymdhmsns::YDEC, 1, ymdhms(2020, 7, 2, 0, 0, 0), " 2020.5000000"},
      {NOR, ymdhmsns::YD, 1, e, " 2024-065"},
      {NOR, ymdhmsns::HMS, 1, e, " 07:08:09.5"},
      {NOR, ymdhmsns::APRCRD, 1, e, ""},
      {NOR, 99, 1, e, ""},
      {ymdhmsns::RINEXHEADER, 0, 0, e, "  2024     3     5     7     8    9.5000000"},
      {ymdhmsns::RINEXDATA, 0, 0, ymdhms(2000, 1, 1, 0, 0, 0), "  0  1  1  0  0  0.0000000"},
      {ymdhmsns::RINEXDATA, 0, 0, ymdhms(1999, 12, 31, 23, 59, 59),
       " 99 12 31 23 59 59.0000000"},
      {ymdhmsns::RINEXDATA, 0, 0, ymdhms(2079, 6, 1, 0, 0, 0), " 79  6  1  0  0  0.0000000"},
      {ymdhmsns::RINEXDATA, 0, 0, ymdhms(1901, 6, 1, 0, 0, 0), "  1  6  1  0  0  0.0000000"},
      {ymdhmsns::RINEXDATA3, 0, 0, e, " 2024  3  5  7  8  9.5000000"},
      {ymdhmsns::RINEXNAV3, 0, 0, whole, " 2024  3  5  7  8  9"},
      {ymdhmsns::RINEXCLK3, 0, 0, e, " 2024  3  5  7  8  9.500000"},
      {ymdhmsns::SP3, 0, 0, e, "2024  3  5  7  8  9.50000000"},
      {ymdhmsns::SINEX, 0, 0, whole, "24:065:25689"},
      {ymdhmsns::SINEX, 0, 0, ymdhms(2005, 1, 2, 0, 16, 40), "05:002:01000"},
      {ymdhmsns::SINEX, 0, 0, ymdhms(1999, 2, 1, 0, 0, 5), "99:032:00005"},
      {ymdhmsns::GNSSLOG, 0, 0, whole, "2024-03-05 07:08:09"},
      {ymdhmsns::BERNSTA, 0, 0, whole, "  2024 03 05 07 08 09"},
      {ymdhmsns::RENSTA, 0, 0, whole, " 2024-03-05/07:08:09"},
      // A second that rounds up to 60 carries through minute, hour and date.
      {NOR, ymdhmsns::YMDHMS, 1, ymdhms(2023, 12, 31, 23, 59, 59.96L), " 2024-01-01 00:00:00.0"},
      {NOR, ymdhmsns::YMDHMS, 0, ymdhms(2024, 2, 28, 23, 59, 59.5L), " 2024-02-29 00:00:00"},
      {NOR, ymdhmsns::YMDHMS, 0, ymdhms(2023, 2, 28, 23, 59, 59.5L), " 2023-03-01 00:00:00"},
      {NOR, ymdhmsns::YMDHMS, 1, ymdhms(2024, 3, 5, 7, 8, 59.94L), " 2024-03-05 07:08:59.9"},
      {NOR, ymdhmsns::YDHMS, 1, ymdhms(2023, 12, 31, 23, 59, 59.96L), " 2024-001 00:00:00.0"},
      {NOR, ymdhmsns::YDSEC, 1, ymdhms(2024, 12, 31, 23, 59, 59.96L), " 2025-001      0.0"},
      {NOR, ymdhmsns::HMS, 1, ymdhms(2024, 3, 5, 7, 59, 59.99L), " 08:00:00.0"},
      {ymdhmsns::SINEX, 0, 0, ymdhms(1999, 12, 31, 23, 59, 59.5L), "00:001:00000"},
      {ymdhmsns::RINEXDATA, 0, 0, ymdhms(1999, 12, 31, 23, 59, 59.99999999L),
       "  0  1  1  0  0  0.0000000"},
      {ymdhmsns::GNSSLOG, 0, 0, ymdhms(2024, 3, 5, 7, 8, 59.7L), "2024-03-05 07:09:00"},
  };
  for (const auto& c : cases) {
    // The insertion below reads these three settings, so they must be in place first.
    ymdhmsns::PrintType = static_cast<std::uint16_t>(c.type);
    ymdhmsns::PrintFormat = static_cast<std::uint16_t>(c.format);
    ymdhmsns::NDecSecond = static_cast<std::uint16_t>(c.ndec);
    std::ostringstream out;
    // A zero fill left behind by the layout would turn this 7 into 007.
    out << c.t << std::setw(3) << 7;  // the fill is a blank again afterwards
    EXPECT_EQ(out.str(), std::string(c.want) + "  7")
        << "type " << c.type << " format " << c.format << " N " << c.ndec;
  }
}

TEST_F(TimeClasses, MjdAndGpsLayouts)
{
  struct Case {
    int format, ndec;
    mjd m;
    const char* want;
  };
  const mjd noon(60000, 43200);
  // The rounding rows use fractions that are exact in binary, so they are true ties: 86399.5 goes
  // to the even 86400 and so to the next day, but 86398.5 goes to 86398. In the SP3 row the time
  // is 1e-9 s short of midnight, about 1.2e-14 of a day, which vanishes at 13 decimals.
  const Case mjdCases[] = {
      {mjdns::MJDSEC, 1, noon, " 60000 43200.0"},
      {mjdns::MJDSEC, 3, mjd(60000, 5), " 60000     5.000"},
      {mjdns::MJDHMS, 1, noon, " 60000  12:00:00.0"},
      {mjdns::MJDHMS, 0, mjd(60000, 3723), " 60000  01:02:003"},
      {mjdns::MJD, 1, noon, " 60000"},
      {mjdns::SP3, 1, noon, " 60000 0.5000000000000"},
      {mjdns::MJDDEC, 1, noon, " 60000.5"},
      {7, 1, noon, ""},
      // Rounded seconds carry into the next day.
      {mjdns::MJDSEC, 1, mjd(60000, 86399.96L), " 60001     0.0"},
      {mjdns::MJDHMS, 1, mjd(60000, 86399.96L), " 60001  00:00:00.0"},
      {mjdns::SP3, 1, mjd(60000, 86399.999999999L), " 60001 0.0000000000000"},
      // The carry test and the printed second round alike, ties to even.
      {mjdns::MJDSEC, 0, mjd(60000, 86399.5L), " 60001      0"},
      {mjdns::MJDSEC, 0, mjd(60000, 86398.5L), " 60000  86398"},
      {mjdns::MJDSEC, 0, mjd(60000, 86399.4999999L), " 60000  86399"},
      {mjdns::MJDSEC, 1, mjd(60000, 86399.25L), " 60000 86399.2"},
      {mjdns::MJDSEC, 1, mjd(60000, 86399.75L), " 60000 86399.8"},
      {mjdns::MJDSEC, 2, mjd(60000, 86399.996L), " 60001     0.00"},
  };
  for (const auto& c : mjdCases) {
    mjdns::PrintFormat = static_cast<std::uint16_t>(c.format);
    mjdns::NDecSecond = static_cast<std::uint16_t>(c.ndec);
    std::ostringstream out;
    out << std::fixed << c.m << std::setw(3) << 7;
    EXPECT_EQ(out.str(), std::string(c.want) + "  7") << "format " << c.format;
  }

  struct GCase {
    int format, ndec;
    GPSws g;
    const char* want;
  };
  const GPSws g(2300, 284889.5L);
  // The carry goes to the next larger unit that is shown: 86399.96 at one decimal becomes the
  // start of weekday 1, and 604799.96 the start of week 2301. The week is filled with zeros to
  // four digits, as in 0005.
  const GCase gpsCases[] = {
      {gpswsns::GPSWS, 1, g, " 2300 284889.5"},
      {gpswsns::GPSWDS, 1, g, " 2300 3 25689.5"},
      {gpswsns::GPSWDHMS, 1, g, " 2300 3  07:08:09.5"},
      {gpswsns::GPSWD, 1, g, " 2300 3"},
      {gpswsns::GPSWD, 1, GPSws(5, 86400), " 0005 1"},
      {gpswsns::SP3, 1, g, " 2300 284889.50000000"},
      {9, 1, g, ""},
      {gpswsns::GPSWS, 1, GPSws(2300, 604799.96L), " 2301      0.0"},
      {gpswsns::GPSWDS, 1, GPSws(2300, 86399.96L), " 2300 1     0.0"},
      {gpswsns::GPSWDHMS, 1, GPSws(2300, 604799.96L), " 2301 0  00:00:00.0"},
  };
  for (const auto& c : gpsCases) {
    gpswsns::PrintFormat = static_cast<std::uint16_t>(c.format);
    gpswsns::NDecSecond = static_cast<std::uint16_t>(c.ndec);
    std::ostringstream out;
    out << c.g << std::setw(3) << 7;
    EXPECT_EQ(out.str(), std::string(c.want) + "  7") << "format " << c.format;
  }

  // A sum of seconds beyond the week is printed as it stands, not carried.
  {
    // The loop above left the settings of its last row, so they are set again. Unlike 604799.96,
    // which reaches the week's end by rounding, 604810 is already past it.
    gpswsns::NDecSecond = 1;
    GPSws beyond(1000, 604790);
    beyond += 20.0L;
    std::ostringstream out;
    gpswsns::PrintFormat = gpswsns::GPSWS;
    out << beyond << "|";
    gpswsns::PrintFormat = gpswsns::SP3;
    out << beyond;
    EXPECT_EQ(out.str(), " 1000 604810.0| 1000 604810.00000000");
  }

  // A stream left in scientific notation still gets fixed-point seconds.
  mjdns::PrintFormat = mjdns::MJDSEC;
  mjdns::NDecSecond = 1;
  // The scientific flag stays on a stream until something changes it. If the insertion relied on
  // the caller's flags, 43200 would appear with an exponent.
  std::ostringstream sci;
  sci << std::scientific << noon;
  EXPECT_EQ(sci.str(), " 60000 43200.0");
}

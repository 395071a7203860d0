/*
 * Checks the conversions between calendar, Modified Julian Day and GPS week time, the range tests
 * beside them, and the table of leap seconds. Expected values come from sources independent of the
 * library: Python's calendar for a sweep over 299 years, the leap second list of the time-zone
 * data, and hand-picked epochs. The sweeps collect their differences in a Mismatches object, which
 * limits the output and gives the total when it is destroyed. Conversions expected to end the run
 * go through ExpectFatal, and the pass over a full GPS week has a child process to itself.
 */
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "gdata/TimeConversions.h"
#include "time_test_frame.h"

using timetest::ExpectFatal;

namespace {

// Built from the getters instead of operator<<, so neither the print settings nor the rounding
// carry of that operator can hide a wrong field. Numbers have no leading zeros. The second is
// shown with the stream's default six significant digits, so 59.99999999 would appear as 60.
std::string Date(const ymdhms& t)
{
  std::ostringstream s;
  s << t.GetYear() << "-" << t.GetMonth() << "-" << t.GetDay() << " " << t.GetHour() << ":"
    << t.GetMinute() << ":" << static_cast<double>(t.GetSecond());
  return s.str();
}

// Reports the first few mismatches of a sweep and counts the rest.
class Mismatches {
 public:
  // A conversion that is wrong throughout would otherwise give more than a hundred thousand
  // failures; after ten, further ones are just counted.
  void Add(const std::string& what)
  {
    if (++count_ <= 10) ADD_FAILURE() << what;
  }
  // Runs when the test leaves its scope, also after an early return, so the caller needs no
  // closing check.
  ~Mismatches() { EXPECT_EQ(count_, 0) << "mismatches in all"; }

 private:
  int count_ = 0;
};

}  // namespace

// Every day from 1901-01-01 to 2199-12-31, against Python's calendar.
TEST(TimeConversions, EveryDayAgainstPythonDatetime)
{
  REQUIRE_TOOL("python3");
  // Day 0 of the Modified Julian Day is 17 November 1858, and 44244 is 6 January 1980, the start
  // of GPS week 0. The second of day varies from day to day but is the same in each run; its 0.25
  // is exact in binary and survives printing with two decimals. divmod rounds down, so dates
  // before 1980 get negative weeks.
  const char* script =
      "import datetime as dt\n"
      "d = dt.date(1901, 1, 1); end = dt.date(2199, 12, 31); base = dt.date(1858, 11, 17)\n"
      "one = dt.timedelta(days=1); out = []\n"
      "while d <= end:\n"
      "    m = (d - base).days; doy = d.timetuple().tm_yday\n"
      "    sod = (m * 7919) % 86400 + 0.25\n"
      "    ndays = 366 if (d.year % 4 == 0 and d.year % 100 != 0) or d.year % 400 == 0 else 365\n"
      "    w, dow = divmod(m - 44244, 7)\n"
      "    ydec = d.year + (doy - 1 + sod / 86400) / ndays\n"
      "    out.append('%d %d %d %d %d %.2f %d %d %.15f' % (m, d.year, d.month, d.day, doy, sod,"
      " w, dow, ydec))\n"
      "    d += one\n"
      "print('\\n'.join(out))\n";
  // The dash makes Python read the program from standard input, where the script is passed.
  const auto r = testsupport::RunCommand("python3 -", script);
  ASSERT_EQ(r.code, 0) << r.err;
  std::istringstream in(r.out);
  Mismatches bad;
  long days = 0;
  std::int32_t m, year, month, day, doy, week, dow;
  double sod, ydec;
  // Ends at the first read that fails. Output cut short would therefore look like success, if the
  // days were not counted and compared after the loop.
  while (in >> m >> year >> month >> day >> doy >> sod >> week >> dow >> ydec) {
    ++days;
    const std::string at = "MJD " + std::to_string(m);
    const mjd epoch(static_cast<std::uint32_t>(m), sod);
    const ymdhms c = mjd2ymdhms(epoch);
    const int isod = static_cast<int>(sod);
    if (c.GetYear() != year || c.GetMonth() != month || c.GetDay() != day ||
        c.GetHour() != isod / 3600 || c.GetMinute() != isod / 60 % 60 ||
        std::fabs(c.GetSecond() - (isod % 60 + 0.25L)) > 1e-9)
      bad.Add(at + ": mjd2ymdhms gives " + Date(c));
    if (c.GetDayOfYear() != doy) bad.Add(at + ": day of year " + std::to_string(c.GetDayOfYear()));
    if (std::fabs(static_cast<double>(c.GetYearDec()) - ydec) > 1e-11)
      bad.Add(at + ": decimal year off");
    const mjd back = ymdhms2mjd(c);
    if (back.GetMJDay() != static_cast<std::uint32_t>(m) || std::fabs(back.GetSecond() - sod) > 1e-9)
      bad.Add(at + ": ymdhms2mjd gives day " + std::to_string(back.GetMJDay()));
    // Before GPS week 0 the week is negative and does not fit the unsigned field, so those days
    // are checked for the calendar alone.
    if (week < 0 || week >= 12000) continue;

    // GPS week and day of week.
    const GPSws g(static_cast<std::uint16_t>(week), dow * 86400.0L + sod);
    // From day 109780 on, mjd2GPSws is expected to end the run, as tested further down. This loop
    // is not in a child process, so one such call would stop the whole program.
    if (m <= 109779) {
      const GPSws fromMjd = mjd2GPSws(epoch);
      if (fromMjd.GetWeek() != week || fromMjd.GetWeekDay() != dow ||
          std::fabs(fromMjd.GetDaySecond() - sod) > 1e-9)
        bad.Add(at + ": mjd2GPSws gives week " + std::to_string(fromMjd.GetWeek()));
    }
    const mjd fromGps = GPSws2mjd(g);
    if (fromGps.GetMJDay() != static_cast<std::uint32_t>(m) ||
        std::fabs(fromGps.GetSecond() - sod) > 1e-9)
      bad.Add(at + ": GPSws2mjd gives day " + std::to_string(fromGps.GetMJDay()));
    const ymdhms cg = GPSws2ymdhms(g);
    if (cg.GetYear() != year || cg.GetMonth() != month || cg.GetDay() != day ||
        std::fabs(cg.GetDaySecond() - sod) > 1e-6)
      bad.Add(at + ": GPSws2ymdhms gives " + Date(cg));
    const GPSws gc = ymdhms2GPSws(c);
    if (gc.GetWeek() != week || std::fabs(gc.GetSecond() - g.GetSecond()) > 1e-6)
      bad.Add(at + ": ymdhms2GPSws gives week " + std::to_string(gc.GetWeek()));
  }
  // Both end days are included, hence the 1: 109208 days.
  EXPECT_EQ(days, 124592 - 15385 + 1);  // 1901-01-01 to 2199-12-31
}

TEST(TimeConversions, KnownEpochs)
{
  struct Case {
    mjd m;
    const char* date;
  };
  // The last two rows lie a tiny fraction of a second before midnight and must give the next day
  // at 0:0:0, once across the end of a year. Days 88433 and 88434 check the end of 2100, a century
  // year without a leap day.
  const Case toCalendar[] = {
      {mjd(44244, 0), "1980-1-6 0:0:0"},
      {mjd(51544, 43200), "2000-1-1 12:0:0"},
      {mjd(15385, 0), "1901-1-1 0:0:0"},
      {mjd(88433, 0), "2100-12-31 0:0:0"},
      {mjd(88434, 0), "2101-1-1 0:0:0"},
      {mjd(60000, 86399.99999999995L), "2023-2-26 0:0:0"},
      {mjd(59944, 86399.99999999999L), "2023-1-1 0:0:0"},
  };
  for (const auto& c : toCalendar) EXPECT_EQ(Date(mjd2ymdhms(c.m)), c.date) << c.m.GetMJDay();

  const mjd a = ymdhms2mjd(ymdhms(2000, 1, 1, 12, 0, 0));
  EXPECT_EQ(a.GetMJDay(), 51544u);
  EXPECT_EQ(a.GetSecond(), 43200);
  // 5e-11 s before midnight becomes exactly second 0 of the next day, not second 86400 of day
  // 60000.
  const mjd b = ymdhms2mjd(ymdhms(2023, 2, 25, 23, 59, 59.99999999995L));
  EXPECT_EQ(b.GetMJDay(), 60001u);
  EXPECT_EQ(b.GetSecond(), 0);
  EXPECT_EQ(ymdhms2mjd(ymdhms(2101, 1, 1, 0, 0, 0)).GetMJDay(), 88434u);

  const mjd g0 = GPSws2mjd(GPSws(0, 0));
  EXPECT_EQ(g0.GetMJDay(), 44244u);
  EXPECT_EQ(g0.GetSecond(), 0);
  // 2300 weeks are 16100 days, and 284889.5 s hold 3 more: 44244 + 16103 = 60347, with 25689.5 s
  // left over.
  const mjd g1 = GPSws2mjd(GPSws(2300, 284889.5L));
  EXPECT_EQ(g1.GetMJDay(), 60347u);
  EXPECT_EQ(g1.GetSecond(), 25689.5L);
  EXPECT_EQ(Date(GPSws2ymdhms(GPSws(2300, 284889.5L))), "2024-2-7 7:8:9.5");
  const GPSws w0 = mjd2GPSws(mjd(44244, 0));
  EXPECT_EQ(w0.GetWeek(), 0);
  EXPECT_EQ(w0.GetSecond(), 0);
}

// GPS and calendar time take day and time of day from one value, and
// rounding never makes a valid time end the run.
TEST(TimeConversions, GpsSecondsNearWholeValues)
{
  // 1980 s are exactly 33 minutes. A result slightly too small would show as minute 32 with nearly
  // 60 seconds.
  const ymdhms t = GPSws2ymdhms(GPSws(0, 1980));
  EXPECT_EQ(Date(t), "1980-1-6 0:33:0");

  // Just below the end of day 0: the next day at 00:00:00, not day 0.
  const GPSws late(0, 86400 - 1e-12L);
  const mjd m = GPSws2mjd(late);
  EXPECT_EQ(m.GetMJDay(), 44245u);
  EXPECT_EQ(m.GetSecond(), 0);
  EXPECT_EQ(Date(GPSws2ymdhms(late)), "1980-1-7 0:0:0");
  EXPECT_EQ(Date(mjd2ymdhms(mjd(44244, 86400 - 1e-12L))), "1980-1-7 0:0:0");

  // Within rounding of the end of the week: the next week.
  const GPSws next = ymdhms2GPSws(ymdhms(1980, 1, 12, 23, 59, 59.999999999999L));
  // 12 January 1980 is the last day of week 0. Passing midnight must raise the week, since a
  // second of 604800 would be refused by the range check.
  EXPECT_EQ(next.GetWeek(), 1);
  EXPECT_EQ(next.GetSecond(), 0);

  // Every whole second of a week, both ways, in a process of its own: a
  // second that came out negative would end the run.
  const auto r = testsupport::RunInChild([] {
    // Differences are printed because a failed expectation inside a child would not reach the
    // parent's result. The parent expects empty output, and the loop stops after about ten
    // reports.
    int reported = 0;
    for (int s = 0; s < 604800 && reported < 10; ++s) {
      // Week 2300 begins on 4 February 2024 and ends on the 10th, so the day is 4 plus the full
      // days in s, without a change of month.
      const ymdhms c = GPSws2ymdhms(GPSws(2300, s));
      const int sod = s % 86400;
      if (c.GetDay() != 4 + s / 86400 || c.GetHour() != sod / 3600 ||
          c.GetMinute() != sod / 60 % 60 || std::fabs(c.GetSecond() - sod % 60) > 1e-9) {
        std::cout << "second of week " << s << " gives " << Date(c) << "\n";
        ++reported;
      }
      const GPSws g = ymdhms2GPSws(c);
      if (g.GetWeek() != 2300 || std::fabs(g.GetSecond() - s) > 1e-9) {
        std::cout << "back from " << Date(c) << " gives " << g.GetSecond() << "\n";
        ++reported;
      }
    }
  });
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out, "");
}

TEST(TimeConversions, InputsOutsideTheTargetRangeEndTheRun)
{
  const char kY[] = "Function:   ymdhms::TestDatum()";
  const char kG[] = "Function:   GPSws::TestDatum()";
  // Which field is blamed depends on the distance from the limit. Half a day before the GPS start
  // is refused for its second, a full week before it for its week. Likewise days 15021 and 15384,
  // both in 1900, fail on the day, but 15020 fails on the year.
  const std::vector<timetest::FatalCase> cases = {
      {"MJD 15384", [] { mjd2ymdhms(mjd(15384, 0)); }, kY, "Input DAY not valid!"},
      {"MJD 15021", [] { mjd2ymdhms(mjd(15021, 0)); }, kY, "Input DAY not valid!"},
      {"MJD 15020", [] { mjd2ymdhms(mjd(15020, 0)); }, kY, "Input YEAR not valid!"},
      {"MJD 100", [] { mjd2ymdhms(mjd(100, 0)); }, kY, "Input YEAR not valid!"},
      {"after 2199", [] { mjd2ymdhms(mjd(124593, 0)); }, kY, "Input YEAR not valid!"},
      {"1980-01-05 12:00", [] { ymdhms2GPSws(ymdhms(1980, 1, 5, 12, 0, 0)); }, kG,
       "Input GPS SECOND not valid!"},
      {"1979-12-30", [] { ymdhms2GPSws(ymdhms(1979, 12, 30, 0, 0, 0)); }, kG,
       "Input GPS WEEK not valid!"},
      {"MJD 44243 to GPS", [] { mjd2GPSws(mjd(44243, 0)); }, kG, "Input GPS SECOND not valid!"},
      {"MJD 109780 to GPS", [] { mjd2GPSws(mjd(109780, 0)); }, kG,
       "Input GPS SECOND not valid!"},
  };
  for (const auto& c : cases) ExpectFatal(c);
  // The last valid calendar day converts.
  EXPECT_EQ(Date(mjd2ymdhms(mjd(124592, 0))), "2199-12-31 0:0:0");
}

TEST(TimeConversions, LeapYearsAndTests)
{
  // 2400 counts as a leap year although the calendar type stops at 2199: the function does not
  // check that range.
  for (int y : {2000, 2024, 1904, 2400})
    EXPECT_TRUE(LeapYear(static_cast<std::uint16_t>(y))) << y;
  for (int y : {1900, 2100, 2023, 0, 1901})
    EXPECT_FALSE(LeapYear(static_cast<std::uint16_t>(y))) << y;
  // The casts select the signed overload, which returns a number. Zero and negative years give 0,
  // even where they are divisible by 4 or 400.
  EXPECT_EQ(LeapYear(static_cast<std::int32_t>(2000)), 1);
  EXPECT_EQ(LeapYear(static_cast<std::int32_t>(2100)), 0);
  EXPECT_EQ(LeapYear(static_cast<std::int32_t>(-4)), 0);
  EXPECT_EQ(LeapYear(static_cast<std::int32_t>(0)), 0);

  EXPECT_TRUE(TestDOY(366, 2024));
  EXPECT_FALSE(TestDOY(366, 2023));
  EXPECT_TRUE(TestDOY(365, 2023));
  EXPECT_FALSE(TestDOY(0, 2024));
  EXPECT_TRUE(TestGPSDayOfWeek(6));
  EXPECT_FALSE(TestGPSDayOfWeek(7));
  EXPECT_TRUE(TestDay(29, 2, 2000));
  EXPECT_FALSE(TestDay(29, 2, 2100));
  EXPECT_FALSE(TestDay(31, 11, 2024));
  EXPECT_TRUE(TestDay(31, 12, 2024));
  EXPECT_FALSE(TestDay(0, 1, 2024));
  EXPECT_TRUE(TestYear(1901));
  EXPECT_FALSE(TestYear(2200));
  EXPECT_FALSE(TestMonth(0));
  EXPECT_FALSE(TestHour(24));
  EXPECT_FALSE(TestMinute(60));
  EXPECT_TRUE(TestSecond(0));
  EXPECT_FALSE(TestSecond(60));
  // Zero itself is valid, but there is no tolerance below it.
  EXPECT_FALSE(TestSecond(-1e-15L));
  EXPECT_TRUE(TestMJDay(199999));
  EXPECT_FALSE(TestMJDay(200000));
  EXPECT_FALSE(TestGPSWeek(12000));
}

TEST(TimeConversions, LeapSecondsAtTheirSteps)
{
  // The values are GPS time minus UTC. Pairs of neighbouring days enclose a step: 57753 is 31
  // December 2016 with 17, and the next day has 18. Days 0 and 199999 show that the first and last
  // values extend to the ends of the range.
  const std::pair<std::uint32_t, std::int32_t> cases[] = {
      {41316, -9}, {41317, -9}, {44238, -1}, {44239, 0}, {57204, 17},
      {57753, 17}, {57754, 18}, {60000, 18}, {0, -9},    {199999, 18}};
  for (const auto& [day, want] : cases) EXPECT_EQ(LeapSecond(mjd(day, 0)), want) << day;
}

// The table against the list of leap seconds that the system's time-zone data carries.
TEST(TimeConversions, LeapSecondsAgainstTzdataList)
{
  const std::string path = "/usr/share/zoneinfo/leap-seconds.list";
  if (!std::filesystem::exists(path)) {
    if (testsupport::ToolsRequired()) FAIL() << path << " is missing (package tzdata)";
    GTEST_SKIP() << path << " is missing (package tzdata); cross-check skipped";
  }
  std::ifstream in(path);
  // Sorted by day, so the first and last elements are the earliest and latest steps.
  std::map<std::int32_t, std::int32_t> steps;  // MJD -> TAI - UTC
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    // These second counts start in 1900 and exceed a signed 32-bit integer: day 41317 corresponds
    // to 26297 * 86400 = 2272060800.
    long long ntp;
    std::int32_t taiMinusUtc;
    if (words >> ntp >> taiMinusUtc)
      steps[static_cast<std::int32_t>(ntp / 86400 + 15020)] = taiMinusUtc;  // NTP day 0 = MJD 15020
  }
  // Must stop the test here, because the lines below dereference the first and last elements,
  // which an empty map does not have.
  ASSERT_GE(steps.size(), 28u);
  EXPECT_EQ(steps.begin()->first, 41317);

  // Day by day from before the first step to well after the last one listed.
  const std::int32_t last = steps.rbegin()->first;
  // TAI is ahead of GPS time by a constant 19 s, so TAI - UTC = 10 gives -9. That value is also
  // expected on days before the first step.
  std::int32_t want = steps.begin()->second - 19;
  Mismatches bad;
  // Going 2000 days past the last listed step also reveals a step that the table has and the list
  // lacks.
  for (std::int32_t day = 41000; day <= last + 2000; ++day) {
    const auto step = steps.find(day);
    // The new value applies from the day of the step itself and is kept until the next one.
    if (step != steps.end()) want = step->second - 19;
    const std::int32_t got = LeapSecond(mjd(static_cast<std::uint32_t>(day), 0));
    if (got != want)
      bad.Add("MJD " + std::to_string(day) + ": " + std::to_string(got) + " instead of " +
              std::to_string(want));
  }
}

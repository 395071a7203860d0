#include "gdata/TimeConversions.h"

#include <cmath>

#include "functions/FunConst.h"

// ---------------------------------------------------------------- leap years and tests

bool LeapYear(std::uint16_t year)
{
  if (year == 0) return false;
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

std::int32_t LeapYear(std::int32_t year)
{
  if (year < 1) return 0;
  return ((year % 4 == 0 && year % 100 != 0) || year % 400 == 0) ? 1 : 0;
}

bool TestYear(std::uint16_t year) { return year > tcns::MinYear && year < tcns::MaxYear; }

bool TestMonth(std::uint16_t month) { return month >= 1 && month <= tcns::MaxMonth; }

bool TestDay(std::uint16_t day, std::uint16_t month, std::uint16_t year)
{
  std::uint16_t last;
  switch (month) {
    case 1: case 3: case 5: case 7: case 8: case 10: case 12: last = 31; break;
    case 4: case 6: case 9: case 11: last = 30; break;
    default: last = LeapYear(year) ? 29 : 28; break;
  }
  return day >= 1 && day <= last;
}

bool TestHour(std::uint16_t hour) { return hour < tcns::MaxHour; }

bool TestMinute(std::uint16_t minute) { return minute < tcns::MaxMinute; }

bool TestSecond(long double second)
{
  return tcns::MinSecond <= second && second < tcns::MaxSecond;
}

bool TestDOY(std::uint16_t doy, std::uint16_t year)
{
  return doy >= 1 && doy <= (LeapYear(year) ? tcns::MaxDOY : tcns::MaxDOY - 1);
}

bool TestMJDay(std::uint32_t day) { return day < static_cast<std::uint32_t>(tcns::MAX_MJD_DAY); }

bool TestGPSWeek(std::uint16_t week) { return week < tcns::MAX_GPS_WEEK; }

bool TestGPSDayOfWeek(std::uint16_t dow) { return dow < 7; }

// ---------------------------------------------------------------- leap seconds

namespace {

struct LeapStep {
  std::int32_t gpsMinusUtc;  // TAI - UTC - 19 s
  std::int32_t firstDay;     // MJD from which it holds
};

// Every step of TAI - UTC since the integer steps began on 1972-01-01.
constexpr LeapStep leapSteps[] = {
    {-9, 41317}, {-8, 41499}, {-7, 41683}, {-6, 42048}, {-5, 42413}, {-4, 42778}, {-3, 43144},
    {-2, 43509}, {-1, 43874}, {0, 44239},  {1, 44786},  {2, 45151},  {3, 45516},  {4, 46247},
    {5, 47161},  {6, 47892},  {7, 48257},  {8, 48804},  {9, 49169},  {10, 49534}, {11, 50083},
    {12, 50630}, {13, 51179}, {14, 53736}, {15, 54832}, {16, 56109}, {17, 57204}, {18, 57754}};
constexpr int nLeapSteps = sizeof leapSteps / sizeof leapSteps[0];
static_assert(nLeapSteps == 28);

}  // namespace

std::int32_t LeapSecond(const mjd& t)
{
  const std::int32_t day = static_cast<std::int32_t>(t.GetMJDay());
  if (day < leapSteps[0].firstDay) return leapSteps[0].gpsMinusUtc;
  if (day >= leapSteps[nLeapSteps - 1].firstDay) return leapSteps[nLeapSteps - 1].gpsMinusUtc;
  int i = 0;
  while (i < nLeapSteps - 2 && day >= leapSteps[i + 1].firstDay) ++i;
  return leapSteps[i].gpsMinusUtc;
}

// ---------------------------------------------------------------- calendar day count

namespace {

// The day count runs in four-year cycles of 1461 days from 1901-01-01 and so
// counts 2100 as a leap year, which it is not; from 2101-01-01 on the count
// is corrected by one day.
constexpr std::int32_t DEC312100 = 88433;

struct CalendarDate {
  std::uint16_t year, month, day;
};

CalendarDate DateOfDay(std::int32_t mjday)
{
  std::int32_t d = mjday - tcns::JAN11901;
  if (mjday > DEC312100) ++d;
  const std::int32_t cycles = d / 1461;
  const std::int32_t r = d - 1461 * cycles;
  const std::int32_t y = r / 365 - r / 1460;
  CalendarDate c;
  c.year = static_cast<std::uint16_t>(1901 + 4 * cycles + y);
  const std::int32_t doy = r - 365 * y + 1;
  const int leap = LeapYear(c.year) ? 1 : 0;
  // doy / 31.25: never ahead of the month index and at most one behind.
  std::int32_t guess = static_cast<std::int32_t>(doy * 0.032);
  if (guess < 0) guess = 0;
  const std::int32_t more = doy - tcns::month_day[leap][guess + 1] > 0 ? 1 : 0;
  c.month = static_cast<std::uint16_t>(guess + more + 1);
  c.day = static_cast<std::uint16_t>(doy - tcns::month_day[leap][guess + more]);
  return c;
}

std::int32_t DayOfDate(const ymdhms& t)
{
  const int leap = LeapYear(t.GetYear()) ? 1 : 0;
  const std::int32_t yday = tcns::month_day[leap][t.GetMonth() - 1] + t.GetDay();
  const std::int32_t y = t.GetYear() - 1901;
  std::int32_t day = (y / 4) * 1461 + (y % 4) * 365 + yday + tcns::JAN11901 - 1;
  if (t.GetYear() > 2100) --day;
  return day;
}

// Calendar epoch of a day and a time of day; an hour of 24 is 00:00:00 of the next day.
ymdhms Calendar(std::int32_t mjday, std::uint16_t h, std::uint16_t m, long double s)
{
  if (h >= 24) {
    ++mjday;
    h = 0;
    m = 0;
    s = 0;
  }
  const CalendarDate c = DateOfDay(mjday);
  ymdhms t;
  t.Set(c.year, c.month, c.day, h, m, s);
  return t;
}

}  // namespace

// ---------------------------------------------------------------- conversions
// The GPS conversions take the day and the second of day from one value, the
// second of week rounded to double precision, so that a second just below a
// day boundary cannot give the day before with the time 00:00:00.

ymdhms GPSws2ymdhms(const GPSws& t)
{
  const double sow = static_cast<double>(t.GetSecond());
  const std::int32_t day = static_cast<std::int32_t>(sow / tcns::SECDAY) + 7 * t.GetWeek() +
                           tcns::JAN61980;
  const double f = std::fmod(sow, 86400.0) / 86400.0;
  std::int32_t hour = static_cast<std::int32_t>(f * 24);
  std::int32_t minute = static_cast<std::int32_t>(f * 1440) - 60 * hour;
  double second = f * 86400 - hour * 3600 - minute * 60;
  // Hour, minute and second come from three products of f; where one of them
  // rounds across a whole value and the next does not, the difference is
  // rounding: a second below 0 is 0, and a minute below 0 belongs to the hour before.
  if (second < 0) second = 0;
  if (minute < 0) {
    minute += 60;
    --hour;
  }
  if (std::fabs(second - 60) < 1e-5) {
    second = 0;
    ++minute;
  }
  if (minute >= 60) {
    minute -= 60;
    ++hour;
  }
  return Calendar(day, static_cast<std::uint16_t>(hour), static_cast<std::uint16_t>(minute),
                  second);
}

mjd GPSws2mjd(const GPSws& t)
{
  const double sow = static_cast<double>(t.GetSecond());
  const std::uint32_t day = static_cast<std::uint32_t>(sow / tcns::SECDAY) + 7u * t.GetWeek() +
                            static_cast<std::uint32_t>(tcns::JAN61980);
  const double sod = std::fmod(sow, 86400.0);
  mjd m;
  m.Set(day, sod);
  return m;
}

GPSws ymdhms2GPSws(const ymdhms& t)
{
  const std::int32_t day = DayOfDate(t);
  const double f =
      static_cast<double>(((t.GetSecond() / 60 + t.GetMinute()) / 60 + t.GetHour()) / 24);
  const std::int32_t weeks = (day - tcns::JAN61980) / 7;
  std::uint16_t week = static_cast<std::uint16_t>(weeks);
  const std::int32_t dow = day - tcns::JAN61980 - 7 * weeks;
  long double sow = static_cast<long double>(dow + f) * tcns::SECDAY;
  // A time within rounding of midnight at the end of the week is the next week.
  if (dow == 6 && sow >= tcns::SECWEEK) {
    week = static_cast<std::uint16_t>(week + 1);
    sow -= tcns::SECWEEK;
  }
  GPSws g;
  g.Set(week, sow);
  return g;
}

mjd ymdhms2mjd(const ymdhms& t)
{
  std::int32_t day = DayOfDate(t);
  long double sod = t.GetMinute() * 60 + t.GetSecond() + t.GetHour() * 3600;
  if (std::fabs(sod - tcns::SECDAY) < 1e-10) {
    sod = 0;
    ++day;
  }
  mjd m;
  m.Set(static_cast<std::uint32_t>(day), sod);
  return m;
}

ymdhms mjd2ymdhms(const mjd& t)
{
  std::uint16_t h, m;
  long double s;
  Sec2HMS(t.GetSecond(), h, m, s);
  return Calendar(static_cast<std::int32_t>(t.GetMJDay()), h, m, s);
}

GPSws mjd2GPSws(const mjd& t)
{
  const std::uint16_t week =
      static_cast<std::uint16_t>(static_cast<std::uint16_t>(t.GetMJDay() - tcns::JAN61980) / 7);
  const std::uint32_t dow = t.GetMJDay() - static_cast<std::uint32_t>(tcns::JAN61980) - 7u * week;
  const long double sow = dow * tcns::SECDAY + t.GetSecond();
  GPSws g;
  g.Set(week, sow);
  return g;
}

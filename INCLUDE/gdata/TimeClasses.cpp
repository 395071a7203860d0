/*
 * Implements three forms of an epoch (week and second, day count and second, calendar date and
 * time) with range tests, arithmetic, comparison and stream input and output. Constructors given
 * values, copies, Set and the readers end in TestDatum, which passes a field out of range to
 * TimeFieldFault; the compound arithmetic operators change the fields without that test. The
 * writers take layout and decimals from PrintFormat, PrintType and NDecSecond in each class's
 * namespace, settings that all objects share. They round and carry on local copies, so printing
 * does not alter the epoch.
 */
#include "gdata/TimeClasses.h"

#include <cmath>
#include <cstdlib>
#include <iomanip>
#include <istream>
#include <limits>
#include <ostream>
#include <sstream>

#include "functions/FixedText.h"
#include "functions/FunConst.h"
#include "gdata/TimeConversions.h"
#include "gdata/TimeFault.h"

using timefault::TimeClass;
using timefault::TimeField;
using timefault::TimeFieldFault;

namespace {

// Truncation toward zero that stays defined for any value (NaN gives 0).
long long Trunc(long double v)
{
  // NaN is the only value unequal to itself. The two bounds below lie just inside the range of
  // long long, because casting a value beyond that range is undefined; 1e30 therefore gives
  // 9200000000000000000.
  if (!(v == v)) return 0;
  if (v >= 9.2e18L) return 9200000000000000000LL;
  if (v <= -9.2e18L) return -9200000000000000000LL;
  return static_cast<long long>(v);
}

// True when `v`, written with `p` decimals, reads as `limit` or more: the
// printed value must then carry into the next unit.
bool RoundsUpTo(long double v, int p, long double limit)
{
  // A value more than one below the limit cannot round up to it at zero or more decimals, so the
  // formatting below is spared for nearly all values.
  if (v < limit - 1) return false;
  std::ostringstream text;
  // The decision uses the same stream formatting as the writers, so it agrees with the digits
  // printed: 59.996 with p = 2 becomes 60.00 and is true, 59.994 becomes 59.99 and is false.
  text << std::fixed << std::setprecision(p) << v;
  return std::strtold(text.str().c_str(), nullptr) >= limit;
}

// Carries a second that prints as 60 with `p` decimals into the minute, and
// 60 minutes into the hour.  Returns true when the time reached 24 h, which
// is then 0 h of the next day.
bool CarryHMS(std::uint16_t& h, std::uint16_t& m, long double& s, int p)
{
  // The order second, minute, hour lets a single pass carry all the way: 23:59:59.97 with p = 1
  // becomes 24:00:00, then 0:00:00 with true returned.
  if (RoundsUpTo(s, p, 60)) {
    s = 0;
    ++m;
  }
  if (m >= 60) {
    m = static_cast<std::uint16_t>(m - 60);
    ++h;
  }
  if (h >= 24) {
    h = static_cast<std::uint16_t>(h - 24);
    return true;
  }
  return false;
}

// Time of day of a second of day as printed with `p` decimals; true when it
// belongs to the next day.
bool PrintedHMS(long double sod, int p, std::uint16_t& h, std::uint16_t& m, long double& s)
{
  // The caller must move its own day on when this returns true, since only the time of day is
  // known here.
  Sec2HMS(sod, h, m, s);
  return CarryHMS(h, m, s, p);
}

// Hour, minute and second fields, two digits each with zero fill, the
// second `w` wide with `p` decimals; the fill is a blank again afterwards.
void WriteHMS(std::ostream& out, std::uint16_t h, std::uint16_t m, long double s, int w, int p)
{
  // A width lasts for one insertion and is set anew for every field, while the fill stays on the
  // stream until changed and so is put back at the end.
  out << std::setfill('0') << std::setw(2) << h << ":" << std::setw(2) << m << ":"
      << std::setw(w) << std::setprecision(p) << s << std::setfill(' ');
}

// A calendar epoch as it is printed: rounding may carry it into the next day.
struct PrintedDate {
  std::uint32_t year;
  std::uint16_t month, day, hour, minute;
  long double second;

  explicit PrintedDate(const ymdhms& t)
      : year(t.GetYear()), month(t.GetMonth()), day(t.GetDay()), hour(t.GetHour()),
        minute(t.GetMinute()), second(t.GetSecond()) {}

  bool Leap() const { return LeapYear(static_cast<std::uint16_t>(year)); }

  void NextDay()
  {
    // The day is raised first and then tested against its month: 31 December 2023 becomes day 32,
    // which fails, so the day returns to 1, month 13 returns to 1 and the year becomes 2024.
    ++day;
    if (!TestDay(day, month, static_cast<std::uint16_t>(year))) {
      day = 1;
      if (++month > 12) {
        month = 1;
        ++year;
      }
    }
  }

  void CarrySecond(int p)
  {
    if (CarryHMS(hour, minute, second, p)) NextDay();
  }

  // Second of day in the form of the SINEX and YDSEC layouts, carried at `p`.
  long double DaySecond(int p)
  {
    long double sod = (hour * 3600.0 + minute * 60.0) + second;
    // With p = 0, 23:59:59.6 is 86399.6 s and would print as 86400, so it becomes second 0 of the
    // next day. This changes the date, so call DaySecond before reading the year or day of year.
    if (RoundsUpTo(sod, p, tcns::SECDAY)) {
      NextDay();
      sod = 0;
    }
    return sod;
  }

  // The table holds the days before each month, indexed from 0 for January: 1 March is 59 + 1 =
  // 60, or 60 + 1 = 61 in a leap year.
  std::int32_t DayOfYear() const { return tcns::month_day[Leap()][month - 1] + day; }
  // 1998 gives 98 and 2005 gives 5; a leading zero comes only from the fill of the layout that
  // prints it.
  std::uint32_t TwoDigitYear() const { return year < 2000 ? year - 1900 : year - 2000; }
};

// The RINEX-like layouts: a year, month, day, hour and minute right-aligned,
// then the second `wSecond` wide with `p` decimals.
void WriteColumns(std::ostream& out, const PrintedDate& d, std::uint32_t year, int wYear, int w,
                  int wSecond, int p)
{
  // The stream's current fill pads these columns, so they are blank-padded only while the fill is
  // a blank, as the other writers leave it.
  out << std::fixed << std::setw(wYear) << year << std::setw(w) << d.month << std::setw(w)
      << d.day << std::setw(w) << d.hour << std::setw(w) << d.minute << std::setw(wSecond)
      << std::setprecision(p) << d.second;
}

// Year, then zero-filled two-digit fields behind the five separators,
// whole seconds; fill back to a blank.
void WriteZeroFilled(std::ostream& out, const PrintedDate& d, int wYear, const char* sep)
{
  // The second is rounded to a whole number here, so the caller carries with CarrySecond(0) first;
  // without that 59.7 would print as 60.
  out << std::fixed << std::setw(wYear) << d.year << sep[0] << std::setfill('0') << std::setw(2) << d.month
      << sep[1] << std::setw(2) << d.day << sep[2] << std::setw(2) << d.hour << sep[3]
      << std::setw(2) << d.minute << sep[4] << std::setw(2) << std::setprecision(0) << d.second
      << std::setfill(' ');
}

}  // namespace

// ---------------------------------------------------------------- GPSws

bool GPSws::TestWeek() const { return week < tcns::MAX_GPS_WEEK; }

// The range is half-open: 0 passes, a full week does not, since it is second 0 of the next week. A
// NaN fails the comparison too.
bool GPSws::TestSecond() const { return second >= 0 && second < tcns::SECWEEK; }

void GPSws::TestDatum() const
{
  static const char routine[] = "Function:   GPSws::TestDatum()";
  if (!TestWeek()) TimeFieldFault(TimeClass::GPSws, TimeField::Week, routine);
  if (!TestSecond()) TimeFieldFault(TimeClass::GPSws, TimeField::Second, routine);
}

GPSws::GPSws() : week(0), second(0) {}

GPSws::GPSws(std::uint16_t w, long double s) : week(w), second(s) { TestDatum(); }

// The copy is tested as well, because the += operators change the fields without a test and the
// source may have left its range since it was set.
GPSws::GPSws(const GPSws& other) : week(other.week), second(other.second) { TestDatum(); }

GPSws& GPSws::operator=(const GPSws& other)
{
  if (this != &other) {
    week = other.week;
    second = other.second;
    TestDatum();
  }
  return *this;
}

void GPSws::Set(std::uint16_t w, long double s)
{
  week = w;
  second = s;
  TestDatum();
}

std::uint16_t GPSws::GetWeekDay() const
{
  // Days count from 0 at the start of the week: second 200000 is day 2, and GetDaySecond then
  // gives 200000 - 172800 = 27200.
  return static_cast<std::uint16_t>(Trunc(second / tcns::SECDAY));
}

long double GPSws::GetDaySecond() const { return second - GetWeekDay() * tcns::SECDAY; }

GPSws& GPSws::operator+=(long double seconds)
{
  // The magnitude is split into whole weeks and a rest, and both take the sign: -700000 s takes
  // off one week and then 95200 s.
  const int sign = seconds < 0 ? -1 : 1;
  const long double ax = std::fabs(seconds);
  const std::uint16_t weeks = static_cast<std::uint16_t>(Trunc(ax / tcns::SECWEEK));
  const long double rest = ax - weeks * tcns::SECWEEK;
  week = static_cast<std::uint16_t>(week + sign * weeks);
  second += sign * rest;
  // A negative second borrows one week: 100 - 95200 = -95100 becomes 509700 in the week before.
  if (second < 0) {
    week = static_cast<std::uint16_t>(week - 1);
    second += tcns::SECWEEK;
  }
  return *this;
}

// The argument's type selects the unit: a std::uint16_t counts weeks, a long double counts
// seconds.
GPSws& GPSws::operator+=(std::uint16_t weeks)
{
  week = static_cast<std::uint16_t>(week + weeks);
  return *this;
}

// ---------------------------------------------------------------- mjd

bool mjd::TestMJDay() const { return mjday < static_cast<std::uint32_t>(tcns::MAX_MJD_DAY); }

bool mjd::TestSecond() const { return second >= 0 && second < tcns::SECDAY; }

void mjd::TestDatum() const
{
  static const char routine[] = "Function:   mjd::TestDatum()";
  if (!TestMJDay()) TimeFieldFault(TimeClass::mjd, TimeField::MJDay, routine);
  if (!TestSecond()) TimeFieldFault(TimeClass::mjd, TimeField::Second, routine);
}

mjd::mjd() : mjday(0), second(0) {}

mjd::mjd(std::uint32_t day, long double s) : mjday(day), second(s) { TestDatum(); }

mjd::mjd(const mjd& other) : mjday(other.mjday), second(other.second) { TestDatum(); }

mjd& mjd::operator=(const mjd& other)
{
  if (this != &other) {
    mjday = other.mjday;
    second = other.second;
    TestDatum();
  }
  return *this;
}

mjd& mjd::operator=(long double decimalMJD)
{
  // The whole part is the day and the fraction is scaled to seconds: 58849.25 gives day 58849 and
  // second 21600.
  mjday = static_cast<std::uint32_t>(Trunc(decimalMJD));
  second = (decimalMJD - std::floor(decimalMJD)) * tcns::SECDAY;
  TestDatum();
  return *this;
}

mjd& mjd::operator+=(long double seconds)
{
  const int sign = seconds < 0 ? -1 : 1;
  const long double ax = std::fabs(seconds);
  // Whole days go straight to mjday, so the rest is under one day and a single borrow or carry
  // below is enough for a second that started in range.
  const std::uint32_t days = static_cast<std::uint32_t>(Trunc(ax / tcns::SECDAY));
  const long double rest = ax - days * tcns::SECDAY;
  mjday = sign < 0 ? mjday - days : mjday + days;
  second += sign * rest;
  if (second < 0) {
    mjday -= 1;
    second += tcns::SECDAY;
  }
  // An upward carry: 86000 + 1000 = 87000 becomes second 600 of the next day.
  if (second > tcns::SECDAY) {
    mjday += 1;
    second -= tcns::SECDAY;
  }
  // Catches the full day that the strict test above leaves, and a second so close below it that
  // only rounding separates them. A tiny negative second can also round to a full day in the
  // borrow above, and this step gives the day back.
  if (std::fabs(second - tcns::SECDAY) < 1e-12) {
    mjday += 1;
    second = 0;
  }
  return *this;
}

mjd& mjd::operator-=(long double seconds) { return *this += -seconds; }

// An integer adds days where a long double adds seconds, so += 1 and += 1.0L differ. A negative
// count works through unsigned wraparound: -1 is converted to 4294967295, and adding that lowers
// mjday by one.
mjd& mjd::operator+=(std::int32_t days)
{
  mjday += static_cast<std::uint32_t>(days);
  return *this;
}

mjd& mjd::operator-=(std::int32_t days)
{
  mjday -= static_cast<std::uint32_t>(days);
  return *this;
}

bool mjd::operator==(const mjd& b) const
{
  if (this == &b) return true;
  if (mjday != b.mjday) return false;
  // The tolerance applies within one day only; the last instant of a day and second 0 of the next
  // are unequal however close they are.
  return std::fabs(second - b.second) < 1e-13;
}

bool mjd::operator>(const mjd& b) const
{
  if (this == &b) return false;
  if (mjday != b.mjday) return mjday > b.mjday;
  // The strict comparisons use no tolerance on the second, unlike ==, >= and <=.
  return second > b.second;
}

bool mjd::operator<(const mjd& b) const
{
  if (this == &b) return false;
  if (mjday != b.mjday) return mjday < b.mjday;
  return second < b.second;
}

bool mjd::operator>=(const mjd& b) const
{
  if (this == &b) return true;
  if (mjday != b.mjday) return mjday > b.mjday;
  // A second smaller by less than 1e-14 still counts as reached, so rounding noise does not turn
  // an equal epoch into an earlier one.
  return second - b.second > -1e-14;
}

bool mjd::operator<=(const mjd& b) const
{
  if (this == &b) return true;
  if (mjday != b.mjday) return mjday < b.mjday;
  return second - b.second < 1e-14;
}

void mjd::Set(std::uint32_t day, long double s)
{
  mjday = day;
  second = s;
  TestDatum();
}

long double mjd::GetMJDDec() const { return mjday + second / tcns::SECDAY; }

long double operator-(const mjd& a, const mjd& b)
{
  const long double ds = a.GetSecond() - b.GetSecond();
  // The day numbers are unsigned, so the smaller is always taken from the larger and the sign
  // applied afterwards. Day 10, second 100 minus day 11, second 50 is 50 - 86400 = -86350 s.
  if (a.GetMJDay() >= b.GetMJDay()) {
    const double dd = static_cast<double>(a.GetMJDay() - b.GetMJDay()) * 86400.0;
    return dd + ds;
  }
  const double dd = static_cast<double>(b.GetMJDay() - a.GetMJDay()) * 86400.0;
  return ds - dd;
}

// ---------------------------------------------------------------- ymdhms

bool ymdhms::LeapYear(std::uint16_t y) const { return ::LeapYear(y); }

// The member functions hide the free functions of the same name, so the leading :: is needed;
// without it the call would look up the member itself.
bool ymdhms::TestYear() const { return ::TestYear(year); }

bool ymdhms::TestMonth() const { return ::TestMonth(month); }

bool ymdhms::TestDay() const { return ::TestDay(day, month, year); }

bool ymdhms::TestHour() const { return ::TestHour(hour); }

bool ymdhms::TestMinute() const { return ::TestMinute(minute); }

bool ymdhms::TestSecond() const { return ::TestSecond(second); }

// The year and month are tested before the day, because the day's test depends on both.
void ymdhms::TestDatum() const
{
  static const char routine[] = "Function:   ymdhms::TestDatum()";
  if (!TestYear()) TimeFieldFault(TimeClass::ymdhms, TimeField::Year, routine);
  if (!TestMonth()) TimeFieldFault(TimeClass::ymdhms, TimeField::Month, routine);
  if (!TestDay()) TimeFieldFault(TimeClass::ymdhms, TimeField::Day, routine);
  if (!TestHour()) TimeFieldFault(TimeClass::ymdhms, TimeField::Hour, routine);
  if (!TestMinute()) TimeFieldFault(TimeClass::ymdhms, TimeField::Minute, routine);
  if (!TestSecond()) TimeFieldFault(TimeClass::ymdhms, TimeField::Second, routine);
}

// A default object is a real calendar date, 1 January 1980 at 0 h, since zero is no valid month or
// day.
ymdhms::ymdhms() : year(1980), month(1), day(1), hour(0), minute(0), second(0) {}

ymdhms::ymdhms(std::uint16_t y, std::uint16_t mo, std::uint16_t d, std::uint16_t h,
               std::uint16_t mi, long double s)
    : year(y), month(mo), day(d), hour(h), minute(mi), second(s)
{
  TestDatum();
}

ymdhms::ymdhms(const ymdhms& o)
    : year(o.year), month(o.month), day(o.day), hour(o.hour), minute(o.minute), second(o.second)
{
  TestDatum();
}

ymdhms& ymdhms::operator=(const ymdhms& o)
{
  if (this != &o) {
    year = o.year;
    month = o.month;
    day = o.day;
    hour = o.hour;
    minute = o.minute;
    second = o.second;
    TestDatum();
  }
  return *this;
}

void ymdhms::Set(std::uint16_t y, std::uint16_t mo, std::uint16_t d, std::uint16_t h,
                 std::uint16_t mi, long double s)
{
  year = y;
  month = mo;
  day = d;
  hour = h;
  minute = mi;
  second = s;
  TestDatum();
}

long double ymdhms::GetDaySecond() const { return (hour * 3600 + minute * 60) + second; }

std::uint16_t ymdhms::GetDayOfYear() const
{
  return static_cast<std::uint16_t>(tcns::month_day[LeapYear(year)][month - 1] + day);
}

long double ymdhms::GetYearDec() const
{
  // The days elapsed are divided by the length of that year: noon on 2 July 2021 is day 183, so
  // (182 + 0.5) / 365 = 0.5 gives 2021.5.
  return year + ((GetDayOfYear() - 1) + GetDaySecond() / tcns::SECDAY) /
                    (365 + (LeapYear(year) ? 1 : 0));
}

void ymdhms::SetYear(std::uint16_t y)
{
  year = y;
  if (!TestYear())
    TimeFieldFault(TimeClass::ymdhms, TimeField::Year, "Function:   ymdhms::SetYear()");
}

// Only the month is tested; the stored day is not compared with the new month's length.
void ymdhms::SetMonth(std::uint16_t m)
{
  month = m;
  if (!TestMonth())
    TimeFieldFault(TimeClass::ymdhms, TimeField::Month, "Function:   ymdhms::SetMonth()");
}

// The day is tested against the month and year now stored, so set those two first.
void ymdhms::SetDay(std::uint16_t d)
{
  day = d;
  if (!TestDay())
    TimeFieldFault(TimeClass::ymdhms, TimeField::Day, "Function:   ymdhms::SetDay()");
}

void ymdhms::SetHour(std::uint16_t h)
{
  hour = h;
  if (!TestHour())
    TimeFieldFault(TimeClass::ymdhms, TimeField::Hour, "Function:   ymdhms::SetHour()");
}

void ymdhms::SetMinute(std::uint16_t m)
{
  minute = m;
  if (!TestMinute())
    TimeFieldFault(TimeClass::ymdhms, TimeField::Minute, "Function:   ymdhms::SetMinute()");
}

void ymdhms::SetSecond(long double s)
{
  second = s;
  if (!TestSecond())
    TimeFieldFault(TimeClass::ymdhms, TimeField::Second, "Function:   ymdhms::SetSecond()");
}

// Sets the date from a day number counted from 1 and clears the time of day to 0 h.
void ymdhms::SetDayOfYear(std::uint16_t y, std::uint16_t doy)
{
  static const char routine[] = "Function:   ymdhms::SetDayOfYear()";
  year = y;
  if (!TestYear()) TimeFieldFault(TimeClass::ymdhms, TimeField::Year, routine);
  hour = 0;
  minute = 0;
  second = 0;
  const int leap = LeapYear(year) ? 1 : 0;
  // The month is the number of table entries below doy. Day 60 of a leap year passes 0 and 31 but
  // not 60, giving month 2 and day 60 - 31 = 29; in a common year it also passes 59, giving 1
  // March.
  month = 0;
  for (std::int32_t first : tcns::month_day[leap])
    if (first < doy) ++month;
  // Day 0 passes no entry and leaves month at 0, so the month is tested before month - 1 serves as
  // an index.
  if (!TestMonth()) TimeFieldFault(TimeClass::ymdhms, TimeField::Month, routine);
  day = static_cast<std::uint16_t>(doy - tcns::month_day[leap][month - 1]);
  if (!TestDay()) TimeFieldFault(TimeClass::ymdhms, TimeField::Day, routine);
}

// Each setter tests its own field and reports under its own name, and fields set earlier are
// already stored when a later one fails.
void ymdhms::SetHMS(std::uint16_t h, std::uint16_t m, long double s)
{
  SetHour(h);
  SetMinute(m);
  SetSecond(s);
}

void ymdhms::SetYDec(double ydec)
{
  const std::uint16_t y = static_cast<std::uint16_t>(Trunc(ydec));
  // The fraction of the year becomes a day number counted from 1: 2021.5 gives 365 * 0.5 + 1 =
  // 183.5, which is day 183 and 43200 s.
  const double d = (365 + (LeapYear(y) ? 1 : 0)) * std::fmod(ydec, 1.0) + 1;
  const std::uint16_t doy = static_cast<std::uint16_t>(Trunc(d));
  // This must come before Sec2HMS, because SetDayOfYear clears the hour, minute and second.
  SetDayOfYear(y, doy);
  Sec2HMS((d - doy) * 86400.0, hour, minute, second);
}

// Replaces the time of day alone; the date stays as it is and TestDatum is not called.
void ymdhms::SetDaySecond(long double s) { Sec2HMS(s, hour, minute, second); }

// ---------------------------------------------------------------- readers
// A number the stream does not deliver leaves its field as it was.  A number
// too large for its field is taken as the stream leaves it, the largest value
// of the field's type, so that the range test rejects it instead of keeping
// the old value.

namespace {

template <typename T>
void ReadField(std::istream& in, T& field)
{
  T v{};
  const bool read = static_cast<bool>(in >> v);
  // The lowest value counts as an overflow only for signed types. For an unsigned type it is 0,
  // which is also what a failed read leaves in v, and accepting it would overwrite the field.
  if (read || v == std::numeric_limits<T>::max() ||
      (std::numeric_limits<T>::is_signed && v == std::numeric_limits<T>::lowest()))
    field = v;
}

}  // namespace

std::istream& operator>>(std::istream& in, GPSws& t)
{
  // The locals start from the current values, so a field that is not read keeps its old value, and
  // Set then tests both together. The returned stream still carries its fail state for the caller
  // to check.
  std::uint16_t week = t.GetWeek();
  long double second = t.GetSecond();
  ReadField(in, week);
  ReadField(in, second);
  t.Set(week, second);
  return in;
}

std::istream& operator>>(std::istream& in, mjd& t)
{
  std::uint32_t day = t.GetMJDay();
  long double second = t.GetSecond();
  ReadField(in, day);
  ReadField(in, second);
  t.Set(day, second);
  return in;
}

std::istream& operator>>(std::istream& in, ymdhms& t)
{
  std::uint16_t f[5] = {t.GetYear(), t.GetMonth(), t.GetDay(), t.GetHour(), t.GetMinute()};
  long double second = t.GetSecond();
  for (std::uint16_t& field : f) ReadField(in, field);
  ReadField(in, second);
  // Years of up to two digits are completed with 80 as the pivot: 85 becomes 1985 and 24 becomes
  // 2024.
  if (f[0] <= 99) f[0] = static_cast<std::uint16_t>(f[0] + (f[0] >= 80 ? 1900 : 2000));
  t.Set(f[0], f[1], f[2], f[3], f[4], second);
  return in;
}

// ---------------------------------------------------------------- writers
// Fixed columns, no separators and no line end.  A value that rounds up to
// the next unit at the printed decimals is printed carried (60 s as the next
// minute, 86400 s as the next day, a full week as the next week).

std::ostream& operator<<(std::ostream& out, const GPSws& t)
{
  const int n = gpswsns::NDecSecond;
  std::uint32_t week = t.GetWeek();
  std::uint32_t dow = t.GetWeekDay();
  // Moves the local day and week on, not the epoch: after day 6 comes day 0 of the next week.
  const auto nextDay = [&]() {
    if (++dow == 7) {
      dow = 0;
      ++week;
    }
  };
  switch (gpswsns::PrintFormat) {
    case gpswsns::GPSWS:
    case gpswsns::SP3: {
      const bool sp3 = gpswsns::PrintFormat == gpswsns::SP3;
      const int p = sp3 ? 8 : n;
      long double s = t.GetSecond();
      // A sum of seconds may stand beyond the week; only a second that
      // rounds up to the week is carried.
      if (s < tcns::SECWEEK && RoundsUpTo(s, p, tcns::SECWEEK)) {
        ++week;
        s = 0;
      }
      // The width holds six digits, the point, the decimals and one leading blank: 6 + 1 + 8 + 1 =
      // 16 for SP3.
      out << std::fixed << std::setw(5) << week << std::setw(sp3 ? 16 : n + 8)
          << std::setprecision(p) << s;
      break;
    }
    case gpswsns::GPSWDS: {
      long double s = t.GetDaySecond();
      // Day 6 with second 86399.9996 at three decimals prints as day 0, second 0.000 of the next
      // week.
      if (RoundsUpTo(s, n, tcns::SECDAY)) {
        nextDay();
        s = 0;
      }
      out << std::fixed << std::setw(5) << week << std::setw(2) << dow << std::setw(n + 7)
          << std::setprecision(n) << s;
      break;
    }
    case gpswsns::GPSWDHMS: {
      std::uint16_t h, m;
      long double s;
      if (PrintedHMS(t.GetDaySecond(), n, h, m, s)) nextDay();
      out << std::fixed << std::setw(5) << week << std::setw(2) << dow << "  ";
      WriteHMS(out, h, m, s, n + 3, n);
      break;
    }
    case gpswsns::GPSWD:
      // No second is printed here, so nothing is rounded and the day is not carried.
      out << " " << std::setfill('0') << std::setw(4) << week << std::setfill(' ')
          << std::setw(2) << dow;
      break;
    default:
      break;
  }
  return out;
}

// Gives the day and second to print with n decimals, leaving t unchanged: 86399.9996 with n = 3
// becomes second 0 of the following day.
void PrintedDaySecond(const mjd& t, int n, std::uint32_t& day, long double& second)
{
  day = t.GetMJDay();
  second = t.GetSecond();
  if (RoundsUpTo(second, n, tcns::SECDAY)) {
    ++day;
    second = 0;
  }
}

std::ostream& operator<<(std::ostream& out, const mjd& t)
{
  const int n = mjdns::NDecSecond;
  std::uint32_t day = t.GetMJDay();
  switch (mjdns::PrintFormat) {
    case mjdns::MJDSEC: {
      long double s;
      PrintedDaySecond(t, n, day, s);
      out << std::fixed;
      PutInt(out, day, 6);
      PutFixed(out, s, n + 7, n);
      break;
    }
    case mjdns::MJDDEC:
      out << std::setw(n + 7) << std::setprecision(n) << t.GetMJDDec();
      break;
    case mjdns::MJDHMS: {
      std::uint16_t h, m;
      long double s;
      if (PrintedHMS(t.GetSecond(), n, h, m, s)) ++day;
      out << std::fixed << std::setw(6) << day << "  ";
      WriteHMS(out, h, m, s, n + 3, n);
      break;
    }
    case mjdns::MJD:
      out << std::fixed << std::setw(6) << day;
      break;
    case mjdns::SP3: {
      long double f = t.GetSecond() / tcns::SECDAY;
      // The fraction of a day is carried like a second: one that would print as 1.0000000000000
      // becomes 0 of the next day.
      if (RoundsUpTo(f, 13, 1)) {
        ++day;
        f = 0;
      }
      out << std::fixed << std::setw(6) << day << std::setw(16) << std::setprecision(13) << f;
      break;
    }
    default:
      break;
  }
  return out;
}

std::ostream& operator<<(std::ostream& out, const ymdhms& t)
{
  const int n = ymdhmsns::NDecSecond;
  PrintedDate d(t);
  // PrintType takes precedence: each fixed layout returns with its own decimals, and only other
  // values go on to PrintFormat and NDecSecond below. Each carry uses the decimals its layout
  // prints, otherwise a 60 could appear in the second.
  switch (ymdhmsns::PrintType) {
    case ymdhmsns::RINEXHEADER:
      d.CarrySecond(7);
      WriteColumns(out, d, d.year, 6, 6, 13, 7);
      return out;
    case ymdhmsns::RINEXDATA:
      d.CarrySecond(7);
      WriteColumns(out, d, d.TwoDigitYear(), 3, 3, 11, 7);
      return out;
    case ymdhmsns::RINEXDATA3:
      d.CarrySecond(7);
      WriteColumns(out, d, d.year, 5, 3, 11, 7);
      return out;
    case ymdhmsns::RINEXNAV3:
      d.CarrySecond(0);
      WriteColumns(out, d, d.year, 5, 3, 3, 0);
      return out;
    case ymdhmsns::RINEXCLK3:
      d.CarrySecond(6);
      WriteColumns(out, d, d.year, 5, 3, 10, 6);
      return out;
    case ymdhmsns::SP3:
      d.CarrySecond(8);
      WriteColumns(out, d, d.year, 4, 3, 12, 8);
      return out;
    case ymdhmsns::SINEX: {
      // This runs before the output statement because it may move the date: 31 December 1999 at
      // 23:59:59.6 prints as 00:001:00000.
      const long double sod = d.DaySecond(0);
      out << std::fixed << std::setfill('0') << std::setw(2) << d.TwoDigitYear() << ":"
          << std::setw(3) << d.DayOfYear() << ":" << std::setw(5) << std::setprecision(0) << sod
          << std::setfill(' ');
      return out;
    }
    case ymdhmsns::GNSSLOG:
      d.CarrySecond(0);
      WriteZeroFilled(out, d, 4, "-- ::");
      return out;
    case ymdhmsns::BERNSTA:
      d.CarrySecond(0);
      WriteZeroFilled(out, d, 6, "     ");
      return out;
    case ymdhmsns::RENSTA:
      d.CarrySecond(0);
      WriteZeroFilled(out, d, 5, "--/::");
      return out;
    default:
      break;
  }
  switch (ymdhmsns::PrintFormat) {
    case ymdhmsns::YMDHMS:
      d.CarrySecond(n);
      out << std::fixed << std::setw(5) << d.year << "-" << std::setfill('0') << std::setw(2)
          << d.month << "-" << std::setw(2) << d.day << " ";
      // Without decimals there is no point to make room for, so the second takes two columns; with
      // n = 3 it takes six, as in 07.250.
      WriteHMS(out, d.hour, d.minute, d.second, n == 0 ? 2 : n + 3, n);
      break;
    case ymdhmsns::YDHMS:
      d.CarrySecond(n);
      out << std::fixed << std::setw(5) << d.year << "-" << std::setfill('0') << std::setw(3)
          << d.DayOfYear() << " ";
      WriteHMS(out, d.hour, d.minute, d.second, n + 3, n);
      break;
    case ymdhmsns::YDSEC: {
      // Computed before the year and day of year are written, since the carry may change both.
      const long double sod = d.DaySecond(n);
      out << std::fixed << std::setw(5) << d.year << "-" << std::setfill('0') << std::setw(3)
          << d.DayOfYear() << " " << std::setfill(' ') << std::setw(n + 7)
          << std::setprecision(n) << sod;
      break;
    }
    case ymdhmsns::YMD:
      // The date is printed without a carry, so 23:59:59.9 still shows its own day.
      out << std::fixed << std::setw(5) << d.year << "-" << std::setfill('0') << std::setw(2)
          << d.month << "-" << std::setw(2) << d.day << std::setfill(' ');
      break;
    case ymdhmsns::YDEC:
      // Six decimals more than the second's setting are printed; the width leaves room for a
      // four-digit year, the point and one blank.
      out << std::fixed << std::setw(n + 12) << std::setprecision(n + 6) << t.GetYearDec();
      break;
    case ymdhmsns::YD:
      out << std::fixed << std::setw(5) << d.year << "-" << std::setfill('0') << std::setw(3)
          << d.DayOfYear() << std::setfill(' ');
      break;
    case ymdhmsns::HMS:
      // The date is not printed, so a time that rounds up to 24 h appears as 00:00:00 with no sign
      // of the day change.
      d.CarrySecond(n);
      out << std::fixed << " ";
      WriteHMS(out, d.hour, d.minute, d.second, n + 3, n);
      break;
    default:
      break;
  }
  return out;
}

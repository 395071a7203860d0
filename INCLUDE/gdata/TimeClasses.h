// Epochs in the three time scales of the suite: GPS week and second of week
// (GPSws), Modified Julian Date as day and second of day (mjd), and calendar
// date with time of day (ymdhms).  Every value-setting operation checks the
// fields; a bad field ends the run.
#pragma once

#include <cstdint>
#include <iosfwd>

// Limits of the time scales.
namespace tcns {
inline constexpr std::int32_t JAN61980 = 44244;  // MJD of 1980-01-06, GPS week 0
inline constexpr std::int32_t JAN11901 = 15385;  // MJD of 1901-01-01
inline constexpr long double SECDAY = 86400;
inline constexpr long double SECWEEK = 604800;
inline constexpr std::uint16_t MAX_GPS_WEEK = 12000;  // first week not valid
inline constexpr std::int32_t MAX_MJD_DAY = 200000;   // first day not valid
inline constexpr std::uint16_t MinYear = 1900;        // exclusive bounds of a year
inline constexpr std::uint16_t MaxYear = 2200;
inline constexpr std::uint16_t MaxMonth = 12;
inline constexpr std::uint16_t MaxHour = 24;
inline constexpr std::uint16_t MaxMinute = 60;
inline long double MinSecond = 0;   // smallest valid second of a minute
inline long double MaxSecond = 60;  // first second of a minute not valid
inline constexpr std::uint16_t MaxDOY = 366;

// Days of the year before the first of each month, [leap][month - 1]; the
// 13th entry is the length of the year.
inline constexpr std::int32_t month_day[2][13] = {
    {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365},
    {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366}};
}  // namespace tcns

// Print settings of the writers.
namespace gpswsns {
enum { GPSWS = 0, GPSWDS = 1, GPSWDHMS = 2, GPSWD = 3, SP3 = 4 };
inline std::uint16_t NDecSecond = 1;
inline std::uint16_t PrintFormat = GPSWS;
}  // namespace gpswsns

namespace mjdns {
enum { MJDSEC = 0, MJDDEC = 1, MJDHMS = 2, MJD = 3, SP3 = 4 };
inline std::uint16_t NDecSecond = 1;
inline std::uint16_t PrintFormat = MJDSEC;
}  // namespace mjdns

namespace ymdhmsns {
enum { YMDHMS = 0, YDHMS = 1, YDSEC = 2, YMD = 3, YDEC = 4, YD = 5, HMS = 6, APRCRD = 7 };
enum {
  RINEXHEADER = 0, RINEXDATA = 1, RINEXDATA3 = 2, RINEXNAV3 = 3, RINEXCLK3 = 4, SP3 = 5,
  SINEX = 6, GNSSLOG = 7, BERNSTA = 8, NORINEX = 9, RENSTA = 10
};
inline std::uint16_t NDecSecond = 1;
inline std::uint16_t PrintFormat = YMDHMS;
inline std::uint16_t PrintType = NORINEX;
}  // namespace ymdhmsns

// GPS time: week since 1980-01-06 and second of that week.
class GPSws {
  std::uint16_t week;
  long double second;

  bool TestWeek() const;
  bool TestSecond() const;
  void TestDatum() const;

 public:
  GPSws();
  GPSws(std::uint16_t week, long double second);
  GPSws(const GPSws& other);
  GPSws& operator=(const GPSws& other);

  void Set(std::uint16_t week, long double second);
  std::uint16_t GetWeek() const { return week; }
  long double GetSecond() const { return second; }
  std::uint16_t GetWeekDay() const;
  long double GetDaySecond() const;

  // Signed seconds; whole weeks go to the week, no carry above a week.
  GPSws& operator+=(long double seconds);
  GPSws& operator+=(std::uint16_t weeks);
};

// Modified Julian Date: whole day and second of that day.
class mjd {
  std::uint32_t mjday;
  long double second;

  bool TestMJDay() const;
  bool TestSecond() const;
  void TestDatum() const;

 public:
  mjd();
  mjd(std::uint32_t day, long double second);
  mjd(const mjd& other);
  mjd& operator=(const mjd& other);
  mjd& operator=(long double decimalMJD);

  mjd& operator+=(long double seconds);
  mjd& operator-=(long double seconds);
  mjd& operator+=(std::int32_t days);
  mjd& operator-=(std::int32_t days);

  // Equality within 1e-13 s, the non-strict orderings within 1e-14 s.
  bool operator==(const mjd& b) const;
  bool operator>(const mjd& b) const;
  bool operator<(const mjd& b) const;
  bool operator>=(const mjd& b) const;
  bool operator<=(const mjd& b) const;

  void Set(std::uint32_t day, long double second);
  std::uint32_t GetMJDay() const { return mjday; }
  long double GetSecond() const { return second; }
  long double GetMJDDec() const;
};

// Seconds from b to a.
long double operator-(const mjd& a, const mjd& b);

// Calendar date and time of day.
class ymdhms {
  std::uint16_t year, month, day, hour, minute;
  long double second;

  bool LeapYear(std::uint16_t y) const;
  bool TestYear() const;
  bool TestMonth() const;
  bool TestDay() const;
  bool TestHour() const;
  bool TestMinute() const;
  bool TestSecond() const;
  void TestDatum() const;

 public:
  ymdhms();
  ymdhms(std::uint16_t year, std::uint16_t month, std::uint16_t day, std::uint16_t hour,
         std::uint16_t minute, long double second);
  ymdhms(const ymdhms& other);
  ymdhms& operator=(const ymdhms& other);

  void Set(std::uint16_t year, std::uint16_t month, std::uint16_t day, std::uint16_t hour,
           std::uint16_t minute, long double second);
  std::uint16_t GetYear() const { return year; }
  std::uint16_t GetMonth() const { return month; }
  std::uint16_t GetDay() const { return day; }
  std::uint16_t GetHour() const { return hour; }
  std::uint16_t GetMinute() const { return minute; }
  long double GetSecond() const { return second; }
  long double GetDaySecond() const;
  std::uint16_t GetDayOfYear() const;
  long double GetYearDec() const;

  void SetYear(std::uint16_t y);
  void SetMonth(std::uint16_t m);
  void SetDay(std::uint16_t d);
  void SetHour(std::uint16_t h);
  void SetMinute(std::uint16_t m);
  void SetSecond(long double s);
  void SetDayOfYear(std::uint16_t y, std::uint16_t doy);
  void SetHMS(std::uint16_t h, std::uint16_t m, long double s);
  void SetYDec(double ydec);
  void SetDaySecond(long double s);
};

std::istream& operator>>(std::istream& in, GPSws& t);
std::istream& operator>>(std::istream& in, mjd& t);
std::istream& operator>>(std::istream& in, ymdhms& t);
std::ostream& operator<<(std::ostream& out, const GPSws& t);
std::ostream& operator<<(std::ostream& out, const mjd& t);
// The day and second of day that the MJDSEC form prints with n decimals: a
// second that rounds to a whole day is 0 of the next day.
void PrintedDaySecond(const mjd& t, int n, std::uint32_t& day, long double& second);
std::ostream& operator<<(std::ostream& out, const ymdhms& t);

// Conversions among the time classes, leap years, GPS - UTC leap seconds and
// the range tests of the parts of an epoch.  No conversion applies leap
// seconds: GPS time and calendar time are converted as one scale.
#pragma once

#include <cstdint>

#include "gdata/TimeClasses.h"

// Divisible by 4 and not by 100, or by 400; year 0 (signed: below 1) is not.
bool LeapYear(std::uint16_t year);
std::int32_t LeapYear(std::int32_t year);

// Range tests; they only answer.
bool TestYear(std::uint16_t year);
bool TestMonth(std::uint16_t month);
bool TestDay(std::uint16_t day, std::uint16_t month, std::uint16_t year);
bool TestHour(std::uint16_t hour);
bool TestMinute(std::uint16_t minute);
bool TestSecond(long double second);
bool TestDOY(std::uint16_t doy, std::uint16_t year);
bool TestMJDay(std::uint32_t day);
bool TestGPSWeek(std::uint16_t week);
bool TestGPSDayOfWeek(std::uint16_t dow);

// GPS - UTC in seconds on the day of `t` (-9 before 1972, 18 from 2017 on).
std::int32_t LeapSecond(const mjd& t);

ymdhms GPSws2ymdhms(const GPSws& t);
mjd GPSws2mjd(const GPSws& t);
GPSws ymdhms2GPSws(const ymdhms& t);
mjd ymdhms2mjd(const ymdhms& t);
ymdhms mjd2ymdhms(const mjd& t);
GPSws mjd2GPSws(const mjd& t);

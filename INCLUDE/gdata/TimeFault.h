// Reports of a time field that fails its range test.  The library links one
// of two forms of this report: the framed program error on standard error,
// or the short class report of the older library on standard output.
#pragma once

namespace timefault {

enum class TimeClass { GPSws, mjd, ymdhms };

enum class TimeField { Week, MJDay, Year, Month, Day, Hour, Minute, Second };

// Reports the bad `field` of `cls`, found by `routine` (for example
// "Function:   mjd::TestDatum()"), and ends the process with exit code 1.
[[noreturn]] void TimeFieldFault(TimeClass cls, TimeField field, const char* routine);

}  // namespace timefault

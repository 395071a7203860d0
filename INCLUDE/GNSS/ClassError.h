// Fault report of the value classes of the older library (flh, ymdhms, mjd,
// GPSws): a short frame on standard output that names the class, then the
// process ends.  The older seams of the position and time faults report
// through it.
#pragma once

#include <cstdint>

namespace classerror {

// On standard output: a line end, "**** <cls>: Error -> <text> ****", a line
// end, "     Exiting class <cls> ... " and a line end; then exit code 1.  No key
// is awaited.
[[noreturn]] void Error(const char* cls, const char* text);

// The older GPSws split of its second of the day into hours, minutes and
// seconds: plain floors, no carry, so a second within 1e-10 below 60 stays a
// second below 60 of the same minute.
void GPSwsSec2HMS(long double daySecond, std::uint16_t& h, std::uint16_t& m, long double& sec);

}  // namespace classerror

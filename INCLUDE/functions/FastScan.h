// Fast scan of one text line with a scanf format, for the large coordinate files.
//
// FastScan(line, fmt, ...) gives exactly what std::sscanf(line, fmt, ...) gives
// (the same stored values and the same result).  It reads itself the plain
// forms that the readers meet in practice: white space in the format, literal
// characters, and the conversions %d %ld %u %lu %Lf and %s (without widths or
// flags), where an integer is an optional sign and up to 18 digits (digits only
// for the unsigned ones), a %Lf number an optional sign and up to 19 digits in
// all, with or without a decimal point, and every
// number ends at white space or at the end of the line.  Anything else (an
// exponent, a longer number, a number followed by other characters, a line that
// ends before the format, any other conversion) is handed, from the start, to
// std::vsscanf.  A decimal number of that plain form is the quotient of two
// integers that the extended type holds exactly, so one correctly rounded
// division gives the correctly rounded value that the standard scanner gives.
#pragma once

int FastScan(const char* line, const char* fmt, ...);

// One number of the plain %Lf form above at p, ending at white space or at the
// end of the text: on success its value is stored in v, p is moved past it and
// the result is true; otherwise nothing changes and the result is false (the
// caller then reads the text with the standard scanner).
bool FastScanDecimal(const char*& p, long double& v);

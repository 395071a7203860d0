// Fast fixed-point text of long double values for the large tables and files.
//
// PutFixed(out, v, w, p) writes exactly what
//     out << std::setw(w) << std::setprecision(p) << v
// writes on a stream in fixed notation: the same digits (the exact binary
// value rounded to p decimals, ties to even), the sign of negative values that
// round to zero, the stream's fill character and adjustment; the field width
// is reset and the precision left at p, as the manipulators and the inserter
// leave them.  Values it cannot do exactly (NaN,
// infinities, magnitudes beyond 2^64, more than 19 decimals, other stream
// flags) go through the stream's own inserter.  The stream's locale is taken
// to be the classic one; no program of the suite imbues another.
#pragma once

#include <ostream>

void PutFixed(std::ostream& out, long double v, int w, int p);

// Text of v in fixed notation with p decimals (no field width) into buf, which
// holds at least 64 characters; returns the length, or -1 when v is not one
// that PutFixed does itself.
int FixedDigits(long double v, int p, char* buf);

// out << std::setw(w) << v for an integer, with the same fill, adjustment and
// width reset; a stream in another base or with other flags gets the inserter.
void PutInt(std::ostream& out, long v, int w);

// Fault reports of the estimation programs' matrix routines: a frame on
// standard output headed "MATRIX::ERROR:" that ends the process with exit
// code 1, or headed "MATRIX::WARNING:" that returns.  The message `err`
// names the routine on its first line and the fault on its second, which the
// numbers follow (fields of width 5 unless noted).  Pass the numbers as
// long (or long double where noted): int arguments make invError ambiguous.
#pragma once

// err, i, " -> [", 0, ",", r, "]": an index and its range [0, r].
[[noreturn]] void Error(const char* err, long i, long r);
// err, "  [", r1, ",", c1, "] -> [", r2, ",", c2, "]".
[[noreturn]] void Error(const char* err, long r1, long c1, long r2, long c2);
// err, " [", r, ",", c, "]".
[[noreturn]] void invError(const char* err, long r, long c);
// err, " [", n, "]".
[[noreturn]] void UError(const char* err, long n);
// err, ods (width 10), " 10**-15 ", j.
[[noreturn]] void invError(const char* err, long double ods, long j);
// As the invError above, in the warning frame; returns.
void invWarning(const char* err, long double ods, long j);
// The warning frame with err alone, closed by "Continuing program..."; returns.
void normWarning(const char* err);
// err alone.
[[noreturn]] void qrgivError(const char* err);
// err, " [", r, ",", c, "] -> n = ", n (no field width).
[[noreturn]] void subnormError(const char* err, long n, long r, long c);

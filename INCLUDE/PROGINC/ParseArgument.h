// Values of command-line options.  The program matches an option's key itself and passes the
// whole argument with the index where the value begins (2 for a dash and one letter).  The
// parsers report no bad value: a text that is no number gives 0, as atoi and atof do.
#pragma once

#include "gdata/TimeClasses.h"
#include "matrix/matrix.h"

// The rest of `argi` from `npos`; `file` must hold it.
void ParseFileName(const char* argi, char* file, int npos);
// ParseFileName, then isFile is true; when verbose, "<printString><file>!" on standard error.
void GetFileName(const char* arg, char* file, bool& isFile, bool& verbose, short npos,
                 const char* printString);

float ParseFloat(const char* argi, int npos);
double ParseDouble(const char* argi, int npos);
// atoi of the value; a number beyond the range of int is clamped to it.
int ParseInteger(const char* argi, int npos);

// Everything after the first `c` into `strng`; untouched when `argi` holds no `c`.
void ParseString(const char* argi, char* strng, char c);

// 'YYYY?MM?DD' at fixed columns from npos, through the validating setters (which end the run
// on a bad field); the time of day becomes 0.
void ParseYMD(const char* argi, ymdhms& dat, int npos);
// 'YYYY?MM?DD?HH?MM?SS.sss' at fixed columns from npos.
void ParseDate(const char* argi, ymdhms& dat, int npos);
// 'H:M:S' as seconds of day; missing parts count as 0.
long double ParseHMS(const char* argi, int npos);

// Groups of three characters, a system letter and two digits: GPS nn, GLONASS 100 + nn,
// Galileo 200 + nn.  satprn becomes a column of one entry per full group.
void ParseSatList(const char* argi, matrix<unsigned short>& satprn, int npos);
void ParseSatList(const char* argi, matrix<short>& satprn, int npos);

// Two numbers from index 2 (pos): a run of digits and points, one separator, then the rest.
void ParseSigPpm(const char* argi, float& sig, float& ppm);
void ParseSigPpm(const char* argi, long double& sig, long double& ppm, int pos);
void ParseIncXY(const char* argi, double& ix, double& iy);
// Three numbers from index 2, each a run of digits, points and minus signs and one separator.
void Parse1DNodes(const char* argi, double& x0, double& xn, double& dx);

// '14,3,FIX' gives nA 14 and nD 3.
void ParsePrintOpt(const char* argi, short& nA, short& nD, int pos);

// Non-negative integers separated by anything that is not a digit; LInt becomes a column of
// nList values (left as it was when there are none).
void ParseListofLInts(const char* argi, long& nList, matrix<long>& LInt, int pos);
// Real numbers into LInt from element 0 on; LInt must already hold them all, and neither
// nList nor the size of LInt changes.
void ParseListofDbls(const char* argi, long& nList, matrix<double>& LInt, int pos);
void ParseListofLongDbls(const char* argi, long& nList, matrix<long double>& LInt, int pos);

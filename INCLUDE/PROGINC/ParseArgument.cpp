#include "PROGINC/ParseArgument.h"

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

#include "functions/cstringf.h"

namespace {

// The value from index `pos`; an index beyond the end of the argument gives an empty value.
const char* Rest(const char* argi, long pos)
{
  const long len = static_cast<long>(std::strlen(argi));
  if (pos < 0) pos = 0;
  return argi + (pos < len ? pos : len);
}

// At most `n` characters of the value from `pos`.
std::string Field(const char* argi, long pos, long n)
{
  return std::string(Rest(argi, pos)).substr(0, static_cast<size_t>(n));
}

bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }

// atoi, with a number beyond the range of int clamped to it.
int AtoI(const char* s)
{
  const long v = std::strtol(s, nullptr, 10);
  if (v < INT_MIN) return INT_MIN;
  if (v > INT_MAX) return INT_MAX;
  return static_cast<int>(v);
}

short ToShort(int v)
{
  if (v < SHRT_MIN) return SHRT_MIN;
  if (v > SHRT_MAX) return SHRT_MAX;
  return static_cast<short>(v);
}

// A date or time field for the calendar setters: a number that the 16-bit field cannot hold
// becomes its largest value, which every range test refuses, instead of wrapping into a
// valid one.
std::uint16_t ToField(int v)
{
  return v >= 0 && v <= UINT16_MAX ? static_cast<std::uint16_t>(v) : UINT16_MAX;
}

std::uint16_t FieldValue(const char* argi, long pos, long n)
{
  return ToField(AtoI(Field(argi, pos, n).c_str()));
}

// A run of digits and points, one separator, then the rest of the argument.
template <class T>
void TwoNumbers(const char* argi, T& first, T& second, long pos)
{
  const char* s = Rest(argi, pos);
  size_t j = 0;
  while (IsDigit(s[j]) || s[j] == '.') ++j;
  first = static_cast<T>(std::atof(std::string(s, j).c_str()));
  second = s[j] == '\0' ? T(0) : static_cast<T>(std::atof(s + j + 1));
}

template <class T>
void SatList(const char* argi, matrix<T>& satprn, long npos)
{
  const char* s = Rest(argi, npos);
  const long n = static_cast<long>(std::strlen(s)) / 3;
  satprn.Resize(n, 1);
  for (long i = 0; i < n; ++i) {
    const char* g = s + 3 * i;
    int prn = 10 * (g[1] - '0') + (g[2] - '0');
    if (g[0] == 'R') prn += 100;
    else if (g[0] == 'E') prn += 200;
    satprn(i) = static_cast<T>(prn);
  }
}

bool InNumber(char ch) { return ch == '-' || ch == '.' || IsDigit(ch); }

template <class T>
void RealList(const char* argi, matrix<T>& list, long pos)
{
  // The marker in front lets the first character start a number.
  const std::string buf = std::string("X") + Rest(argi, pos);
  long k = 0;
  for (size_t i = 1; i < buf.size(); ++i) {
    const char ch = buf[i];
    if (!InNumber(buf[i - 1]) && InNumber(ch) && (IsDigit(ch) || IsDigit(buf[i + 1])))
      list(k++) = static_cast<T>(std::atof(buf.c_str() + i));
  }
}

}  // namespace

void ParseFileName(const char* argi, char* file, int npos) { substr(Rest(argi, npos), 0, file); }

void GetFileName(const char* arg, char* file, bool& isFile, bool& verbose, short npos,
                 const char* printString)
{
  ParseFileName(arg, file, npos);
  isFile = true;
  if (verbose) std::cerr << printString << file << "!\n";
}

float ParseFloat(const char* argi, int npos) { return static_cast<float>(ParseDouble(argi, npos)); }

double ParseDouble(const char* argi, int npos) { return std::atof(Rest(argi, npos)); }

int ParseInteger(const char* argi, int npos) { return AtoI(Rest(argi, npos)); }

void ParseString(const char* argi, char* strng, char c)
{
  // The terminating NUL is no character of the text.
  const char* at = c == '\0' ? nullptr : std::strchr(argi, c);
  if (at == nullptr) return;
  std::memmove(strng, at + 1, std::strlen(at + 1) + 1);
}

void ParseYMD(const char* argi, ymdhms& dat, int npos)
{
  dat.SetYear(FieldValue(argi, npos, 4));
  dat.SetMonth(FieldValue(argi, npos + 5L, 2));
  dat.SetDay(FieldValue(argi, npos + 8L, 2));
  dat.SetHour(0);
  dat.SetMinute(0);
  dat.SetSecond(0);
}

void ParseDate(const char* argi, ymdhms& dat, int npos)
{
  ParseYMD(argi, dat, npos);
  dat.SetHour(FieldValue(argi, npos + 11L, 2));
  dat.SetMinute(FieldValue(argi, npos + 14L, 2));
  dat.SetSecond(std::atof(Rest(argi, npos + 17L)));
}

long double ParseHMS(const char* argi, int npos)
{
  // The fields of "%d:%d:%Lf"; the scan stops at the first that does not read.
  int hms[2] = {0, 0};
  long double sec = 0;
  const char* s = Rest(argi, npos);
  bool more = true;
  for (int k = 0; k < 2 && more; ++k) {
    char* end = nullptr;
    const long v = std::strtol(s, &end, 10);
    if (end == s) {
      more = false;
      break;
    }
    hms[k] = v < INT_MIN ? INT_MIN : (v > INT_MAX ? INT_MAX : static_cast<int>(v));
    more = *end == ':';
    s = end + 1;
  }
  if (more) sec = std::strtold(s, nullptr);
  const double hm = hms[0] * 3600.0 + hms[1] * 60.0;
  return hm + sec;
}

void ParseSatList(const char* argi, matrix<unsigned short>& satprn, int npos)
{
  SatList(argi, satprn, npos);
}

void ParseSatList(const char* argi, matrix<short>& satprn, int npos)
{
  SatList(argi, satprn, npos);
}

void ParseSigPpm(const char* argi, float& sig, float& ppm) { TwoNumbers(argi, sig, ppm, 2); }

void ParseSigPpm(const char* argi, long double& sig, long double& ppm, int pos)
{
  TwoNumbers(argi, sig, ppm, pos);
}

void ParseIncXY(const char* argi, double& ix, double& iy) { TwoNumbers(argi, ix, iy, 2); }

void Parse1DNodes(const char* argi, double& x0, double& xn, double& dx)
{
  double* value[3] = {&x0, &xn, &dx};
  const char* s = Rest(argi, 2);
  for (double* v : value) {
    size_t j = 0;
    while (InNumber(s[j])) ++j;
    *v = std::atof(std::string(s, j).c_str());
    s += j;
    if (*s != '\0') ++s;
  }
}

void ParsePrintOpt(const char* argi, short& nA, short& nD, int pos)
{
  const char* s = Rest(argi, pos);
  nA = ToShort(AtoI(s));
  size_t j = 0;
  while (IsDigit(s[j])) ++j;
  nD = s[j] == '\0' ? 0 : ToShort(AtoI(s + j + 1));
}

void ParseListofLInts(const char* argi, long& nList, matrix<long>& LInt, int pos)
{
  std::string buf = Rest(argi, pos);
  trim(buf.data());
  buf.resize(std::strlen(buf.c_str()));
  for (char& ch : buf)
    if (!IsDigit(ch)) ch = ' ';
  nList = cwords(buf.c_str());
  if (nList == 0) return;
  LInt.Resize(nList, 1, 0L);
  long k = 0;
  for (size_t i = 0; i < buf.size(); ++i)
    if (IsDigit(buf[i]) && (i == 0 || buf[i - 1] == ' ')) LInt(k++) = AtoI(buf.c_str() + i);
}

void ParseListofDbls(const char* argi, [[maybe_unused]] long& nList, matrix<double>& LInt,
                     int pos)
{
  RealList(argi, LInt, pos);
}

void ParseListofLongDbls(const char* argi, [[maybe_unused]] long& nList,
                         matrix<long double>& LInt, int pos)
{
  RealList(argi, LInt, pos);
}

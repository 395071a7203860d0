// The fast line scan must store and return exactly what sscanf does.
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "functions/FastScan.h"

namespace {

// There are 23 conversions, the count a complete line returns. A blank in the format matches any
// run of white space, even an empty one.
const char* const kPPP =
    " %lu %Lf  %ld  %ld %ld %ld  %ld %ld %ld %ld %ld  %Lf %Lf  %Lf %Lf %Lf   %Lf %Lf %Lf %Lf %Lf "
    "%Lf %s";

// The preset values reveal stray writes: a field after the point where the scan stops must still
// hold them. The %s has no width, so a name must stay below 512 characters.
struct Fields {
  unsigned long day = 1;
  long n[9] = {2, 2, 2, 2, 2, 2, 2, 2, 2};
  long double v[13] = {3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3};
  char name[512] = "unset";
};

// Both scanners get the same format and argument order from here, so a difference can come only
// from the scanner.
template <class Scan>
int ScanPPP(Scan scan, const char* line, Fields& f)
{
  return scan(line, kPPP, &f.day, &f.v[0], &f.n[0], &f.n[1], &f.n[2], &f.n[3], &f.n[4], &f.n[5],
              &f.n[6], &f.n[7], &f.n[8], &f.v[1], &f.v[2], &f.v[3], &f.v[4], &f.v[5], &f.v[6],
              &f.v[7], &f.v[8], &f.v[9], &f.v[10], &f.v[11], f.name);
}

void Same(const std::string& line)
{
  Fields a, b;
  const int ra = ScanPPP([](auto... x) { return std::sscanf(x...); }, line.c_str(), a);
  const int rb = ScanPPP([](auto... x) { return FastScan(x...); }, line.c_str(), b);
  // The count is checked first; a mismatch leaves this function only, and the caller goes on to
  // its next line.
  ASSERT_EQ(ra, rb) << line;
  EXPECT_EQ(a.day, b.day) << line;
  for (int k = 0; k < 9; ++k) EXPECT_EQ(a.n[k], b.n[k]) << line;
  // The ten bytes are the value of an x87 extended number; the rest of its storage is padding and
  // may differ. Comparing bytes also tells -0 from 0 and lets equal NaNs match, which == would
  // not.
  for (int k = 0; k < 13; ++k)
    EXPECT_EQ(std::memcmp(&a.v[k], &b.v[k], 10), 0) << line << " field " << k;
  EXPECT_STREQ(a.name, b.name) << line;
}

std::string Number(std::mt19937_64& rng)
{
  static const std::vector<std::string> odd = {
      "1e5",   "-2.5E-3", "inf",    "nan", "0x1p3", "1.5x", "+7",  "-0",    "-.5",
      ".25",   "5.",      "00012.50", "-", "+",     ".",    "1,5", "99999999999999999999.1",
      "0.1234567890123456789012345678", "18446744073709551616", "-9223372036854775809"};
  if (rng() % 40 == 0) return odd[rng() % odd.size()];
  std::string s = (rng() % 3 == 0) ? "-" : "";
  // The loop below includes ni, so there are 1 to 9 digits before the point and 0 to 18 after it.
  const int ni = static_cast<int>(rng() % 9), nf = static_cast<int>(rng() % 19);
  for (int k = 0; k <= ni; ++k) s += static_cast<char>('0' + rng() % 10);
  if (nf > 0 || rng() % 2) s += '.';
  for (int k = 0; k < nf; ++k) s += static_cast<char>('0' + rng() % 10);
  return s;
}

TEST(FastScan, RandomLinesScanAsSscanf)
{
  std::mt19937_64 rng(42);
  for (int k = 0; k < 20000; ++k) {
    std::string line = (rng() % 2) ? " " : "";
    // With 18 to 25 words against 23 conversions, lines come out too short, exact and too long.
    const int words = 18 + static_cast<int>(rng() % 8);
    // Words 2 to 10 meet the nine %ld fields. One in twenty is drawn from Number instead, and a
    // fraction there makes the scan fail at a later field.
    for (int w = 0; w < words; ++w) {
      if (w == 0)
        line += std::to_string(rng() % 200000);
      else if (w >= 2 && w <= 10 && rng() % 20 != 0)
        line += std::to_string(static_cast<long>(rng() % 100000) - (rng() % 5 == 0 ? 50000 : 0));
      else if (w == words - 1 && rng() % 2)
        line += "GRAZ" + std::to_string(rng() % 100);
      else
        line += Number(rng);
      line += std::string(1 + rng() % 4, " \t "[rng() % 3]);
    }
    // The cut may fall inside a number or leave nothing. The line is never empty before it, so the
    // remainder is defined.
    if (rng() % 10 == 0) line.resize(rng() % line.size());
    Same(line);
  }
}

TEST(FastScan, EdgeLines)
{
  // Blank text returns EOF but "#" returns 0. The full line without a name returns 22, and -1 is
  // accepted by %lu, wrapping to the largest value.
  for (const char* line : {"", "   ", "#", "60310", "60310 43185.0",
                           " 60310 43185.0 2880 1 2 3 4 5 6 7 8 1.1 2.2 3.3 4.4 5.5 6 7 8 9 10 11",
                           " 60310 43185.0 2880 1 2 3 4 5 6 7 8 1.1 2.2 3.3 4.4 5.5 6 7 8 9 10 11 N",
                           "-1 43185.0 2880 1 2 3 4 5 6 7 8 1.1 2.2 3.3 4.4 5.5 6 7 8 9 10 11 N",
                           "60310 43185.0 2880 1 2 3 4 5 6 7 8 1.1 2.2 3.3 4.4 5.5 6 7 8 9 10 "
                           "0.000000000000000000000000001 NAME_LONGER_THAN_FIFTEEN_CHARACTERS"})
    Same(line);
}

TEST(FastScan, OtherConversionsAndLiterals)
{
  // The first and third conversions share a variable: "2020-01-05" leaves 5 in it, while
  // "2020-1x-5" stops at the x and leaves 2020.
  int d1 = 0, d2 = 0, e1 = 0, e2 = 0;
  unsigned short h1 = 0, h2 = 0;
  long double s1 = 0, s2 = 0;
  for (const char* text : {"2020-01-05", "2020-1x-5", "12:30:07.6", "99999999999-1-1"}) {
    EXPECT_EQ(std::sscanf(text, "%d-%d-%d", &d1, &e1, &d1), FastScan(text, "%d-%d-%d", &d2, &e2, &d2));
    EXPECT_EQ(d1, d2);
    EXPECT_EQ(e1, e2);
    EXPECT_EQ(std::sscanf(text, "%hu:%hu:%Lf", &h1, &h1, &s1),
              FastScan(text, "%hu:%hu:%Lf", &h2, &h2, &s2));
    EXPECT_EQ(h1, h2);
    EXPECT_EQ(s1, s2);
  }
}

}  // namespace

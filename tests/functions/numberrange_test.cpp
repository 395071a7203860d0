// The range rule of the readers: values beyond double's range and values that a writer's
// columns cannot hold do not read.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <iomanip>
#include <sstream>
#include <string>

#include "functions/FiniteScan.h"
#include "functions/NumberRange.h"

namespace {

std::string Fixed(long double v, int nDec)
{
  std::ostringstream s;
  s << std::fixed << std::setprecision(nDec) << v;
  return s.str();
}

}  // namespace

// Every value below the limit, of either sign, is written in at most `chars` characters; the
// next power of ten is not.
TEST(NumberRange, FixedLimitKeepsTheTextWithinItsCharacters)
{
  const struct {
    int chars, nDec;
  } layouts[] = {{15, 4}, {17, 5}, {17, 6}, {11, 5}, {9, 2}, {13, 5}, {14, 4}, {16, 11}};
  for (const auto& l : layouts) {
    SCOPED_TRACE(std::to_string(l.chars) + " characters, " + std::to_string(l.nDec) + " decimals");
    const long double limit = FixedLimit(l.chars, l.nDec);
    const long double below = std::nextafter(limit, 0.0L);
    EXPECT_LE(Fixed(-below, l.nDec).size(), static_cast<std::size_t>(l.chars));
    EXPECT_LE(Fixed(below, l.nDec).size(), static_cast<std::size_t>(l.chars));
    EXPECT_FALSE(Below(limit, limit));
    long double power = 1;
    for (int k = 0; k < l.chars - l.nDec - 2; ++k) power *= 10;
    EXPECT_GT(Fixed(-power, l.nDec).size(), static_cast<std::size_t>(l.chars));
    EXPECT_GT(limit, power - 2 * std::pow(10.0L, -l.nDec));  // generous to one unit
  }
  EXPECT_FALSE(Below(NAN, 1));
}

TEST(NumberRange, ValuesBeyondDoubleOrTheirLimitCutTheScan)
{
  const struct {
    const char* what;
    long double a, b;
    int cut;
  } cases[] = {
      {"the largest double reads", -static_cast<long double>(DBL_MAX), -999999999, 3},
      {"beyond double, finite in the extended type", 1, -1e400L, 1},
      {"just beyond double", 1.8e308L, 1, 0},
      {"below double's range reads", 1e-400L, 1, 3},
      {"beyond the limit of b", 1, 1e9L, 1},
      {"b of 0 below its low bound reads", 1, 0, 3},
      {"b not 0 below its low bound", 1, -1e-100L, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    long double a = c.a, b = c.b;
    char text[8] = "NAME";
    char* const name = text;
    EXPECT_EQ(CutAtNonFinite(3, a, Within(b, 1e9L, 1e-99L), name), c.cut);
    if (c.cut < 3) {
      EXPECT_EQ(name[0], '\0');  // the fields from the cut on are cleared
      EXPECT_EQ(b, 0);
    }
  }
  long double v[3] = {1, 2e4L, 3};
  const long double limits[3] = {10, 1e4L, 10};
  EXPECT_EQ(CutAtNonFinite(3, WithinEach(v, limits)), 1);
  EXPECT_EQ(v[2], 0);
}

// A scan of two numbers and a name, as the readers scan their lines: all
// fields filled, but a word read only in part leaves text after the name.
TEST(NumberRange, WordReadInPartCountsTheLastFieldAsNotRead)
{
  const struct {
    const char* line;
    int filled, read;  // what the scan returns, what counts as read
  } cases[] = {
      {" 1.5  -2e-3 NAME \r\n", 3, 3},
      {"1.5 -2,5 NAME", 3, 2},   // -2, then ",5" as the name and NAME left
      {"1.5 -2.5x NAME", 3, 2},  // -2.5, then "x" as the name
      {"1.5-3 2.5 NAME", 3, 2},  // 1.5 and -3, then "2.5" as the name
      {"1.5 x NAME", 1, 1},      // a field that does not read stays the cut
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    long double a = 0, b = 0;
    char name[32] = "";
    int end = -1;
    const int n = std::sscanf(c.line, " %Lf %Lf %31s%n", &a, &b, name, &end);
    EXPECT_EQ(n, c.filled);
    EXPECT_EQ(CutAtUnread(n, 3, c.line, end), c.read);
  }
}

// The nan/inf test of the fuzz targets: which inputs arm it, which output
// lines it reports, and Tabulo's own not-a-number correlations.
#include <gtest/gtest.h>

#include <string>

#include "NonFinite.h"

namespace {

using fuzz::ExceptionRule;
using fuzz::HoldsOnlyFiniteNumbers;
using fuzz::NonFiniteWatch;
using fuzz::NumberType;

TEST(FuzzNonFinite, InputOfFiniteNumbersOnly)
{
  struct Case {
    const char* input;
    NumberType type;
    bool finite;
  };
  const Case cases[] = {
      {"A LJUB 4292629.8656 1113571.2936 4569212.9730  2.2 1.6 3.2\n", NumberType::Double, true},
      {"*ITERTHRES 1e-12\n*TREF 2020\n", NumberType::Double, true},
      {"# confined to the mean\n", NumberType::Double, true},   // no number reads from these words
      {"# INFO\n", NumberType::Double, false},                 // a reader starting there reads "INF"
      {"1 nan 3\n", NumberType::Double, false},
      {"1 -INF 3\n", NumberType::Double, false},
      {"Infinity\n", NumberType::LongDouble, false},
      {"A Pnan 1 2 3\n", NumberType::Double, false},            // inside a word
      {"1e400\n", NumberType::Double, false},                   // beyond double
      {"1e400\n", NumberType::LongDouble, true},                // within long double
      {"1e5000\n", NumberType::LongDouble, false},
      {"1.5e308\n", NumberType::Double, false},                 // "5e308", read from the middle
      {"0x1p99999\n", NumberType::Double, false},
      {"", NumberType::Double, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(HoldsOnlyFiniteNumbers(c.input, c.type), c.finite) << c.input;
}

std::string Found(ExceptionRule rule, const std::string& output, std::size_t chunk = 7)
{
  NonFiniteWatch watch(rule, "the report");
  for (std::size_t k = 0; k < output.size(); k += chunk)
    watch.Feed(output.data() + k, std::min(chunk, output.size() - k));
  watch.Finish();
  return watch.Where();
}

TEST(FuzzNonFinite, WatchFindsTheWordsAsWritten)
{
  struct Case {
    const char* output;
    const char* where;
  };
  const Case cases[] = {
      {"  TX:   36.91996   m  +-    -nan  mm\n", "the report, line 1:   TX:   36.91996   m  +-    -nan  mm"},
      {"ok\n 1.0 inf\n", "the report, line 2:  1.0 inf"},
      {"ok\nlast  NaN", "the report, line 2: last  NaN"},     // no line end after it
      {"  -INF\r\n", "the report, line 1:   -INF"},
      {"INFO: nothing is infinite or a nanometre\n", ""},
      {"1.5 2.5\n", ""},
      {"1.0inf2\n", "the report, line 1: 1.0inf2"},   // a word ends at any non-letter
      {"nans xnan NaNs\r\n", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Found(ExceptionRule::kNone, c.output), c.where) << c.output;
    EXPECT_EQ(Found(ExceptionRule::kNone, c.output, 1), c.where) << c.output;
  }
  // A long line is named by its first 200 characters.
  const std::string longLine = std::string(250, '7') + " nan\n";
  EXPECT_EQ(Found(ExceptionRule::kNone, longLine, 64), "the report, line 1: " + std::string(200, '7'));
}

// The lines of Tabulo's report that the rule reads, around a correlation table.
std::string TabuloReport(const char* blocks, const char* stdev)
{
  return std::string("  Input data file                     : d.txt\n") +
         "  Number of data blocks               : " + blocks + "\n" +
         "  Number of records in each data block: 2\n\n" +
         " STDEV" + stdev + "\n" +
         "CORRELATION COEFFICIENTS:\n=========================\n\n" +
         "   ID\\ID       1       2\n" +
         "C     1|    -nan    -nan\n";
}

TEST(FuzzNonFinite, TabuloOwnsTheCorrelationsOfOneBlock)
{
  EXPECT_EQ(Found(ExceptionRule::kTabulo, TabuloReport("1", "     0.00000000")), "");
  // The same table from more blocks, and a statistic of one block, are faults.
  EXPECT_EQ(Found(ExceptionRule::kTabulo, TabuloReport("2", "     0.00000000")),
            "the report, line 10: C     1|    -nan    -nan");
  EXPECT_EQ(Found(ExceptionRule::kTabulo, TabuloReport("1", "           -nan")),
            "the report, line 5:  STDEV           -nan");
  // Other programs own nothing.
  EXPECT_NE(Found(ExceptionRule::kNone, TabuloReport("1", "     0.00000000")), "");
}

}  // namespace

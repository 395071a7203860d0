// Signal constants of the four systems and the GLONASS channel tables.
#include <cmath>
#include <map>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "GNSS/mGNSSc.h"
#include "TestSupport.h"

namespace {

using testsupport::EndsFatally;

// Must run before anything fills a row (ctest runs every test in a process
// of its own; in a whole run this test comes first).
TEST(GlonassTables, AreAllZeroAtStartUp)
{
  // The tables are held by reference, so the loop looks at the live ones that SetFrequency fills.
  struct Table {
    const char* name;
    const matrix<long double>& m;
    long cols;
  } tables[] = {{"freq", GLONASSc::freq, 2},     {"lamb", GLONASSc::lamb, 2},
                {"lambWL", GLONASSc::lambWL, 1}, {"lambNL", GLONASSc::lambNL, 1},
                {"alphaG", GLONASSc::alphaG, 2}};
  for (const Table& t : tables) {
    // The sizes are asserted before the loop because an index outside a matrix ends the whole run,
    // not just this test.
    ASSERT_EQ(t.m.NRow(), 32) << t.name;
    ASSERT_EQ(t.m.NCol(), t.cols) << t.name;
    for (long i = 0; i < 32; ++i)
      for (long j = 0; j < t.cols; ++j) EXPECT_EQ(t.m(i, j), 0.0L) << t.name << " " << i;
  }
}

TEST(GnssConstants, BaseValues)
{
  // Frequencies in hertz are whole numbers that a long double holds exactly, hence the comparison
  // without a tolerance. The GLONASS bands are 9 and 7 times freq0 (1602 and 1246 MHz from 178
  // MHz), and the channel steps 562500 and 437500 have the same ratio, so 9/7 holds on every
  // channel.
  struct Case {
    const char* name;
    long double value, expected;
  } cases[] = {
      {"GPSc::c", GPSc::c, 299792458},           {"GPSc::freq0", GPSc::freq0, 10230000},
      {"GPSc::freq1", GPSc::freq1, 1575420000},  {"GPSc::freq2", GPSc::freq2, 1227600000},
      {"GPSc::freq5", GPSc::freq5, 1176450000},  {"GLONASSc::c", GLONASSc::c, 299792458},
      {"GLONASSc::freq0", GLONASSc::freq0, 178000000},
      {"GLONASSc::freq10", GLONASSc::freq10, 1602000000},
      {"GLONASSc::freq20", GLONASSc::freq20, 1246000000},
      {"GLONASSc::freq3", GLONASSc::freq3, 1202025000},
      {"GLONASSc::dfreq10", GLONASSc::dfreq10, 562500},
      {"GLONASSc::dfreq20", GLONASSc::dfreq20, 437500},
      {"GALILEOc::c", GALILEOc::c, 299792458},   {"GALILEOc::freq0", GALILEOc::freq0, 10230000},
      {"GALILEOc::freq1", GALILEOc::freq1, 1575420000},
      {"GALILEOc::freq2", GALILEOc::freq2, 1207140000},
      {"GALILEOc::freq5", GALILEOc::freq5, 1176450000},
      {"GALILEOc::freq8", GALILEOc::freq8, 1191795000},
      {"BDSc::c", BDSc::c, 299792458},           {"BDSc::freq1", BDSc::freq1, 1575420000},
      {"BDSc::freq2", BDSc::freq2, 1561098000},  {"BDSc::freq5", BDSc::freq5, 1176450000},
      {"BDSc::freq6", BDSc::freq6, 1268520000},  {"BDSc::freq7", BDSc::freq7, 1207140000},
      {"BDSc::freq8", BDSc::freq8, 1191795000},
  };
  for (const Case& k : cases) EXPECT_EQ(k.value, k.expected) << k.name;
}

TEST(GnssConstants, PublishedCheckValues)
{
  // Some of these can be checked by hand. GLONASSc::LCion1 is 81 / (81 - 49) = 81/32 from the band
  // ratio 9/7. BDSc::lamWL is 299792458 / (1561098000 - 1268520000) = 1.02466, so it pairs freq2
  // with freq6 and not with freq1.
  struct Case {
    const char* name;
    long double value, expected;
  } cases[] = {
      {"GPSc::lamb1", GPSc::lamb1, 0.1902936727983649L},
      {"GPSc::lamWL", GPSc::lamWL, 0.8619184003220056L},
      {"GPSc::LCion1", GPSc::LCion1, 2.54572778016316L},
      {"GLONASSc::LCion1", GLONASSc::LCion1, 81.0L / 32},
      {"GLONASSc::f1_f2", GLONASSc::f1_f2, 9.0L / 7},
      {"GALILEOc::alpha", GALILEOc::alpha, 1.703246193622522L},
      {"BDSc::lamWL", BDSc::lamWL, 1.024658238145042L},
      {"BDSc::alphaG2", BDSc::alphaG2, 1.542403746097815L},
  };
  // The quotient is tested against 1, which makes the tolerance relative: a wavelength of 0.19 and
  // a factor of 2.5 have to agree to the same number of digits.
  for (const Case& k : cases)
    EXPECT_NEAR(k.value / k.expected, 1.0L, 1e-15L) << k.name;
}

// Exact rational values from Python, keyed by name.
std::map<std::string, long double> ExactValues()
{
  // The script prints pairs of a name and a number parted by white space; both tests that compare
  // with exact arithmetic run it anew.
  const testsupport::ProcessResult r =
      testsupport::RunCommand("python3 " + testsupport::TestData("GNSS/gnss_exact.py"));
  // An ASSERT cannot be used in a function that returns a value, so a failed script is recorded
  // here and the run goes on. The map is then short or empty, and the callers stop at the first
  // name they do not find.
  EXPECT_EQ(r.code, 0) << r.err;
  std::map<std::string, long double> values;
  std::istringstream in(r.out);
  std::string name;
  // Read as long double, since a double would cut the reference to about 16 digits, too few for
  // the tolerance of 1e-17.
  long double v;
  while (in >> name >> v) values[name] = v;
  return values;
}

// The derived constants are computed in extended precision: a few roundings
// of 2^-64 each, far below what a double computation would leave.
constexpr long double kExtendedTol = 1e-17L;

TEST(GnssConstants, DerivedValuesAgreeWithExactArithmetic)
{
  // Has to come before ExactValues, which starts python3.
  REQUIRE_TOOL("python3");
  const std::map<std::string, long double> exact = ExactValues();
  // A new derived constant has to be added both here and in the script: the loop below finds a
  // name the script lacks, and the count at the end finds one that is missing here.
  const std::map<std::string, long double> ours = {
      {"GPSc::lamb0", GPSc::lamb0},         {"GPSc::lamb1", GPSc::lamb1},
      {"GPSc::lamb2", GPSc::lamb2},         {"GPSc::lamb5", GPSc::lamb5},
      {"GPSc::lamWL", GPSc::lamWL},         {"GPSc::lamNL", GPSc::lamNL},
      {"GPSc::LCion1", GPSc::LCion1},       {"GPSc::LCion2", GPSc::LCion2},
      {"GPSc::LCwl1", GPSc::LCwl1},         {"GPSc::LCwl2", GPSc::LCwl2},
      {"GPSc::LCnl1", GPSc::LCnl1},         {"GPSc::LCnl2", GPSc::LCnl2},
      {"GPSc::alpha", GPSc::alpha},         {"GPSc::f1_f2", GPSc::f1_f2},
      {"GLONASSc::lamb10", GLONASSc::lamb10}, {"GLONASSc::lamb20", GLONASSc::lamb20},
      {"GLONASSc::lamb3", GLONASSc::lamb3},   {"GLONASSc::LCion1", GLONASSc::LCion1},
      {"GLONASSc::LCion2", GLONASSc::LCion2}, {"GLONASSc::LCwl1", GLONASSc::LCwl1},
      {"GLONASSc::LCwl2", GLONASSc::LCwl2},   {"GLONASSc::LCnl1", GLONASSc::LCnl1},
      {"GLONASSc::LCnl2", GLONASSc::LCnl2},   {"GLONASSc::alpha", GLONASSc::alpha},
      {"GLONASSc::f1_f2", GLONASSc::f1_f2},
      {"GALILEOc::lamb0", GALILEOc::lamb0}, {"GALILEOc::lamb1", GALILEOc::lamb1},
      {"GALILEOc::lamb2", GALILEOc::lamb2}, {"GALILEOc::lamb5", GALILEOc::lamb5},
      {"GALILEOc::lamb8", GALILEOc::lamb8}, {"GALILEOc::lamWL", GALILEOc::lamWL},
      {"GALILEOc::lamNL", GALILEOc::lamNL}, {"GALILEOc::LCion1", GALILEOc::LCion1},
      {"GALILEOc::LCion2", GALILEOc::LCion2}, {"GALILEOc::LCwl1", GALILEOc::LCwl1},
      {"GALILEOc::LCwl2", GALILEOc::LCwl2}, {"GALILEOc::LCnl1", GALILEOc::LCnl1},
      {"GALILEOc::LCnl2", GALILEOc::LCnl2}, {"GALILEOc::alpha", GALILEOc::alpha},
      {"GALILEOc::f1_f2", GALILEOc::f1_f2},
      {"BDSc::lamb1", BDSc::lamb1},         {"BDSc::lamb2", BDSc::lamb2},
      {"BDSc::lamb5", BDSc::lamb5},         {"BDSc::lamb6", BDSc::lamb6},
      {"BDSc::lamb7", BDSc::lamb7},         {"BDSc::lamb8", BDSc::lamb8},
      {"BDSc::lamWL", BDSc::lamWL},         {"BDSc::lamNL", BDSc::lamNL},
      {"BDSc::LCion1", BDSc::LCion1},       {"BDSc::LCion2", BDSc::LCion2},
      {"BDSc::LCwl1", BDSc::LCwl1},         {"BDSc::LCwl2", BDSc::LCwl2},
      {"BDSc::LCnl1", BDSc::LCnl1},         {"BDSc::LCnl2", BDSc::LCnl2},
      {"BDSc::alpha", BDSc::alpha},         {"BDSc::f1_f2", BDSc::f1_f2},
      {"BDSc::alphaG1", BDSc::alphaG1},     {"BDSc::alphaG2", BDSc::alphaG2},
  };
  for (const auto& [name, value] : ours) {
    const auto it = exact.find(name);
    // Fatal on purpose, because the next line reads through the iterator and the end of the map
    // must not be dereferenced.
    ASSERT_NE(it, exact.end()) << name;
    EXPECT_NEAR(value / it->second, 1.0L, kExtendedTol) << name;
  }
  // Every derived constant the exact side knows is covered here.
  long constants = 0;
  // Only names of constants contain "::"; the channel rows have a single colon, as in
  // "ch-7:freq0", and are not counted. As each name in ours was found above, equal counts mean
  // that both sides hold the same names.
  for (const auto& [name, value] : exact) constants += name.find("::") != std::string::npos;
  EXPECT_EQ(constants, static_cast<long>(ours.size()));
}

TEST(GlonassSetFrequency, FillsOnlyItsRow)
{
  // The channel comes first and the row second: this sets row 5 to channel 0, where the
  // frequencies are those of the bands.
  GLONASSc::SetFrequency(0, 5);
  EXPECT_EQ(GLONASSc::freq(5, 0), 1602e6L);
  EXPECT_EQ(GLONASSc::freq(5, 1), 1246e6L);
  // 299792458 / (1602e6 - 1246e6) = 0.84211; the next value has the sum of the two frequencies,
  // 2848e6, as its divisor. The tables with one column are read with a single index.
  EXPECT_NEAR(GLONASSc::lambWL(5), 0.8421136460674157L, 1e-15L);
  EXPECT_NEAR(GLONASSc::lambNL(5), 0.105264205758427L, 1e-15L);
  // 0.96709 is (1575.42 / 1602) squared, the ratio of GPSc::freq1 to the frequency in column 0 of
  // the row.
  EXPECT_NEAR(GLONASSc::alphaG(5, 0), 0.9670917659105893L, 1e-15L);
  // On channel 0 the rows equal the band constants.
  EXPECT_EQ(GLONASSc::lamb(5, 0), GLONASSc::lamb10);
  EXPECT_EQ(GLONASSc::lamb(5, 1), GLONASSc::lamb20);
  // The neighbours are zero only because nothing has filled them yet.
  // ChannelRowsAgreeWithExactArithmetic writes rows 0 to 13, so in a shared process it has to run
  // after this test.
  for (long i : {4L, 6L}) {
    EXPECT_EQ(GLONASSc::freq(i, 0), 0.0L) << i;
    EXPECT_EQ(GLONASSc::lambWL(i), 0.0L) << i;
  }

  // The lowest channel in the first row: 1602000000 - 7 * 562500 = 1598062500 and 1246000000 - 7 *
  // 437500 = 1242937500.
  GLONASSc::SetFrequency(-7, 0);
  EXPECT_EQ(GLONASSc::freq(0, 0), 1598062500.0L);
  EXPECT_EQ(GLONASSc::freq(0, 1), 1242937500.0L);
  // The highest channel in the last row: 6 steps add 3375000 and 2625000 to the two bands.
  GLONASSc::SetFrequency(6, 31);
  EXPECT_EQ(GLONASSc::freq(31, 0), 1605375000.0L);
  EXPECT_EQ(GLONASSc::freq(31, 1), 1248625000.0L);
  // A later channel in the same slot replaces the row.
  GLONASSc::SetFrequency(1, 5);
  EXPECT_EQ(GLONASSc::freq(5, 0), 1602562500.0L);
}

TEST(GlonassSetFrequency, ChannelRowsAgreeWithExactArithmetic)
{
  REQUIRE_TOOL("python3");
  const std::map<std::string, long double> exact = ExactValues();
  for (int k = -7; k <= 6; ++k) {
    // Moves the channels -7 to 6 to the rows 0 to 13, since a row index cannot be negative; each
    // channel gets a row of its own.
    const short prn = static_cast<short>(k + 7);
    GLONASSc::SetFrequency(k, prn);
    // Has to match the script's spelling, sign included: "ch-7:" to "ch6:", followed by the name
    // of the cell.
    const std::string row = "ch" + std::to_string(k) + ":";
    const std::pair<const char*, long double> cells[] = {
        {"freq0", GLONASSc::freq(prn, 0)},     {"freq1", GLONASSc::freq(prn, 1)},
        {"lamb0", GLONASSc::lamb(prn, 0)},     {"lamb1", GLONASSc::lamb(prn, 1)},
        {"lambWL", GLONASSc::lambWL(prn)},     {"lambNL", GLONASSc::lambNL(prn)},
        {"alphaG0", GLONASSc::alphaG(prn, 0)}, {"alphaG1", GLONASSc::alphaG(prn, 1)},
    };
    for (const auto& [cell, value] : cells) {
      const auto it = exact.find(row + cell);
      ASSERT_NE(it, exact.end()) << row << cell;
      EXPECT_NEAR(value / it->second, 1.0L, kExtendedTol) << row << cell;
    }
  }
}

TEST(GlonassSetFrequency, SlotOutsideTheTablesEndsTheRun)
{
  // The first index past the end and the first before the start. Channel 0 is valid, so the slot
  // alone causes the fault.
  const struct {
    short prn;
    const char* index;
  } cases[] = {{32, "i=32"}, {-1, "i=-1"}};
  for (const auto& k : cases) {
    // The expected message names matrix::() and not SetFrequency: the slot is caught by the index
    // test of the table when the row is accessed. A range test added to SetFrequency itself would
    // change this text.
    EXPECT_TRUE(EndsFatally(
        [&] { GLONASSc::SetFrequency(0, k.prn); }, "",
        std::string("\n**** Operator:   matrix::(): Error -> Row index not in range: ") + k.index +
            " not in [0,31] ****\n     Exiting Operator:   matrix::() ... \n\n"))
        << k.prn;
  }
}

}  // namespace

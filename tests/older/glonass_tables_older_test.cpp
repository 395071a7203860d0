// The GLONASS channel tables in the estimation programs' library form: a slot
// outside the tables ends the run in the older matrix frame on standard output.
#include <string>

#include <gtest/gtest.h>

#include "GNSS/mGNSSc.h"
#include "TestSupport.h"

namespace {

TEST(OlderGlonassTables, SlotOutsideTheTablesEndsInTheMatrixFrame)
{
  const std::string stars(60, '*');
  const struct {
    short prn;
    const char* numbers;
  } cases[] = {{32, "   32 -> [    0,   31]"}, {-1, "   -1 -> [    0,   31]"}};
  for (const auto& k : cases) {
    EXPECT_TRUE(testsupport::EndsFatally(
        [&] { GLONASSc::SetFrequency(-7, k.prn); },
        "\n" + stars + "\nMATRIX::ERROR:\n\n\tOperator:   ()\nRow index not in range: " +
            k.numbers + "\n\n" + stars + "\nExiting program...\n\n",
        ""))
        << k.prn;
  }
}

}  // namespace

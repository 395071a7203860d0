// Fuzz target: the file of 14-parameter sets, read by Kartex and used on a
// small CV file (positions and velocities), in both directions of a set.
#include <cstddef>
#include <cstdint>

#include "FuzzHarness.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  static const bool ready = (fuzz::WriteFile("c.cv", fuzz::kCV), true);
  (void)ready;
  fuzz::WriteFile("in.dat", data, size);
  // The direction follows the input, so that one input keeps one meaning.
  const bool reversed = size > 0 && (data[size - 1] & 1) != 0;
  fuzz::Run({"-gc.cv", "-tin.dat", reversed ? "-dfETRF2014" : "-dfITRF2014",
             reversed ? "-dtITRF2014" : "-dtETRF2014", "-rout.dat"},
            {reinterpret_cast<const char*>(data), size});
  return 0;
}

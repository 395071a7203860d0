// Fuzz target: the NEQ solution file read, transformed and written back by Kartex.
#include <cstddef>
#include <cstdint>

#include "FuzzHarness.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  static const bool ready = (fuzz::WriteFile("p.tps", fuzz::kParams), true);
  (void)ready;
  fuzz::WriteFile("in.dat", data, size);
  fuzz::Run({"-nin.dat", "-tp.tps", "-dfITRF2014", "-dtETRF2014", "-rout.dat"},
            {reinterpret_cast<const char*>(data), size});
  return 0;
}

// Fuzz target: the data file of Tabulo, scanned and reduced to statistics
// under one of a few option sets.  The first byte of the input chooses the set
// (its value modulo their number); the rest is the data file.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzHarness.h"

// Tabulo's entry, compiled under this name into the fuzz target.
int TabuloMain(int argc, char* argv[]);

const fuzz::Program fuzz::kProgram = {"Tabulo", TabuloMain, fuzz::NumberType::LongDouble,
                                      fuzz::ExceptionRule::kTabulo};

namespace {

// Lines as blocks with the defaults; blocks of a given length in the vertical
// layout; a header line, an excluded position and scientific notation; blocks
// of two with repeated and zero exclusions, verbose, in narrow fixed columns.
const std::vector<std::vector<std::string>> kOptionSets = {
    {"-fd.txt"},
    {"-fd.txt", "-n3", "-pV"},
    {"-fd.txt", "-h1", "-x2", "-s14,4,SCI"},
    {"-fd.txt", "-n2", "-x0,3,3", "-v", "-s10,2,FIX"},
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  const std::size_t set = size > 0 ? data[0] % kOptionSets.size() : 0;
  const std::uint8_t* file = size > 0 ? data + 1 : data;
  const std::size_t fileSize = size > 0 ? size - 1 : 0;
  fuzz::WriteFile("d.txt", file, fileSize);
  fuzz::Run(kOptionSets[set], {reinterpret_cast<const char*>(file), fileSize});
  return 0;
}

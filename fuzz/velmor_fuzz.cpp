// Fuzz target: the keyword input file of Velmor++, read, adjusted, reported
// and (when the file names one) written back as a result file.  A '/' of the
// input becomes '_', so that a result file the input names stays inside the
// scratch folder.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzHarness.h"

// Velmor++'s entry, compiled under this name into the fuzz target.
int VelmorMain(int argc, char const** argv);

namespace {

int Entry(int argc, char** argv) { return VelmorMain(argc, const_cast<char const**>(argv)); }

}  // namespace

const fuzz::Program fuzz::kProgram = {"Velmor++", Entry, fuzz::NumberType::Double,
                                      fuzz::ExceptionRule::kNone};

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  std::string text(reinterpret_cast<const char*>(data), size);
  std::replace(text.begin(), text.end(), '/', '_');
  fuzz::WriteFile("in.txt", text);
  fuzz::Run({"in.txt"}, text);
  return 0;
}

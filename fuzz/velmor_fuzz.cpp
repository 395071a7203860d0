// Fuzz target: the keyword input file of Velmor++, read, adjusted, reported
// and (when the file names one) written back as a result file.  A '/' of the
// input becomes '_', so that a result file the input names stays inside the
// scratch folder.  On a line that names ITERMAX no run of digits is longer
// than three: the adjustment does as many iterations as the file asks for,
// which a run that does not converge takes to the end, so an input could ask
// for a run of hours.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzHarness.h"

// Velmor++'s entry, compiled under this name into the fuzz target.
int VelmorMain(int argc, char const** argv);

namespace {

// Cuts every run of digits to its first three on the lines that hold ITERMAX.
void BoundIterations(std::string& text)
{
  std::string out;
  out.reserve(text.size());
  std::size_t begin = 0;
  while (begin < text.size()) {
    std::size_t end = text.find('\n', begin);
    end = end == std::string::npos ? text.size() : end + 1;
    const std::string line = text.substr(begin, end - begin);
    if (line.find("ITERMAX") == std::string::npos) {
      out += line;
    } else {
      int digits = 0;
      for (char c : line) {
        digits = (c >= '0' && c <= '9') ? digits + 1 : 0;
        if (digits <= 3) out += c;
      }
    }
    begin = end;
  }
  text.swap(out);
}

int Entry(int argc, char** argv) { return VelmorMain(argc, const_cast<char const**>(argv)); }

}  // namespace

const fuzz::Program fuzz::kProgram = {"Velmor++", Entry, fuzz::NumberType::Double,
                                      fuzz::ExceptionRule::kNone};

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  std::string text(reinterpret_cast<const char*>(data), size);
  std::replace(text.begin(), text.end(), '/', '_');
  BoundIterations(text);
  fuzz::WriteFile("in.txt", text);
  fuzz::Run({"in.txt"}, text);
  return 0;
}

// Fuzz target: the Kartex command line.  The input is the argument list, one
// argument a line.  A '/' becomes '_', so that every file a run names (result
// and redirection files included) stays inside the scratch folder.  The folder
// holds a parameter file "p" and one file of each coordinate kind: "c" (CV),
// "o" (PPP), "b" (BSW) and "n" (NEQ).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzHarness.h"

namespace {

const char kPPP[] =
    " 60310 43185.0      2880     43151   19652   14882    8617        17      12       3       2"
    "  1.128510    0.9594    4292611.2060    1113640.0172    4569213.7448     0.000001418172151"
    "     0.000000496260000     0.000001511400000    -0.000000000400000     0.000000000100000"
    "    -0.000000000200000   GSR1\n";
const char kBSW[] =
    " 59580 43200.0   4.292611208965000e+06   1.113640019998000e+06   4.569213746032000e+06"
    "  1.100000e-03  8.000000e-04  1.100000e-03   GSR1\n";
const char kNEQ[] =
    "#REFERENCE EPOCH: 59580 43200.0\n#OBSERVATIONS   : 102816\n#UNKNOWNS       : 3\n"
    "#CONSTRAINTS    : 3\n#REDUNDANCY     : 102807\n#STATION        : 1\n"
    "#ESTIMATED COORDINATES: \n     1        GSR1       4292611.208965    1113640.019998"
    "    4569213.746032\n#REFERENCE VAR   : 1.0371000000000000e-06\n#COFACTOR MATRIX : \n"
    " 0 0 4.6e-01 0 1 -2.9e-02\n 1 1 2.5e-01\n 2 2 5.8e-01 -1\n#K\n";

void Prepare()
{
  // A run may name a fixed file as its result or redirection file: all are
  // written anew (what else a run left behind the harness removes).
  fuzz::WriteFile("p", fuzz::kParams);
  fuzz::WriteFile("c", fuzz::kCV);
  fuzz::WriteFile("o", kPPP);
  fuzz::WriteFile("b", kBSW);
  fuzz::WriteFile("n", kNEQ);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  std::vector<std::string> args(1);
  for (std::size_t k = 0; k < size && args.size() <= 64; ++k) {
    const char ch = static_cast<char>(data[k]);
    if (ch == '\n')
      args.emplace_back();
    else if (ch != '\0')
      args.back() += (ch == '/' ? '_' : ch);
  }
  if (args.size() > 64) args.resize(64);
  if (size == 0) args.clear();
  // Without arguments Kartex shows its help and waits for a key (stdin is empty).
  Prepare();
  fuzz::Run(args, {reinterpret_cast<const char*>(data), size});
  return 0;
}

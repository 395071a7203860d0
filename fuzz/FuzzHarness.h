// Fork-per-input harness of the Kartex fuzz targets.
//
// Kartex ends the process on a fatal error (exit code 1), by design.  Each
// input therefore runs in a forked child: a child that ends with exit code 0
// or 1 is a clean run; any other way out (a signal, a sanitizer report, which
// the sanitizers are told to end with exit code 77, or a run longer than the
// time limit) is a finding, which the parent turns into an abort so that
// libFuzzer keeps the input.  The child hands its coverage counters back to
// the parent through a pipe before it ends, so the search stays guided.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace fuzz {

// The scratch folder of this fuzzing process: the child's working folder.
const std::string& Scratch();

// Writes a file into the scratch folder.
void WriteFile(const std::string& name, const std::uint8_t* data, std::size_t size);
void WriteFile(const std::string& name, const std::string& text);

// Runs Kartex with these arguments (the program name is added) in a forked
// child inside the scratch folder; aborts on a finding.
void RunKartex(const std::vector<std::string>& args);

// The fixed companions of a fuzzed file: a parameter file with sets between
// ITRF2014, ETRF2014 and ETRF2000, and a small CV file of two stations.
extern const char kParams[];
extern const char kCV[];

}  // namespace fuzz

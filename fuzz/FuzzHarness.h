// Fork-server harness of the fuzz targets.
//
// The programs end the process on a fatal error (exit code 1), by design, so
// every input runs in a child process of its own.  Forking that child from the
// libFuzzer process is slow (its address space is large and grows), so the
// first run starts a fork server: the same executable started afresh, which
// does the program's start-up (its static objects) once and forks the
// children from that small, clean state.  One child is always forked ahead
// and waits; the libFuzzer process starts it with one byte and it answers with
// one byte when it ends, while the server forks the next child.  The server
// answers instead for a child that ended any other way.  A child's cost is
// mostly memory (the page tables its fork copies, a fault for every page it
// writes), so before it forks the server maps the code the children run, and
// it keeps the dynamic types the children have checked.
//
// A child that ends with exit code 0 or 1 is a clean run.  Any other way out is
// a finding, which the harness turns into an abort so that libFuzzer keeps the
// input: a signal, a sanitizer report (the sanitizers are told to end with exit
// code 77), a run longer than the time limit, and, when the input held only
// finite numbers, a run that ends with exit code 0 and prints "nan" or "inf" in
// its report or in a file it wrote (NonFinite.h; the programs' own non-finite
// results are excepted there).  The child leaves its coverage counters in
// memory shared with the libFuzzer process, which merges them after the run,
// so the search stays guided.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "NonFinite.h"

namespace fuzz {

// The program a target runs: its name (the first argument), its entry (main,
// compiled under another name), the type its readers read numbers in, and the
// rule that excepts its own non-finite results.
struct Program {
  const char* name;
  int (*entry)(int argc, char** argv);
  NumberType numbers;
  ExceptionRule exception;
};

// Defined by each target: the program it runs.
extern const Program kProgram;

// The scratch folder of this fuzzing process: the child's working folder,
// made below FUZZ_SCRATCH (or /tmp) and removed when the process ends.
const std::string& Scratch();

// Writes a file into the scratch folder.  Files written here are the run's
// inputs; whatever else an earlier run left there is removed before a run.
void WriteFile(const std::string& name, const std::uint8_t* data, std::size_t size);
void WriteFile(const std::string& name, const std::string& text);

// Runs the program with these arguments (the program name is added) in a
// child of the fork server, inside the scratch folder; aborts on a finding,
// and on arguments longer than the 64 KiB the harness passes (never cut).
// `numbers` is the text of the run's input: the nan/inf test applies when it
// holds only finite numbers (HoldsOnlyFiniteNumbers).
void Run(const std::vector<std::string>& args, std::string_view numbers);

// The fixed companions of a fuzzed Kartex file: a parameter file with sets
// between ITRF2014, ETRF2014 and ETRF2000, and a small CV file of two stations.
extern const char kParams[];
extern const char kCV[];

}  // namespace fuzz

// Start and end lines of a run, the run stopwatch and the end banner.
#pragma once

#include "functions/CppCas.h"

namespace prgutil {
// The program's name, defined once by each program.
extern const char ProgName[];
// The run stopwatch, alive for the whole process.
extern CppCas ctm;
}  // namespace prgutil

void StartProg(bool verbose, const char* line);
void EndProg(bool verbose, bool PrintCout);

/*
 * Brackets a run with one shared stopwatch: StartProg starts it, and EndProg stops it and reports
 * the elapsed seconds, so StartProg has to come first.
 */
#include "pgminc/ProgramUtil.h"

#include <cstdio>
#include <iomanip>
#include <iostream>

#include "pgminc/ProgramOutput.h"

namespace prgutil {
CppCas ctm;
}

void StartProg(bool verbose, const char* line) {
  prgutil::ctm.Start();
  if (verbose) std::cerr << "\n" << prgutil::ProgName << " ++" << line << std::endl;
}

void EndProg(bool verbose, bool PrintCout) {
  // Stopped whatever the flags are, and only once, so the trace line and the banner show the same
  // time.
  const double dt = prgutil::ctm.Stop();
  if (verbose) {
    std::cerr << std::fixed << std::setprecision(3) << prgutil::ProgName << " ++ "
              << " ***** SUCCESFULLY ENDING PROGRAM [" << dt << " s] *****" << "\n" << std::endl;
  }
  char banner[512];
  std::snprintf(banner, sizeof banner, "PROGRAM:     %s     ***** SUCCESFULLY ENDED [%0.3lf s] *****",
                prgutil::ProgName, dt);
  if (PrintCout) ProgramSubTitle(banner, 0);
}

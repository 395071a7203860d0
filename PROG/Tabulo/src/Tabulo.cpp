// Entry of the statistics program: the phases in their order.
#include "Tabulo.h"

#include <iomanip>
#include <iostream>

#include "PROGINC/ProgramError.h"
#include "functions/OutputFile.h"
#include "pgminc/ProgramOutput.h"

void ProgramSubSubSubTitle(const char* subtitle) { ProgramSubSubSubTitle(subtitle, 0); }

// setw pads short names but does not cut long ones, which push the text to the right.
void ProgramCerrPrint(const char* pgm, const char* fun, const char* prt) {
  std::cerr << std::left << std::setw(10) << pgm << "::" << std::setw(15) << fun << ":" << prt
            << "\n";
}

int main(int argc, char* argv[]) {
  OpenClosedStandardStreams();
  ProgramErrorOnMemoryExhaustion("Tabulo");
  Tabulo tab;
  tab.GetFiles(argc, argv);
  if (tab.GetRunProg()) {
    // ScanFile must come first: it settles nRec and nBlock, and ProcData sizes its matrices by the
    // one and checks its own block count against the other.
    tab.ScanFile();
    tab.PrintArguments();
    tab.ProcData();
    tab.PrintResults();
  }
  tab.EndProg();
  return 0;
}

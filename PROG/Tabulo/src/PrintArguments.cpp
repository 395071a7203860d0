// Title block and echo of the settings of the run.
#include <cstring>
#include <iostream>

#include "Tabulo.h"
#include "pgminc/ProgramOutput.h"

// Expects nBlock and nRec to be final: nBlock is 0 from the constructor until the file has been
// scanned, and this function prints whatever it finds.
void Tabulo::PrintArguments() {
  if (verbose) std::cerr << "Tabulo" << "::PrintArgumetns(): PRINTING INPUT ARGUMENTS!" << std::endl;

  // ProgramTitle takes no arguments, so the title texts go into the POut globals first. strcpy
  // checks no length: before lengthening a text, compare it with the size of its buffer.
  std::strcpy(POut::ProgramName, "Tabulo");
  std::strcpy(POut::ProgramDescription, "STATISTICS CALCULATOR");
  std::strcpy(POut::Author, "GEOSUITE DEVELOPERS");
  std::strcpy(POut::ValidationDate, "2014 - 20XX");
  std::strcpy(POut::Release, "22 NOV 2024");
  ProgramTitle();

  ProgramSubTitle("PROGRAM SETTINGS AND INPUT PARAMETERS:", 0);
  ProgramSubSubTitle("INPUT DATA:", 0);
  std::cout << "  Input data file                     : " << datafile << "\n";
  std::cout << "  Number of data blocks               : " << nBlock << "\n";
  std::cout << "  Number of records in each data block: " << nRec << "\n\n";

  ProgramSubSubTitle("PARAMETERS OF PROCESSING:", 0);
  std::cout << "  Excluding data from calculation     : ";
  if (isExclude) {
    std::cout << "YES\n";
    std::cout << "    #Excluded records set             : " << nExcl << "\n";
    std::cout << "    #Real excluded records            : " << nExclReal << "\n";
    std::cout << "    Excluded record indeces           :";
    // Zeros are left out, so the line can show fewer entries than the count set above: a list of
    // 3, 0 and 5 prints as 3 5.
    for (long i = 0; i < Excl.Length(); ++i)
      if (Excl(i) > 0) std::cout << " " << Excl(i);
  } else {
    std::cout << "NO\n";
  }
  // The list of indices leaves its line open; the first line end here closes it. After "NO" both
  // give blank lines.
  std::cout << "\n\n";

  ProgramSubSubTitle("PARAMETERS OF OUTPUT:", 0);
  std::cout << "  Printing type                       : "
            << (PrintType == VERTICAL ? "VERTICAL" : "HORIZONTAL")
            << (isPrint ? "  [MANUALY DEFINED]" : "  [DEFAULT]") << "\n";
  std::cout << "  Printing style                      : "
            << (isPrintStyle ? "[MANUALY DEFINED]" : "[DEFAULT]") << "\n";
  std::cout << "    Number of places/bytes used       : " << nAll << "\n";
  std::cout << "    Number of decimals used           : " << nDec << "\n";
  std::cout << "    Style used                        : "
            << (PrintStyle == SCI ? "SCIENTIFIC" : "FIXED") << "\n";
  std::cout << "\n\n";
}

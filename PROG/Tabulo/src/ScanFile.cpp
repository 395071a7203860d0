// First pass over the data file: skip the header, settle the block length and count the blocks.
#include <fstream>
#include <iostream>
#include <string>

#include "PROGINC/ProgramError.h"
#include "Tabulo.h"
#include "TabuloData.h"
#include "functions/cstringf.h"

namespace {

// Header lines are kept to the buffer of the data file's layout: at most 2046 characters.
constexpr std::string::size_type kMaxHeaderLine = 2046;

}  // namespace

bool SkipTabuloHeader(std::istream& in, int nHeader, bool test) {
  std::string line;
  for (int i = 0; i < nHeader; ++i) {
    if (!std::getline(in, line)) return false;
    if (test && line.size() > kMaxHeaderLine) return false;
  }
  return true;
}

void Tabulo::ScanFile() {
  if (verbose) std::cerr << "Tabulo" << "::ScanFile(): SCANING FILE WITH DATA!" << std::endl;

  std::ifstream in(datafile);
  if (isnHeader && !SkipTabuloHeader(in, nHeader, true))
    ProgramError("Tabulo", "NUMBER OF HEADER NOT CONSISTENT TO SET ONE");

  nBlock = 0;
  if (isnRec) {
    if (verbose)
      std::cerr << "Tabulo" << "::GetFiles():         Scaning file with known number of records: ";
    // A block of no numbers would never end the second pass.
    if (nRec < 1) {
      if (verbose) std::cerr << "*****" << std::endl;
      ProgramError("Tabulo", "NUMBER OF RECORDS IN A DATA BLOCK MUST BE AT LEAST 1");
    }
    long double x;
    while (in >> x) {
      for (std::int32_t r = 1; r < nRec; ++r) {
        if (!(in >> x)) {
          if (verbose) std::cerr << "*****" << std::endl;
          ProgramError("Tabulo", "NUMBER OF RECORDS SET DOES NOT CORRESPOND TO DATA FILE CONTENT");
        }
      }
      ++nBlock;
    }
    if (nBlock == 0) ProgramError("Tabulo", "NO DATA IN FILE");
    if (verbose) std::cerr << "#DATA BLOCKS -> " << nBlock << std::endl;
  } else {
    if (verbose)
      std::cerr << "Tabulo"
                << "::GetFiles():         Scaning file to determine number of records: ";
    // Data lines are read whole, whatever their length.
    std::string line;
    if (!std::getline(in, line)) ProgramError("Tabulo", "NO DATA IN FILE");
    const long words = cwords(line.c_str());
    if (words < 1) ProgramError("Tabulo", "NUMBER OF RECORDS IN A DATA BLOCK MUST BE AT LEAST 1");
    nBlock = 1;
    while (std::getline(in, line)) {
      if (cwords(line.c_str()) != words)
        ProgramError("Tabulo", "NUMBER OF RECORDS DIFFERENT IN LINES THROUGH THE FILE");
      ++nBlock;
    }
    nRec = static_cast<std::int32_t>(words);
    if (verbose) std::cerr << "#DATA BLOCKS -> " << nBlock << "    #REC: " << nRec << std::endl;
  }
}

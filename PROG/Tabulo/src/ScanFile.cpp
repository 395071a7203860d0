// First pass over the data file: skip the header, settle the block length, count the blocks
// and check that every word of the data is a finite number.
#include <iostream>

#include "DataFile.h"
#include "PROGINC/ProgramError.h"
#include "Tabulo.h"

namespace {

// The covariances of a block are one matrix of nRec x nRec elements, which the matrix index
// counts up to 46340 x 46340.
constexpr long kMaxRec = 46340;

// With mark, a failure first ends the pending trace line with "*****".
void CheckBlockLength(long words, bool verbose, bool mark)
{
  const char* fault = nullptr;
  // A block of no numbers would never end the second pass.
  if (words < 1) fault = "NUMBER OF RECORDS IN A DATA BLOCK MUST BE AT LEAST 1";
  if (words > kMaxRec) fault = "NUMBER OF RECORDS IN A DATA BLOCK MUST BE AT MOST 46340";
  if (fault == nullptr) return;
  if (verbose && mark) std::cerr << "*****" << std::endl;
  ProgramError("Tabulo", fault);
}

}  // namespace

void Tabulo::ScanFile() {
  if (verbose) std::cerr << "Tabulo" << "::ScanFile(): SCANING FILE WITH DATA!" << std::endl;

  TabuloDataFile in(datafile);
  if (isnHeader && !in.SkipHeader(nHeader, true))
    ProgramError("Tabulo", "NUMBER OF HEADER NOT CONSISTENT TO SET ONE");

  nBlock = 0;
  if (isnRec) {
    if (verbose)
      std::cerr << "Tabulo" << "::GetFiles():         Scaning file with known number of records: ";
    CheckBlockLength(nRec, verbose, true);
    while (in.NextWordInFile()) {
      for (std::int32_t r = 1; r < nRec; ++r) {
        if (!in.NextWordInFile()) {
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
    if (!in.NextLine()) ProgramError("Tabulo", "NO DATA IN FILE");
    long words = 0;
    while (in.NextWord()) ++words;
    CheckBlockLength(words, verbose, false);
    nBlock = 1;
    while (in.NextLine()) {
      long n = 0;
      while (in.NextWord()) ++n;
      if (n != words)
        ProgramError("Tabulo", "NUMBER OF RECORDS DIFFERENT IN LINES THROUGH THE FILE");
      ++nBlock;
    }
    nRec = static_cast<std::int32_t>(words);
    if (verbose) std::cerr << "#DATA BLOCKS -> " << nBlock << "    #REC: " << nRec << std::endl;
  }

  // The accumulators take their room now, so that a block too large for the memory ends the
  // run before the report begins; the second pass only sets their values.
  DATA.Resize(nRec, 1);
  MIN.Resize(nRec, 1);
  MAX.Resize(nRec, 1);
  SHIFT.Resize(nRec, 1);
  MOMENTS.Resize(nRec, 6);
  STATS.Resize(nRec, 5);
  COVAR.Resize(nRec, nRec);
}

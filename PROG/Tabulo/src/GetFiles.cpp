// The program object: its defaults, the start and end trace lines and the command line.
#include "Tabulo.h"

#include <cstring>
#include <iostream>
#include <string>

#include "PROGINC/ParseArgument.h"
#include "PROGINC/ProgramError.h"
#include "functions/cfilef.h"

namespace {

const char kProg[] = "Tabulo";
const char kTrace[] = "Tabulo::GetFiles():         ";

// Finds any of the three spellings anywhere in arg, with case significant: "-s12,4,Sci" matches
// "Sci", while "sCI" would match none of the usual three.
bool Contains(const char* arg, const char* a, const char* b, const char* c) {
  return std::strstr(arg, a) != nullptr || std::strstr(arg, b) != nullptr ||
         std::strstr(arg, c) != nullptr;
}

void Warning(const std::string& text) { ProgramWarning(kProg, text.c_str()); }

}  // namespace

// These values hold for every option left out. nRec and nBlock are only placeholders: without -n,
// ScanFile sets nRec from the number of words in the first data line, and it counts nBlock in
// either case.
Tabulo::Tabulo()
    : datafile{},
      nRec(0),
      nBlock(0),
      verbose(false),
      isFile(false),
      isnRec(false),
      isHelp(false),
      RunProg(true),
      isExclude(false),
      nExcl(0),
      nExclReal(0),
      isnHeader(false),
      nHeader(0),
      isPrint(false),
      PrintType(HORIZONTAL),
      nAll(15),
      nDec(8),
      PrintStyle(FIX),
      isPrintStyle(false) {}

Tabulo::~Tabulo() = default;

void Tabulo::StartProg() {
  if (verbose) std::cerr << "\n" << kProg << ": ***** CALCULATION OF SOME STATISTICS APPLICATION *****\n";
}

void Tabulo::EndProg() {
  EndIfReportNotWritten(kProg);
  if (verbose) std::cerr << kProg << ": ***** SUCCESFULLY ENDING PROGRAM *****!" << "\n\n\n";
}

// Works in two passes over the arguments, first for verbose mode and then for everything else. A
// repeated option overwrites the earlier setting. The checks of the data file wait until all
// options are read, so their order on the command line does not matter.
void Tabulo::GetFiles(int nargc, char* cargv[]) {
  for (int i = 1; i < nargc; ++i) {
    const char* arg = cargv[i];
    // The test of arg[0] keeps an empty argument from being read past its terminator. Verbose mode
    // is needed before StartProg and before the first option is traced, wherever -v stands.
    if (arg[0] != '\0' && (arg[1] == 'v' || arg[1] == 'V')) verbose = true;
  }

  StartProg();
  if (verbose) std::cerr << kProg << "::GetFiles(): PARSING INPUT PARAMETERS!\n";

  for (int i = 1; i < nargc; ++i) {
    const char* arg = cargv[i];
    if (arg[0] != '-') {
      Warning(std::string(" - PARAMETHER MANDATORY -> ") + arg);
      continue;
    }
    const char key = arg[1];
    if (key == 'f' || key == 'F') {
      // The name is kept whole or not at all.
      if (std::strlen(arg + 2) >= sizeof(datafile))
        ProgramError(kProg, "INPUT DATA FILE NAME IS LONGER THAN 2047 CHARACTERS!");
      const std::string trace = std::string(kTrace) + "Input data file name: ";
      GetFileName(arg, datafile, isFile, verbose, 2, trace.c_str());
    } else if (key == 'n' || key == 'N') {
      // The range is not checked here: ScanFile refuses a block length outside 1 to 46340. With
      // isnRec set, blocks may run across line ends; otherwise each data line is one block.
      nRec = ParseInteger(arg, 2);
      isnRec = true;
      if (verbose) std::cerr << kTrace << "Number of records (in line) to process: " << nRec << "\n";
    } else if (key == 'x' || key == 'X') {
      isExclude = true;
      ParseListofLInts(arg, nExcl, Excl, 2);
      // The count restarts because -x may be given more than once.
      nExclReal = 0;
      if (nExcl == 0) {
        // An empty list replaces an earlier one, too.
        isExclude = false;
        Excl = matrix<long>();
        if (verbose)
          std::cerr << kTrace << "Records to be exluded from processing: NO RECORDS DETECTED!!!!\n";
        continue;
      }
      // Positions count from 1, so a zero entry excludes nothing. A list of 3, 0 and 5 gives nExcl
      // = 3 and nExclReal = 2.
      for (long k = 0; k < nExcl; ++k)
        if (Excl(k) != 0) ++nExclReal;
      if (verbose) {
        std::cerr << kTrace << "Records to be exluded from processing: [#" << nExcl << "] -> ";
        for (long k = 0; k < nExcl; ++k) {
          std::cerr << " " << Excl(k);
          if (Excl(k) == 0) std::cerr << " [XX]";
        }
        std::cerr << "  -> [#R" << nExclReal << "]\n";
      }
    } else if ((key == 'h' || key == 'H') && arg[2] != 'e' && arg[2] != 'E') {
      // A count of zero or less skips no lines, as the loop in SkipHeader then does not run.
      nHeader = ParseInteger(arg, 2);
      isnHeader = true;
      if (verbose) std::cerr << kTrace << "Number of header lines in file: " << nHeader << "!\n";
    } else if (key == 'p' || key == 'P') {
      isPrint = true;
      if (arg[2] == 'v' || arg[2] == 'V') {
        PrintType = VERTICAL;
      } else {
        if (arg[2] != 'h' && arg[2] != 'H')
          Warning("PRINTING TYPE NOT SET CORRECTLY [ use -p[H[ORIZONTAL]|V[ERTICAL]] ] -> using "
                  "HORIZONTAL printing type!");
        PrintType = HORIZONTAL;
      }
      if (verbose)
        std::cerr << kTrace << "Printing type: " << (PrintType == VERTICAL ? "VERTICAL" : "HORIZONTAL")
                  << "\n";
    } else if (key == 's' || key == 'S') {
      isPrintStyle = true;
      ParsePrintOpt(arg, nAll, nDec, 2);
      // FIX is looked for first, so an argument holding both words selects fixed notation.
      if (Contains(arg, "FIX", "Fix", "fix")) {
        PrintStyle = FIX;
      } else if (Contains(arg, "SCI", "Sci", "sci")) {
        PrintStyle = SCI;
      } else {
        Warning("PRINTING STYLE NOT SET CORRECTLY [ use -sNALL,NDEC,[FIX|SCI] ] -> using FIXEX "
                "printing style!");
        PrintStyle = FIX;
      }
      if (verbose)
        std::cerr << kTrace << "Printing style: #bytes > " << nAll << "   #decs > " << nDec
                  << "   STYLE > " << (PrintStyle == SCI ? "SCIENTIFIC" : "FIXED") << "\n";
    } else if (Contains(arg, "Help", "HELP", "help")) {
      // "-help" arrives here because the header branch turns away an 'e' as third character; "-h3"
      // is taken there as three header lines.
      isHelp = true;
    } else if (key == 'v' || key == 'V') {
      // Verbose mode was settled before the parsing.
    } else {
      Warning(std::string("UNKNOWN PARAMETHER: -") + key);
    }
  }

  // Verbose mode with nargc == 2 means that the only argument was the verbose switch, which leaves
  // nothing to process. Returning here also skips the file checks, so help is shown even when the
  // named file is unusable.
  if (isHelp || nargc <= 1 || (verbose && nargc == 2)) {
    TabuloPrintHelp();
    RunProg = false;
    return;
  }

  // The scan and the statistics read the file one after the other: a pipe, a FIFO or a
  // terminal would give its data to the scan only, and a FIFO would wait for another writer
  // at each opening.
  if (isFile && IsStreamFile(datafile))
    ProgramError(kProg, "INPUT DATA FILE CAN NOT BE READ TWICE (NOT A REGULAR FILE)!");
  if (isFile && !FileExists(datafile)) ProgramError(kProg, "INPUT DATA FILE CAN NOT BE OPENED!");
  if (isFile) RefuseInputOfStandardStreams(kProg, datafile);
}


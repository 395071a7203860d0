// Tabulo: descriptive statistics of the numbers in a text file.  The numbers are grouped into
// blocks of equal length; every position of a block gets its minimum, maximum, mean, standard
// deviation, RMSE, skewness and kurtosis over all blocks, and every pair of positions its
// correlation coefficient.  Every setting and result of a run is a member of the one main object.
#pragma once

#include <cstdint>

#include "matrix/matrix.h"

class Tabulo {
  // Column j of R for every position that is not excluded, each right-aligned in nAll.
  void PrintStat(const matrix<long double>& R, int j);

 public:
  enum { HORIZONTAL = 0, VERTICAL = 1 };
  enum { FIX = 0, SCI = 1 };

  Tabulo();
  ~Tabulo();
  Tabulo(const Tabulo&) = delete;
  Tabulo& operator=(const Tabulo&) = delete;

  void StartProg();
  void EndProg();
  void GetFiles(int nargc, char* cargv[]);
  void ScanFile();
  void PrintArguments();
  void ProcData();
  void PrintResults();
  bool GetRunProg() const { return RunProg; }

  char datafile[2048];   // name of the data file (at most 2047 characters)
  std::int32_t nRec;     // block length: numbers per block ("records")
  long nBlock;           // number of blocks in the file
  matrix<long double> DATA;     // the current block, nRec x 1
  matrix<long double> MIN;      // minimum per position, nRec x 1
  matrix<long double> MAX;      // maximum per position, nRec x 1
  matrix<long double> SHIFT;    // per position the value of the first block, c, nRec x 1
  // Per position the sums of x and x^2, then of d, d^2, d^3 and d^4 with d = x - c, nRec x 6.
  matrix<long double> MOMENTS;
  matrix<long double> STATS;    // mean, stdev, skewness, kurtosis, RMSE per position, nRec x 5
  matrix<long double> COVAR;    // cross products of d, then covariances, nRec x nRec
  bool verbose;          // trace on standard error
  bool isFile;           // a data file was named
  bool isnRec;           // a block length was given
  bool isHelp;           // help was asked for
  bool RunProg;          // the run goes on after the options
  bool isExclude;        // positions are excluded
  long nExcl;            // entries in the exclusion list
  long nExclReal;        // non-zero entries in the exclusion list
  matrix<long> Excl;     // the exclusion list: positions counted from 1
  bool isnHeader;        // a number of header lines was given
  int nHeader;           // header lines to skip
  bool isPrint;          // the print layout was given
  short PrintType;       // HORIZONTAL (positions as columns) or VERTICAL (positions as rows)
  short nAll;            // field width of every printed statistic
  short nDec;            // decimals of every printed statistic
  short PrintStyle;      // FIX or SCI
  bool isPrintStyle;     // width, decimals and notation were given
};

// The help page on standard error.
void TabuloPrintHelp();

// Program-frame variants without indentation.
// The title, a line of '-' as long as the title and an empty line on standard output.
void ProgramSubSubSubTitle(const char* subtitle);
// "<pgm>::<fun>:<prt>" on standard error, pgm left-adjusted in 10, fun in 15.
void ProgramCerrPrint(const char* pgm, const char* fun, const char* prt);

// Result report: the statistics of every position in one of two layouts, then the table of
// correlation coefficients.
#include <cmath>
#include <iomanip>
#include <iostream>

#include "Exclusion.h"
#include "Tabulo.h"
#include "pgminc/ProgramOutput.h"
#include "pgminc/VarCout.h"

// Writes column j of R across one line, without a label or line end, which the caller adds.
// Decimals and style come from what PrintResults set on std::cout; the width is repeated because
// setw lasts for one item. Excl counts positions from 1, the rows of R from 0.
void Tabulo::PrintStat(const matrix<long double>& R, int j) {
  for (std::int32_t i = 1; i <= nRec; ++i)
    if (!IsInMatrix(Excl, i)) std::cout << std::right << std::setw(nAll) << R(i - 1, j);
}

void Tabulo::PrintResults() {
  if (verbose) std::cerr << "Tabulo" << "::PrintResults(): WRITING FINAL RESULTS!" << std::endl;

  ProgramSubTitle("PROCESSING RESULTS - CALCULATED STATISTICS:", 0);
  std::cout << "\n";
  // These settings stay on std::cout and govern both layouts and PrintStat until the correlation
  // table replaces them.
  if (PrintStyle == SCI)
    std::cout << std::scientific;
  else
    std::cout << std::fixed;
  std::cout << std::setprecision(nDec);

  ProgramSubSubTitle("CALCULATED STATISTICS:", 0);
  std::cout << std::right;
  std::cout << "  # of data blocks    : " << std::setw(10) << nBlock << "\n";
  std::cout << "  # of record in block: " << std::setw(10) << nRec << "\n";
  // Excluded positions are included in this product.
  std::cout << "  # of all data       : " << std::setw(10) << nRec * nBlock << "\n\n";

  if (PrintType == VERTICAL) {
    // Seven columns of nAll after an ID field of 7: with nAll = 15 the rule is 112 long.
    const int rule = 7 * nAll + 7;
    std::cout << std::setw(7) << "ID";
    for (const char* label : {"MIN", "MAX", "MEAN", "STDEV", "RMS", "KOEF2", "KURTOS"})
      std::cout << std::setw(nAll) << label;
    std::cout << "\n";
    PrintChar('-', rule, 0);
    for (std::int32_t i = 1; i <= nRec; ++i) {
      if (IsInMatrix(Excl, i)) continue;
      std::cout << 'S' << std::setw(6) << i;
      // The order follows the labels, not the columns of STATS, where ProcData puts the RMS last,
      // in column 4, after the two coefficients in 2 and 3.
      for (const long double v : {MIN(i - 1, 0), MAX(i - 1, 0), STATS(i - 1, 0), STATS(i - 1, 1),
                                  STATS(i - 1, 4), STATS(i - 1, 2), STATS(i - 1, 3)})
        std::cout << std::setw(nAll) << v;
      std::cout << "\n";
    }
    PrintChar('-', rule, 0);
  } else {
    // Five records with one excluded and nAll = 15 give 4 * 15 + 6 = 66.
    const int rule = static_cast<int>((nRec - nExclReal) * nAll + 6);
    std::cout << std::setw(6) << "ID";
    for (std::int32_t i = 1; i <= nRec; ++i)
      if (!IsInMatrix(Excl, i)) std::cout << std::setw(nAll) << i;
    std::cout << "\n";
    PrintChar('-', rule, 0);
    struct Row {
      const char* label;
      // A reference, so listing the rows copies no matrix.
      const matrix<long double>& R;
      int j;
    };
    for (const Row& row : {Row{"MIN", MIN, 0}, Row{"MAX", MAX, 0}, Row{"MEAN", STATS, 0},
                           Row{"STDEV", STATS, 1}, Row{"RMSE", STATS, 4}, Row{"KOEF3", STATS, 2},
                           Row{"KURTOS", STATS, 3}}) {
      std::cout << std::setw(6) << row.label;
      PrintStat(row.R, row.j);
      std::cout << "\n";
    }
    PrintChar('-', rule, 0);
  }
  std::cout << "\n";

  ProgramSubSubTitle("CORRELATION COEFFICIENTS:", 0);
  std::cout << "\n";
  // Coefficients get three fixed decimals whatever style was chosen for the statistics.
  std::cout << std::fixed << std::setprecision(3) << std::right;
  // The added 1 is the ID column, as wide as the others: 'C', six digits and '|' make 8.
  const int rule = static_cast<int>((nRec - nExclReal + 1) * 8);
  std::cout << std::setw(8) << "ID\\ID";
  for (std::int32_t r = 1; r <= nRec; ++r)
    if (!IsInMatrix(Excl, r)) std::cout << std::setw(8) << r;
  std::cout << "\n";
  PrintChar('-', rule, 0);
  for (std::int32_t q = 0; q < nRec; ++q) {
    if (IsInMatrix(Excl, q + 1L)) continue;
    std::cout << 'C' << std::setw(6) << q + 1 << '|';
    for (std::int32_t r = 0; r < nRec; ++r) {
      if (IsInMatrix(Excl, r + 1L)) continue;
      // The diagonal tests come before the division, so a position with practically no spread
      // prints 0.000 rather than dividing by zero, even against itself. The limits are absolute
      // and so depend on the unit of the data. Otherwise a covariance of 3 with variances 4 and 9
      // gives 3 / 2 / 3 = 0.500.
      long double c = 0;
      if (std::fabs(COVAR(q, r)) < 1e-10)
        c = 0;
      else if (std::fabs(COVAR(q, q)) < 1e-14)
        c = 0;
      else if (std::fabs(COVAR(r, r)) < 1e-14)
        c = 0;
      else
        c = COVAR(q, r) / std::sqrt(COVAR(q, q)) / std::sqrt(COVAR(r, r));
      std::cout << std::setw(8) << c;
    }
    std::cout << "\n";
  }
  PrintChar('-', rule, 0);
  std::cout << "\n\n";
}

// Second pass over the data file: accumulate per position the extremes and the power sums, per
// pair of positions the cross products, and turn them into the statistics and covariances.
#include <cmath>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <limits>
#include <vector>

#include "Tabulo.h"
#include "TabuloData.h"

namespace {

void WriteProgress(int p) {
  std::cerr << "\b\b\b\b\b\b" << std::right << std::setw(4) << p << " %";
}

}  // namespace

void Tabulo::ProcData() {
  if (verbose)
    std::cerr << "Tabulo" << "::ProcData(): PROCESSING DATA - CALCULATION OF STATISTICS!"
              << std::endl;

  std::ifstream in(datafile);
  // Positions that get no values (excluded, or beyond a failed read in the first block) show
  // not-a-number rather than whatever memory held.
  const long double none = std::numeric_limits<long double>::quiet_NaN();
  DATA.Resize(nRec, 1, none);
  MIN.Resize(nRec, 1, none);
  MAX.Resize(nRec, 1, none);
  MOMENTS.Resize(nRec, 4, 0.0L);
  STATS.Resize(nRec, 5, 0.0L);
  COVAR.Resize(nRec, nRec, 0.0L);

  if (isnHeader) SkipTabuloHeader(in, nHeader, false);

  // The exclusion list looked up once per position, not once per value.
  std::vector<char> use(static_cast<std::size_t>(nRec));
  for (std::int32_t r = 0; r < nRec; ++r) use[r] = !IsInMatrix(Excl, r + 1L);

  if (verbose) std::cerr << "Tabulo" << "::ProcData():         Process:       ";

  long k = 0;
  int lastP = 0;
  bool written = false;
  for (;;) {
    if (verbose) {
      const float part = static_cast<float>(k) / static_cast<float>(nBlock);
      const int p = static_cast<int>(static_cast<double>(part) * 100.0);
      if (!written || p != lastP) {
        WriteProgress(p);
        lastP = p;
        written = true;
      }
    }
    bool complete = true;
    for (std::int32_t r = 0; r < nRec; ++r) {
      long double x;
      if (!(in >> x)) {
        complete = false;
        break;
      }
      if (!use[r]) continue;
      DATA(r) = x;
      if (k == 0) {
        MIN(r) = x;
        MAX(r) = x;
      } else {
        if (x < MIN(r)) MIN(r) = x;
        if (MAX(r) < x) MAX(r) = x;
      }
      MOMENTS(r, 0) += x;
      MOMENTS(r, 1) += x * x;
      MOMENTS(r, 2) += x * x * x;
      MOMENTS(r, 3) += x * x * x * x;
    }
    if (!complete) break;
    for (std::int32_t i = 0; i < nRec; ++i) {
      if (!use[i]) continue;
      for (std::int32_t j = 0; j < nRec; ++j)
        if (use[j]) COVAR(i, j) += DATA(j) * DATA(i);
    }
    ++k;
  }

  const long double n = k;
  for (std::int32_t r = 0; r < nRec; ++r) {
    if (!use[r]) continue;
    const long double S1 = MOMENTS(r, 0), S2 = MOMENTS(r, 1);
    const long double S3 = MOMENTS(r, 2), S4 = MOMENTS(r, 3);
    const long double m = S1 / n;
    long double s = 0;
    if (n > 1.5) s = std::sqrt(S2 / (n - 1) - ((n / (n - 1)) * m) * m);
    STATS(r, 0) = m;
    STATS(r, 1) = s;
    if (std::fabs(s) > 1e-8) {
      STATS(r, 2) = (S3 / (n - 1) - ((3 * m) / (n - 1)) * S2 + ((2 * n) / (n - 1)) * m * m * m) /
                    (s * s * s);
      STATS(r, 3) = (S4 / (n - 1) - ((4 * m) / (n - 1)) * S3 + ((6 * m * m) / (n - 1)) * S2 -
                     ((3 * n) / (n - 1)) * m * m * m * m) /
                    (s * s * s * s);
      STATS(r, 4) = std::sqrt(S2 / n);
    } else {
      STATS(r, 2) = 0;
      STATS(r, 3) = 0;
      STATS(r, 4) = 0;
    }
  }

  COVAR /= (n - 1);
  const long double f = n / (n - 1);
  for (std::int32_t i = 0; i < nRec; ++i) {
    if (!use[i]) continue;
    for (std::int32_t j = 0; j < nRec; ++j)
      if (use[j]) COVAR(i, j) -= (STATS(j, 0) * (STATS(i, 0) * f));
  }

  if (verbose) {
    WriteProgress(100);
    std::cerr << std::endl;
  }
}

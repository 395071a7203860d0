// Second pass over the data file: accumulate per position the extremes and the sums, per pair
// of positions the cross products, and turn them into the statistics and covariances.
//
// The mean and the RMSE come from the sums of the values and of their squares.  The spread,
// the skewness and kurtosis coefficients and the covariances come from sums of the deviations
// d = x - c from a shift c per position, the value of the first block: the central moments
// do not depend on c, and with c near the mean the sums keep the digits of the spread.  Sums
// of the raw powers lose them all on coordinate series (a mean of 4e6 m with a spread of
// millimetres leaves nothing but rounding in S2/(n-1) - n/(n-1) m^2).
#include <cmath>
#include <iomanip>
#include <iostream>
#include <limits>
#include <vector>

#include "DataFile.h"
#include "Exclusion.h"
#include "PROGINC/ProgramError.h"
#include "Tabulo.h"

namespace {

void WriteProgress(int p) {
  std::cerr << "\b\b\b\b\b\b" << std::right << std::setw(4) << p << " %";
}

// The accumulators of one position.
struct Sums {
  long double min = 0, max = 0, shift = 0;
  long double s1 = 0, s2 = 0;          // sums of x and x*x
  long double d1 = 0, d2 = 0, d3 = 0, d4 = 0;  // sums of the powers of d = x - shift
};

}  // namespace

void Tabulo::ProcData() {
  if (verbose)
    std::cerr << "Tabulo" << "::ProcData(): PROCESSING DATA - CALCULATION OF STATISTICS!"
              << std::endl;

  TabuloDataFile in(datafile);
  // Positions that get no values (excluded ones) show not-a-number rather than whatever
  // memory held.
  const long double none = std::numeric_limits<long double>::quiet_NaN();
  DATA.Resize(nRec, 1, none);
  MIN.Resize(nRec, 1, none);
  MAX.Resize(nRec, 1, none);
  SHIFT.Resize(nRec, 1, none);
  MOMENTS.Resize(nRec, 6, 0.0L);
  STATS.Resize(nRec, 5, 0.0L);
  COVAR.Resize(nRec, nRec, 0.0L);

  if (isnHeader) in.SkipHeader(nHeader, false);

  // The positions that are not excluded, looked up once.
  std::vector<char> use(static_cast<std::size_t>(nRec));
  std::vector<std::int32_t> used;
  for (std::int32_t r = 0; r < nRec; ++r) {
    use[r] = !IsInMatrix(Excl, r + 1L);
    if (use[r]) used.push_back(r);
  }
  const std::size_t nu = used.size();
  std::vector<Sums> sums(static_cast<std::size_t>(nRec));
  std::vector<long double> x(static_cast<std::size_t>(nRec), none);
  std::vector<long double> dev(nu);
  // Cross products of the deviations of the used positions a >= b, row by row.
  std::vector<long double> cross(nu * (nu + 1) / 2, 0.0L);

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
      long double v;
      if (!in.NextNumberInFile(v)) {
        complete = false;
        break;
      }
      if (!use[r]) continue;
      Sums& s = sums[r];
      x[r] = v;
      if (k == 0) {
        s.min = v;
        s.max = v;
        s.shift = v;
      } else {
        if (v < s.min) s.min = v;
        if (s.max < v) s.max = v;
      }
      s.s1 += v;
      s.s2 += v * v;
      const long double d = v - s.shift;
      s.d1 += d;
      s.d2 += d * d;
      s.d3 += d * d * d;
      s.d4 += d * d * d * d;
    }
    if (!complete) break;
    for (std::size_t a = 0; a < nu; ++a) dev[a] = x[used[a]] - sums[used[a]].shift;
    long double* c = cross.data();
    for (std::size_t a = 0; a < nu; ++a)
      for (std::size_t b = 0; b <= a; ++b) *c++ += dev[b] * dev[a];
    ++k;
  }
  // The scan counted the blocks of this same file: another count means it changed since.
  if (k != nBlock) ProgramError("Tabulo", "INPUT DATA FILE CHANGED BETWEEN THE TWO READINGS!");

  const long double n = k;
  for (std::int32_t r = 0; r < nRec; ++r) {
    if (!use[r]) continue;
    const Sums& q = sums[r];
    DATA(r) = x[r];
    MIN(r) = q.min;
    MAX(r) = q.max;
    SHIFT(r) = q.shift;
    MOMENTS(r, 0) = q.s1;
    MOMENTS(r, 1) = q.s2;
    MOMENTS(r, 2) = q.d1;
    MOMENTS(r, 3) = q.d2;
    MOMENTS(r, 4) = q.d3;
    MOMENTS(r, 5) = q.d4;
    // md is the mean of the deviations, m - c.
    const long double m = q.s1 / n, md = q.d1 / n;
    const long double D2 = q.d2, D3 = q.d3, D4 = q.d4;
    long double s = 0;
    if (n > 1.5) s = std::sqrt(D2 / (n - 1) - ((n / (n - 1)) * md) * md);
    STATS(r, 0) = m;
    STATS(r, 1) = s;
    if (std::fabs(s) > 1e-8) {
      STATS(r, 2) = (D3 / (n - 1) - ((3 * md) / (n - 1)) * D2 + ((2 * n) / (n - 1)) * md * md * md) /
                    (s * s * s);
      STATS(r, 3) = (D4 / (n - 1) - ((4 * md) / (n - 1)) * D3 + ((6 * md * md) / (n - 1)) * D2 -
                     ((3 * n) / (n - 1)) * md * md * md * md) /
                    (s * s * s * s);
      STATS(r, 4) = std::sqrt(q.s2 / n);
    } else {
      STATS(r, 2) = 0;
      STATS(r, 3) = 0;
      STATS(r, 4) = 0;
    }
  }

  const long double* c = cross.data();
  for (std::size_t a = 0; a < nu; ++a)
    for (std::size_t b = 0; b <= a; ++b, ++c) {
      COVAR(used[a], used[b]) = *c;
      COVAR(used[b], used[a]) = *c;
    }
  COVAR /= (n - 1);
  const long double f = n / (n - 1);
  for (const std::int32_t i : used) {
    const long double mi = sums[i].d1 / n;
    for (const std::int32_t j : used) COVAR(i, j) -= ((sums[j].d1 / n) * (mi * f));
  }

  if (verbose) {
    WriteProgress(100);
    std::cerr << std::endl;
  }
}

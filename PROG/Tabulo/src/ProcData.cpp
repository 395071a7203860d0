// Second pass over the data file: accumulate per position the extremes and the sums, per pair
// of positions the cross products, and turn them into the statistics and covariances.
//
// The mean and the RMSE come from the sums of the values and of their squares.  The spread,
// the skewness and kurtosis coefficients and the covariances come from sums of the deviations
// d = x - c from a shift c per position, the value of the first block: the central moments
// do not depend on c, and with c near the mean the sums keep the digits of the spread.  Sums
// of the raw powers lose them all on coordinate series (a mean of 4e6 m with a spread of
// millimetres leaves nothing but rounding in S2/(n-1) - n/(n-1) m^2).
#include <algorithm>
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
  long double s1 = 0, s2 = 0;                  // sums of x and x*x
  long double d1 = 0, d2 = 0, d3 = 0, d4 = 0;  // sums of the powers of d = x - shift
};

// Blocks read before they are summed: each sum then runs over them in a register, in block
// order as before, instead of through memory once per value.
constexpr std::size_t kChunkBlocks = 2048;

// Adds the blocks of chunk (nb rows of the nu used positions; first: the chunk holds block 0)
// to the sums of the positions and to the cross products of their deviations; dev is room
// for the deviations of the chunk.
void Accumulate(const std::vector<long double>& chunk, std::size_t nb, std::size_t nu, bool first,
                std::vector<Sums>& sums, std::vector<long double>& dev,
                std::vector<long double>& cross)
{
  for (std::size_t a = 0; a < nu; ++a) {
    Sums& q = sums[a];
    const long double* v = chunk.data() + a;
    std::size_t t = 0;
    if (first && nb > 0) {
      q.min = q.max = q.shift = v[0];
      q.s1 += v[0];
      q.s2 += v[0] * v[0];
      t = 1;
    }
    long double mn = q.min, mx = q.max, s1 = q.s1, s2 = q.s2;
    for (; t < nb; ++t) {
      const long double x = v[t * nu];
      if (x < mn) mn = x;
      if (mx < x) mx = x;
      s1 += x;
      s2 += x * x;
    }
    q.min = mn;
    q.max = mx;
    q.s1 = s1;
    q.s2 = s2;
    const long double c = q.shift;
    long double* e = dev.data() + a;
    long double d1 = q.d1, d2 = q.d2, d3 = q.d3, d4 = q.d4;
    for (t = 0; t < nb; ++t) {
      const long double d = v[t * nu] - c;
      e[t * nu] = d;
      d1 += d;
      d2 += d * d;
      d3 += d * d * d;
      d4 += d * d * d * d;
    }
    q.d1 = d1;
    q.d2 = d2;
    q.d3 = d3;
    q.d4 = d4;
  }
  // Three products of a row at a time, each summed in its own register.
  long double* p = cross.data();
  for (std::size_t a = 0; a < nu; ++a) {
    std::size_t b = 0;
    for (; b + 3 <= a + 1; b += 3, p += 3) {
      long double s0 = p[0], s1 = p[1], s2 = p[2];
      for (std::size_t t = 0; t < nb; ++t) {
        const long double* e = dev.data() + t * nu;
        s0 += e[b] * e[a];
        s1 += e[b + 1] * e[a];
        s2 += e[b + 2] * e[a];
      }
      p[0] = s0;
      p[1] = s1;
      p[2] = s2;
    }
    for (; b <= a; ++b, ++p) {
      long double sum = *p;
      for (std::size_t t = 0; t < nb; ++t) sum += dev[t * nu + b] * dev[t * nu + a];
      *p = sum;
    }
  }
}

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
  // Per used position (index a of used) its sums; the cross products of the deviations of
  // the used positions a >= b, row by row.
  std::vector<Sums> sums(nu);
  std::vector<long double> cross(nu * (nu + 1) / 2, 0.0L);
  const std::size_t rows = nu > 0 ? std::max<std::size_t>(1, kChunkBlocks / nu) : 1;
  std::vector<long double> chunk(rows * nu), dev(rows * nu);

  if (verbose) std::cerr << "Tabulo" << "::ProcData():         Process:       ";

  long k = 0;
  int lastP = 0;
  bool written = false;
  std::size_t nb = 0;  // complete blocks in the chunk
  bool first = true;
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
    long double* row = chunk.data() + nb * nu;
    for (std::int32_t r = 0; r < nRec; ++r) {
      long double v;
      if (!in.NextNumberInFile(v)) {
        complete = false;
        break;
      }
      if (use[r]) *row++ = v;
    }
    if (!complete) break;
    ++k;
    if (++nb == rows) {
      Accumulate(chunk, nb, nu, first, sums, dev, cross);
      first = false;
      nb = 0;
    }
  }
  // The values of a block cut short stay out of every sum.
  Accumulate(chunk, nb, nu, first, sums, dev, cross);
  // The scan counted the blocks of this same file: another count means it changed since.
  if (k != nBlock) ProgramError("Tabulo", "INPUT DATA FILE CHANGED BETWEEN THE TWO READINGS!");
  // The last complete block.
  const std::size_t last = nb > 0 ? nb - 1 : rows - 1;

  const long double n = k;
  for (std::size_t a = 0; a < nu; ++a) {
    const std::int32_t r = used[a];
    const Sums& q = sums[a];
    if (k > 0) DATA(r) = chunk[last * nu + a];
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
  for (std::size_t a = 0; a < nu; ++a) {
    const long double mi = sums[a].d1 / n;
    for (std::size_t b = 0; b < nu; ++b) COVAR(used[a], used[b]) -= ((sums[b].d1 / n) * (mi * f));
  }

  if (verbose) {
    WriteProgress(100);
    std::cerr << std::endl;
  }
}

#include "EstimateParameters.h"

#include <cmath>
#include <cstring>
#include <iostream>
#include <string>
#include <type_traits>
#include <vector>

#include "PROGINC/ProgramError.h"
#include "matrix/inv.h"
#include "matrix/lur.h"
#include "matrix/tr.h"

void SetMatrixQ(xyz& sA, xyz& sB, matrix<long double>& Q, double& s0, long offs)
{
  const long double s[6] = {sA.GetX(), sA.GetY(), sA.GetZ(), sB.GetX(), sB.GetY(), sB.GetZ()};
  for (long k = 0; k < 6; ++k) Q(offs + k, offs + k) = (s[k] * s[k] / s0) / s0;
}

void SetMatrixACRD(matrix<long double>& A, long double& /*TX*/, long double& /*TY*/,
                   long double& /*TZ*/, long double& RX, long double& RY, long double& RZ,
                   long double& D, long double dtA, long double dtB, bool isVel)
{
  A(0, 0) = -1 - D;
  A(0, 1) = RZ;
  A(0, 2) = -RY;
  A(0, 3) = 1;
  A(1, 0) = -RZ;
  A(1, 1) = -1 - D;
  A(1, 2) = RX;
  A(1, 4) = 1;
  A(2, 0) = RY;
  A(2, 1) = -RX;
  A(2, 2) = -1 - D;
  A(2, 5) = 1;
  if (!isVel) return;
  // The positions were moved to the reference epoch with their own velocities.
  A(0, 6) = (-1 - D) * dtA;
  A(0, 7) = RZ * dtA;
  A(0, 8) = -RY * dtA;
  A(0, 9) = dtB;
  A(1, 6) = -RZ * dtA;
  A(1, 7) = (-1 - D) * dtA;
  A(1, 8) = RX * dtA;
  A(1, 10) = dtB;
  A(2, 6) = RY * dtA;
  A(2, 7) = -RX * dtA;
  A(2, 8) = (-1 - D) * dtA;
  A(2, 11) = dtB;
}

void SetMatrixAVEL(matrix<long double>& A, long double& /*TX*/, long double& /*TY*/,
                   long double& /*TZ*/, long double& RX, long double& RY, long double& RZ,
                   long double& D)
{
  A(3, 0) = -D;
  A(3, 1) = RZ;
  A(3, 2) = -RY;
  A(3, 6) = -1;
  A(3, 9) = 1;
  A(4, 0) = -RZ;
  A(4, 1) = -D;
  A(4, 2) = RX;
  A(4, 7) = -1;
  A(4, 10) = 1;
  A(5, 0) = RY;
  A(5, 1) = -RX;
  A(5, 2) = -D;
  A(5, 8) = -1;
  A(5, 11) = 1;
}

void SetMatrixB(matrix<long double>& B, xyz& pA, long offsi, long offsj, long double sr,
                long double sm)
{
  const long double x = pA.GetX(), y = pA.GetY(), z = pA.GetZ();
  const long i = offsi, j = offsj;
  B(i, j + 0) = -1;
  B(i, j + 4) = -z / sr;
  B(i, j + 5) = y / sr;
  B(i, j + 6) = -x / sm;
  B(i + 1, j + 1) = -1;
  B(i + 1, j + 3) = z / sr;
  B(i + 1, j + 5) = -x / sr;
  B(i + 1, j + 6) = -y / sm;
  B(i + 2, j + 2) = -1;
  B(i + 2, j + 3) = -y / sr;
  B(i + 2, j + 4) = x / sr;
  B(i + 2, j + 6) = -z / sm;
}

void SetVectorfCRD(matrix<long double>& f, xyz& pA, xyz& pB, long double& TX, long double& TY,
                   long double& TZ, long double& RX, long double& RY, long double& RZ,
                   long double& D)
{
  const long double x = pA.GetX(), y = pA.GetY(), z = pA.GetZ();
  f(0) = TX + (1 + D) * x - RZ * y + RY * z - pB.GetX();
  f(1) = TY + (1 + D) * y + RZ * x - RX * z - pB.GetY();
  f(2) = TZ + (1 + D) * z - RY * x + RX * y - pB.GetZ();
}

void SetVectorfVEL(matrix<long double>& f, xyz& pA, xyz& vA, xyz& vB, long double& TX,
                   long double& TY, long double& TZ, long double& RX, long double& RY,
                   long double& RZ, long double& D)
{
  const long double x = pA.GetX(), y = pA.GetY(), z = pA.GetZ();
  f(3) = TX + vA.GetX() + D * x - RZ * y + RY * z - vB.GetX();
  f(4) = TY + vA.GetY() + D * y + RZ * x - RX * z - vB.GetY();
  f(5) = TZ + vA.GetZ() + D * z - RY * x + RX * y - vB.GetZ();
}

namespace {

// The selection flags in the order of the unknowns.
void SelectedUnknowns(const VelmorPP& spp, bool sel[14])
{
  const bool s[14] = {spp.iTX,  spp.iTY,  spp.iTZ,  spp.iRX,  spp.iRY,  spp.iRZ,  spp.iD,
                      spp.idTX, spp.idTY, spp.idTZ, spp.idRX, spp.idRY, spp.idRZ, spp.idD};
  for (int k = 0; k < 14; ++k) sel[k] = s[k];
}

const char kProg[] = "Velmor++";

// The products of one pair's small matrices. Each element is summed as in the general
// matrix product, from +0 over k in increasing order, but only over the k where the factor
// that is sparse is not zero: a term left out is an exact zero, which cannot change a sum
// that starts at +0, so every element is bit for bit that of the general product, at a
// fraction of the work and with no temporary matrices.
constexpr long kMaxObs = 12, kMaxUnk = 14;

// Indices k, increasing, where a row (or column) of a small matrix has a nonzero term.
struct NonZeros {
  long n = 0;
  long k[kMaxUnk];
  void Add(long index, long double value)
  {
    if (value != 0) k[n++] = index;
  }
};

// Qe = (A Q) A^T for the diagonal q of SetMatrixQ, row-major NC x NC, A row-major NC x NO;
// (A Q)(i, k) = 0 + A(i, k) q(k), the only term of its sum whose factor of Q is not zero, is
// formed where it is used.
template <long NC, long NO>
void ConditionCofactors(const long double* a, const long double* q, long double* Qe)
{
  NonZeros row[NC];
  for (long i = 0; i < NC; ++i)
    for (long k = 0; k < NO; ++k) row[i].Add(k, a[i * NO + k] * q[k]);
  for (long i = 0; i < NC; ++i)
    for (long j = 0; j < NC; ++j) {
      long double s = 0;
      for (long m = 0; m < row[i].n; ++m) {
        const long k = row[i].k[m];
        s += (a[i * NO + k] * q[k]) * a[j * NO + k];
      }
      Qe[i * NC + j] = s;
    }
}

// The nonzero elements of column j of a row-major matrix m (row length nu), listed in z.
struct ColumnTerms {
  long n, k0 = 0, k1 = 0, k2 = 0;
  long double v0 = 0, v1 = 0, v2 = 0;
  const NonZeros& z;
  const long double* m;
  long nu, j;
  ColumnTerms(const NonZeros& z_, const long double* m_, long nu_, long j_)
      : n(z_.n), z(z_), m(m_), nu(nu_), j(j_)
  {
    if (n > 0) v0 = m[(k0 = z.k[0]) * nu + j];
    if (n > 1) v1 = m[(k1 = z.k[1]) * nu + j];
    if (n > 2) v2 = m[(k2 = z.k[2]) * nu + j];
  }
  // The sum from +0 of x[k * stride] times the column's element k, k increasing.
  long double Dot(const long double* x, long stride) const
  {
    long double s = 0;
    switch (n) {
      case 0:
        return s;
      case 1:
        return s + x[k0 * stride] * v0;
      case 2:
        s += x[k0 * stride] * v0;
        return s + x[k1 * stride] * v1;
      case 3:
        s += x[k0 * stride] * v0;
        s += x[k1 * stride] * v1;
        return s + x[k2 * stride] * v2;
      default:
        for (long q = 0; q < n; ++q) s += x[z.k[q] * stride] * m[z.k[q] * nu + j];
        return s;
    }
  }
};

// The sums of one iteration, element by element as the matrices N, t and vTPv hold them.
struct NormalSums {
  long double N[kMaxUnk][kMaxUnk] = {};
  long double t[kMaxUnk] = {};
  long double vTPv = 0;
};

// vTPv += (f^T Pe) f.
template <long NC>
void AddWeightedSquares(const long double* pe, const long double* fv, NormalSums& sums)
{
  long double fpe[NC];
  for (long j = 0; j < NC; ++j) {
    long double s = 0;
    for (long k = 0; k < NC; ++k) s += fv[k] * pe[k * NC + j];
    fpe[j] = s;
  }
  long double s = 0;
  for (long j = 0; j < NC; ++j) s += fpe[j] * fv[j];
  sums.vTPv += s;
}

// t += (B^T Pe) f and vTPv += (f^T Pe) f, from the pair's B^T Pe.
template <long NC, long NU>
void AddMisclosures(const long double (*btpe)[NC], const long double* pe, const long double* fv,
                    NormalSums& sums)
{
  for (long i = 0; i < NU; ++i) {
    long double s = 0;
    for (long k = 0; k < NC; ++k) s += btpe[i][k] * fv[k];
    sums.t[i] += s;
  }
  AddWeightedSquares<NC>(pe, fv, sums);
}

// N += (B^T Pe) B, t += (B^T Pe) f, vTPv += (f^T Pe) f; B (row-major NC x NU), Pe and f read
// in place.
template <long NC, long NU>
void AddPairToNormals(const long double* b, const long double* pe, const long double* fv,
                      NormalSums& sums)
{
  long double btpe[NU][NC];
  NonZeros col[NU];
  for (long j = 0; j < NU; ++j)
    for (long k = 0; k < NC; ++k) col[j].Add(k, b[k * NU + j]);
  // A column of B has at most three nonzero elements (those of a scale); each column's are
  // taken once for all the sums that use them.
  for (long i = 0; i < NU; ++i) {
    const ColumnTerms c(col[i], b, NU, i);
    for (long j = 0; j < NC; ++j) btpe[i][j] = c.Dot(pe + j, NC);
  }
  for (long j = 0; j < NU; ++j) {
    const ColumnTerms c(col[j], b, NU, j);
    for (long i = 0; i < NU; ++i) sums.N[i][j] += c.Dot(btpe[i], 1);
  }
  AddMisclosures<NC, NU>(btpe, pe, fv, sums);
}

// Where the setters put the elements of A and B: the columns k of each row of A, and the rows
// of each column of one three-row block of B (column 7 b + c in rows 3 b + kBRows[c]). Where
// all of them are nonzero, the sums above run over these lists, fixed at compile time; a term
// left out is the same exact zero that NonZeros leaves out.
template <long NC>
struct AShape;
template <>
struct AShape<3> {
  static constexpr long len[3] = {4, 4, 4};
  static constexpr long k[3][8] = {{0, 1, 2, 3}, {0, 1, 2, 4}, {0, 1, 2, 5}};
};
template <>
struct AShape<6> {
  static constexpr long len[6] = {8, 8, 8, 5, 5, 5};
  static constexpr long k[6][8] = {{0, 1, 2, 3, 6, 7, 8, 9}, {0, 1, 2, 4, 6, 7, 8, 10},
                                   {0, 1, 2, 5, 6, 7, 8, 11}, {0, 1, 2, 6, 9},
                                   {0, 1, 2, 7, 10},          {0, 1, 2, 8, 11}};
};
constexpr long kBLen[7] = {1, 1, 1, 2, 2, 2, 3};
constexpr long kBFirst[7] = {0, 1, 2, 3, 5, 7, 9};  // of the column's values in a list of 12
constexpr long kBRows[7][3] = {{0}, {1}, {2}, {1, 2}, {0, 2}, {0, 1}, {0, 1, 2}};
constexpr long kBValues = 12;
// The element of each of the block's first three columns (the translations), known to the
// kernels below.
constexpr long double kBUnit = -1;

// The same places where all parameters are zero (the first iteration): rows 0 to 2 of A keep
// their scale and their unit terms, rows 3 to 5 only their unit terms.
template <long NC>
struct AShapeZeroParameters;
template <>
struct AShapeZeroParameters<3> {
  static constexpr long len[3] = {2, 2, 2};
  static constexpr long k[3][8] = {{0, 3}, {1, 4}, {2, 5}};
};
template <>
struct AShapeZeroParameters<6> {
  static constexpr long len[6] = {4, 4, 4, 2, 2, 2};
  static constexpr long k[6][8] = {{0, 3, 6, 9}, {1, 4, 7, 10}, {2, 5, 8, 11},
                                   {6, 9},       {7, 10},      {8, 11}};
};

// For a shape S within AShape: for each two rows i and j of A, the places m in S's list of
// row i whose column k is in the list of row j as well (elsewhere A(j, k) is an exact zero),
// and for each row the columns of AShape that S leaves out.
template <long NC, class S>
struct ShapeTables {
  long len[NC][NC] = {};
  long m[NC][NC][8] = {};
  long restLen[NC] = {};
  long rest[NC][8] = {};
  constexpr ShapeTables()
  {
    for (long i = 0; i < NC; ++i)
      for (long j = 0; j < NC; ++j)
        for (long mi = 0; mi < S::len[i]; ++mi)
          for (long mj = 0; mj < S::len[j]; ++mj)
            if (S::k[j][mj] == S::k[i][mi]) m[i][j][len[i][j]++] = mi;
    for (long i = 0; i < NC; ++i)
      for (long ma = 0; ma < AShape<NC>::len[i]; ++ma) {
        bool in = false;
        for (long ms = 0; ms < S::len[i]; ++ms) in = in || S::k[i][ms] == AShape<NC>::k[i][ma];
        if (!in) rest[i][restLen[i]++] = AShape<NC>::k[i][ma];
      }
  }
};

// ConditionCofactors for an A whose every element in the shape S times its q is nonzero and
// finite, and whose elements of AShape outside S are zero, times their q as well: false, with
// Qe untouched, where this is not so. A term whose factor of row j is an exact zero of A adds
// an exact zero to the sum, and is left out; the terms of row i that NonZeros leaves out are
// those outside S.
template <long NC, long NO, class S = AShape<NC>>
bool ConditionCofactorsShaped(const long double* a, const long double* q, long double* Qe)
{
  static constexpr ShapeTables<NC, S> tab;
  long double aq[NC][8];
  // Every aq nonzero and finite where their product is (one that under- or overflows only
  // sends the pair to the general sums).
  long double product = 1;
  bool full = true;
  for (long i = 0; i < NC; ++i) {
    for (long m = 0; m < S::len[i]; ++m) {
      aq[i][m] = a[i * NO + S::k[i][m]] * q[S::k[i][m]];
      product *= aq[i][m];
    }
    for (long m = 0; m < tab.restLen[i]; ++m) {
      const long k = tab.rest[i][m];
      full &= a[i * NO + k] == 0 && a[i * NO + k] * q[k] == 0;
    }
  }
  if (!full || !(product != 0 && product - product == 0)) return false;
#pragma GCC unroll 6
  for (long i = 0; i < NC; ++i)
#pragma GCC unroll 6
    for (long j = 0; j < NC; ++j) {
      long double s = 0;
#pragma GCC unroll 8
      for (long c = 0; c < tab.len[i][j]; ++c) {
        const long m = tab.m[i][j][c];
        s += aq[i][m] * a[j * NO + S::k[i][m]];
      }
      Qe[i * NC + j] = s;
    }
  return true;
}

// Qe of ConditionCofactors, by the shape that fits A where one does; the shape found is
// returned (0 none, 1 the full one, 2 that of zero parameters), and given again for the same A
// it is taken without trying the others (-1: not known).
template <long NC, long NO>
int ConditionCofactorsAnyShape(const long double* a, const long double* q, long double* Qe,
                               int shape)
{
  if ((shape < 0 || shape == 1) && ConditionCofactorsShaped<NC, NO>(a, q, Qe)) return 1;
  if ((shape < 0 || shape == 2) &&
      ConditionCofactorsShaped<NC, NO, AShapeZeroParameters<NC>>(a, q, Qe))
    return 2;
  ConditionCofactors<NC, NO>(a, q, Qe);
  return 0;
}

// The unit matrix of order N, row-major, to be copied (not stored element by element).
template <long N>
struct UnitMatrix {
  long double e[N * N] = {};
  constexpr UnitMatrix()
  {
    for (long k = 0; k < N; ++k) e[k * N + k] = 1;
  }
};

// One pass of AddRowMultiples over R rows; with Divide, row p is divided by d element by
// element after the element's last use.
template <long R, bool Divide>
[[gnu::always_inline]] inline void RowPass(long double* mp, long double* const* rows,
                                           const long double* fs, long len, long double d)
{
  long double f[R > 0 ? R : 1];
  for (long q = 0; q < R; ++q) f[q] = fs[q];
#pragma GCC unroll 6
  for (long l = 0; l < len; ++l) {
    const long double x = mp[l];
#pragma GCC unroll 3
    for (long q = 0; q < R; ++q) rows[q][l] += f[q] * x;
    if (Divide) mp[l] = x / d;
  }
}

// row(r[k]) += f[k] row(p), k < n, for the elements l < len of the rows of m (row length N):
// two or three rows a pass, each element of row p loaded once for the rows of the pass. With
// Divide, row p is divided by d in the last pass (row p is done with).
template <long N, bool Divide = false>
[[gnu::always_inline]] inline void AddRowMultiples(long double* m, long p, const long* r,
                                                   const long double* f, long n, long len,
                                                   long double d = 1)
{
  long double* mp = m + p * N;
  long double* rows[N];
  for (long k = 0; k < n; ++k) rows[k] = m + r[k] * N;
  long k = 0;
  for (; n - k > 3 || n - k == 2; k += 2) {
    if (Divide && k + 2 == n)
      RowPass<2, true>(mp, rows + k, f + k, len, d);
    else
      RowPass<2, false>(mp, rows + k, f + k, len, d);
  }
  if (n - k == 3) RowPass<3, Divide>(mp, rows + k, f + k, len, d);
  if (n - k == 1) RowPass<1, Divide>(mp, rows + k, f + k, len, d);
  if (Divide && n == 0) RowPass<0, true>(mp, rows, f, len, d);
}

// The elimination of invns::GaussJordan for a matrix on which it exchanges no rows and meets
// no pivot below the threshold: the same operations on the same elements, less those whose
// factor of the inverse is one of its exact zeros. Going down without exchanges, row j of the
// inverse has its unit at (j, j) and zeros right of it, so a row below gains only the terms
// left of j and f at (j, j). A step's factors are all taken before its rows change (each
// from an element that the step leaves alone), and the rows are then reduced two at a time.
// false where a row would be exchanged, a pivot is too small or a factor is not finite: temp
// and minv are then partly reduced, and the caller inverts anew.
template <long N>
bool GaussJordanNoExchange(long double* temp, long double* minv)
{
  static constexpr UnitMatrix<N> unit;
  auto T = [temp](long i, long j) -> long double& { return temp[i * N + j]; };
  auto M = [minv](long i, long j) -> long double& { return minv[i * N + j]; };
  const long double thres = invns::thres;
  std::memcpy(minv, unit.e, sizeof unit.e);
  long rows[N];
  long double f[N];
#pragma GCC unroll 6
  for (long j = 0; j < N - 1; ++j) {
    const long double big = std::fabs(T(j, j));
    for (long k = j + 1; k < N; ++k)
      if (std::fabs(T(k, j)) > big) return false;
    if (big < thres) return false;
    long n = 0;
    for (long i = j + 1; i < N; ++i)
      if (std::fabs(T(i, j)) > thres) {
        f[n] = -T(i, j) / T(j, j);
        if (!std::isfinite(f[n])) return false;
        rows[n++] = i;
      }
    AddRowMultiples<N>(temp, j, rows, f, n, N);
    AddRowMultiples<N>(minv, j, rows, f, n, j);
    for (long k = 0; k < n; ++k) M(rows[k], j) += f[k];
  }
  if (std::fabs(T(N - 1, N - 1)) < thres) return false;
#pragma GCC unroll 6
  for (long j = N - 1; j >= 1; --j) {
    long n = 0;
    for (long i = j - 1; i >= 0; --i)
      if (std::fabs(T(i, j)) > thres) {
        f[n] = -T(i, j) / T(j, j);
        rows[n++] = i;
      }
    AddRowMultiples<N>(temp, j, rows, f, n, j);
    // Row j of the inverse is final here, as T(j, j) is: it is divided as it is used last.
    AddRowMultiples<N, true>(minv, j, rows, f, n, N, T(j, j));
  }
#pragma GCC unroll 6
  for (long k = 0; k < N; ++k) M(0, k) = M(0, k) / T(0, 0);
  return true;
}

// GaussJordanNoExchange where moreover every step changes every row it may change (no factor
// below the threshold), in straight code: each row is taken through all its steps before the
// next, an element gets the terms of the steps one after the other, in their order, and is
// stored once. Going down, row i's factor of step j comes from its element j after the steps
// before j and pivot row j as that step finds it (done with, as every row above i); going up,
// row i's factor of step l > i from its element l after the steps after l, and what the rows
// below hold then is what the steps read. The rows of the inverse are divided by their pivots
// as the top row's pass reads them last. qe is read, temp (N x N) is work space; false where a
// row would be exchanged, a pivot or an element that gives a factor is too small, or a factor
// is not finite (the conditions are gathered, not branched on): minv is then of no use.
template <long N>
bool GaussJordanEveryStep(const long double* qe, long double* temp, long double* minv)
{
  static constexpr UnitMatrix<N> unit;
  auto T = [temp](long i, long j) -> long double& { return temp[i * N + j]; };
  auto M = [minv](long i, long j) -> long double& { return minv[i * N + j]; };
  const long double thres = invns::thres;
  std::memcpy(minv, unit.e, sizeof unit.e);
  bool ok = std::fabs(qe[0]) >= thres;
  long double f[N], g[N];
  for (long l = 0; l < N; ++l) T(0, l) = qe[l];
#pragma GCC unroll 6
  for (long i = 1; i < N; ++i) {
#pragma GCC unroll 6
    for (long j = 0; j < i; ++j) {
      long double v = qe[i * N + j];
#pragma GCC unroll 6
      for (long k = 0; k < j; ++k) v += f[k] * T(k, j);
      ok &= !(std::fabs(v) > std::fabs(T(j, j))) && std::fabs(v) > thres;
      f[j] = -v / T(j, j);
      ok &= f[j] - f[j] == 0;  // finite
      T(i, j) = v;             // the steps from j on follow
    }
#pragma GCC unroll 6
    for (long l = 0; l < N; ++l) {
      long double v = l < i ? T(i, l) : qe[i * N + l];
#pragma GCC unroll 6
      for (long k = l < i ? l : 0; k < i; ++k) v += f[k] * T(k, l);
      T(i, l) = v;
    }
#pragma GCC unroll 6
    for (long l = 0; l < i; ++l) {
      long double v = 0;
      v += f[l];
#pragma GCC unroll 6
      for (long k = l + 1; k < i; ++k) v += f[k] * M(k, l);
      M(i, l) = v;
    }
    ok &= std::fabs(T(i, i)) >= thres;
  }
#pragma GCC unroll 6
  for (long i = N - 2; i >= 0; --i) {
#pragma GCC unroll 6
    for (long l = N - 1; l > i; --l) {
      long double v = T(i, l);
#pragma GCC unroll 6
      for (long j = N - 1; j > l; --j) v += g[j] * T(j, l);
      ok &= std::fabs(v) > thres;
      g[l] = -v / T(l, l);
    }
#pragma GCC unroll 6
    for (long l = 0; l <= i; ++l) {
      long double v = T(i, l);
#pragma GCC unroll 6
      for (long j = N - 1; j > i; --j) v += g[j] * T(j, l);
      T(i, l) = v;
    }
#pragma GCC unroll 6
    for (long l = 0; l < N; ++l) {
      long double v = M(i, l);
#pragma GCC unroll 6
      for (long j = N - 1; j > i; --j) {
        const long double x = M(j, l);
        v += g[j] * x;
        if (i == 0) M(j, l) = x / T(j, j);
      }
      M(i, l) = i == 0 ? v / T(0, 0) : v;
    }
  }
  return ok;
}

// For a B whose elements in the block shape are the nonzero bv (the same for each block),
// listed column by column: B^T Pe, t and vTPv of AddPairToNormals. N is summed by PendingN.
template <long NC, long NU>
void AddPairToNormalsFull(const long double* bv, const long double* pe, const long double* fv,
                          long double (*btpe)[NC], NormalSums& sums)
{
  // Row i of B^T Pe and its term of t in one pass, the column's elements of B loaded once.
  // A translation's term 0 + x kBUnit is 0 - x.
#pragma GCC unroll 14
  for (long i = 0; i < NU; ++i) {
    const long c = i % 7, r0 = 3 * (i / 7), len = kBLen[c];
    const long* rows = kBRows[c];
    const long double b0 = bv[kBFirst[c]], b1 = len > 1 ? bv[kBFirst[c] + 1] : 0,
                      b2 = len > 2 ? bv[kBFirst[c] + 2] : 0;
    long double ts = 0;
#pragma GCC unroll 6
    for (long j = 0; j < NC; ++j) {
      long double s = 0;
      if (c < 3) {
        s = s - pe[(r0 + c) * NC + j];
      } else {
        s += pe[(r0 + rows[0]) * NC + j] * b0;
        s += pe[(r0 + rows[1]) * NC + j] * b1;
        if (len > 2) s += pe[(r0 + rows[2]) * NC + j] * b2;
      }
      btpe[i][j] = s;
      ts += s * fv[j];
    }
    sums.t[i] += ts;
  }
  AddWeightedSquares<NC>(pe, fv, sums);
}

// The terms (B^T Pe) B of up to kPending pairs in a row of AddPairToNormalsFull, added to N
// element by element in the order of the pairs: each element of N is loaded and stored once
// for them all, and gets the same sum as from one pair after the other.
template <long NC, long NU>
struct PendingN {
  static constexpr long kPending = 32;
  long double btpe[kPending][NU][NC];
  const long double* bv[kPending];
  long n = 0;

  // N(i + q, j) += the pending pairs' terms of rows i + q, q < R, of the column j of B (its
  // element c of block rows r0).
  template <long R>
  [[gnu::always_inline]] void AddColumnTerms(NormalSums& sums, long i, long j, long c, long r0)
  {
    long double sum[R];
    for (long q = 0; q < R; ++q) sum[q] = sums.N[i + q][j];
    for (long p = 0; p < n; ++p) {
      const long double* b = bv[p] + kBFirst[c];
      long double s[R];
      const long double b0 = b[0];
      for (long q = 0; q < R; ++q) s[q] = btpe[p][i + q][r0 + kBRows[c][0]] * b0;
#pragma GCC unroll 2
      for (long m = 1; m < kBLen[c]; ++m) {
        const long double bm = b[m];
        for (long q = 0; q < R; ++q) s[q] += btpe[p][i + q][r0 + kBRows[c][m]] * bm;
      }
      for (long q = 0; q < R; ++q) sum[q] += s[q];
    }
    for (long q = 0; q < R; ++q) sums.N[i + q][j] = sum[q];
  }

  void AddTo(NormalSums& sums)
  {
#pragma GCC unroll 14
    for (long j = 0; j < NU; ++j) {
      const long c = j % 7, r0 = 3 * (j / 7);
      if (c < 3) {
        // The pair's term 0 + x kBUnit is -x, or +0 for a zero x; a sum that starts at +0
        // and adds no -0 is never -0, so adding it is subtracting x.
        for (long i = 0; i < NU; ++i) {
          long double sum = sums.N[i][j];
          for (long p = 0; p < n; ++p) sum -= btpe[p][i][r0 + c];
          sums.N[i][j] = sum;
        }
        continue;
      }
      // Several rows at a time, each element of the column of B loaded once for them: three
      // for the columns of two elements, two for the scale's three. A pair's term is summed
      // from its first product on, not from +0: it differs only where that product is -0 and
      // the sum is a zero, and adding +0 or -0 to the element of N (never -0) is the same.
      const long rowsPass = kBLen[c] == 2 ? 3 : 2;
      long i = 0;
      for (; i + rowsPass <= NU; i += rowsPass)
        if (rowsPass == 3)
          AddColumnTerms<3>(sums, i, j, c, r0);
        else
          AddColumnTerms<2>(sums, i, j, c, r0);
      for (; i < NU; ++i) AddColumnTerms<1>(sums, i, j, c, r0);
    }
    n = 0;
  }
};

// What of a pair stays the same from iteration to iteration: its points (moved to the
// reference epoch with their velocities), the cofactors of its observations and its rows of B.
struct PairData {
  long i, j;
  xyz pA, pB, vA, vB;
  double dtA, dtB;
  long double q[kMaxObs];
  long double b[kBValues];  // the elements of a block of B, as AddPairToNormalsFull takes them
  bool fullB;               // none of them is zero
};

// The number of pairs that take part in the adjustment.
long CountPairs(VelmorPP& spp)
{
  long n = 0;
  for (long i = 0; i < spp.nA; ++i)
    if (spp.UseDPos(i) && spp.ixAB(i) >= 0) ++n;
  return n;
}

// The pairs of the adjustment in the order of the points of A, their data as the iteration
// sets it for every pair.
std::vector<PairData> CollectPairs(VelmorPP& spp, bool vel)
{
  std::vector<PairData> pairs;
  pairs.reserve(CountPairs(spp));
  matrix<long double> Q(vel ? 12 : 6, vel ? 12 : 6), B(3, 7);
  Q = 0.0L;
  B = 0.0L;
  for (long i = 0; i < spp.nA; ++i) {
    if (!spp.UseDPos(i) || spp.ixAB(i) < 0) continue;
    PairData d;
    const long j = spp.ixAB(i);
    d.i = i;
    d.j = j;
    d.pA = spp.PosA(i);
    d.pB = spp.PosB(j);
    xyz sA = spp.SPosA(i), sB = spp.SPosB(j);
    xyz svA, svB;
    d.dtA = 0;
    d.dtB = 0;
    if (vel) {
      d.dtA = spp.TRef - spp.TA(i);
      d.dtB = spp.TRef - spp.TB(j);
      d.vA = spp.VelA(i);
      d.vB = spp.VelB(j);
      svA = spp.SVelA(i);
      svB = spp.SVelB(j);
      d.pA = spp.PosA(i) + static_cast<long double>(d.dtA) * d.vA;
      d.pB = spp.PosB(j) + static_cast<long double>(d.dtB) * d.vB;
    }
    SetMatrixQ(sA, sB, Q, spp.s0, 0);
    if (vel) SetMatrixQ(svA, svB, Q, spp.s0, 6);
    for (long k = 0; k < Q.NRow(); ++k) d.q[k] = Q(k, k);
    SetMatrixB(B, d.pA, 0, 0, spp.RotScale, spp.ScScale);
    d.fullB = true;
    for (long c = 0; c < 7; ++c)
      for (long m = 0; m < kBLen[c]; ++m) {
        d.b[kBFirst[c] + m] = B(kBRows[c][m], c);
        d.fullB = d.fullB && d.b[kBFirst[c] + m] != 0;
      }
    for (long c = 0; c < 3; ++c) d.fullB = d.fullB && d.b[c] == kBUnit;
    pairs.push_back(d);
  }
  return pairs;
}

// More parameters than the pairs determine: no adjustment is done. Before the first one the
// input has too few pairs; before the second the outlier test has rejected too many.
void RefuseNegativeRedundancy(const VelmorPP& spp)
{
  const std::string pars = std::to_string(spp.NTrPar);
  if (!spp.RepeatAdj) {
    const std::string msg = "TOO FEW IDENTICAL POINTS FOR ADJUSTMENT (" + std::to_string(spp.nAB) +
                            " POINTS, " + pars + " PARAMETERS, REDUNDANCY NUMBER " +
                            std::to_string(spp.NRed) + ")";
    ProgramError(kProg, msg.c_str());
  }
  const std::string msg = "TOO FEW IDENTICAL POINTS LEFT AFTER OUTLIER DETECTION (" +
                          std::to_string(spp.NRejectStat) + " STATIONS REJECTED, " +
                          std::to_string(spp.nAB - spp.NRejectStat) + " POINTS LEFT, " + pars +
                          " PARAMETERS) - ADJUSTMENT CAN NOT BE REPEATED";
  std::cout << std::endl << " " << msg << std::endl;
  ProgramError(kProg, msg.c_str());
}

// Ends the run when the adjustment gave a variance, a parameter or a standard deviation
// that is not a finite number (overflowing coordinates or sigmas): nothing of it is reported.
void RequireFiniteResults(const VelmorPP& spp, long nUnk)
{
  static const char* const names[14] = {"TX",  "TY",  "TZ",  "RX",  "RY",  "RZ",  "D",
                                        "DTX", "DTY", "DTZ", "DRX", "DRY", "DRZ", "DD"};
  if (!std::isfinite(spp.s0 * spp.s0 * 1e6))
    ProgramError(kProg, "REFERENCE VARIANCE A-PRIORI IS NOT A FINITE NUMBER");
  if (!std::isfinite(1e6 * spp.s0I))
    ProgramError(kProg, "REFERENCE VARIANCE A-POSTERIORI IS NOT A FINITE NUMBER");
  for (long k = 0; k < nUnk; ++k)
    if (!std::isfinite(spp.X(k))) {
      const std::string msg = std::string("ESTIMATED PARAMETER IS NOT A FINITE NUMBER -> PAR: ") + names[k];
      ProgramError(kProg, msg.c_str());
    }
  for (long k = 0; k < nUnk; ++k) {
    const long double s = std::sqrt(static_cast<long double>(spp.s0I) * spp.QXX(k, k)) * 1000;
    if (!std::isfinite(s)) {
      const std::string msg =
          std::string("STANDARD DEVIATION OF PARAMETER IS NOT A FINITE NUMBER -> PAR: ") + names[k];
      ProgramError(kProg, msg.c_str());
    }
  }
}

// The parameters of the current iteration, in internal units.
struct ParameterSet {
  long double TX = 0, TY = 0, TZ = 0, RX = 0, RY = 0, RZ = 0, D = 0;
  // Adds the corrections x(o) to x(o + 6), given in m, sr and sm units.
  void Add(const matrix<long double>& x, long o, long double sr, long double sm)
  {
    TX += x(o);
    TY += x(o + 1);
    TZ += x(o + 2);
    RX += x(o + 3) / sr;
    RY += x(o + 4) / sr;
    RZ += x(o + 5) / sr;
    D += x(o + 6) / sm;
  }
};
// The positions' parameters and their rates.
struct Parameters {
  ParameterSet pos, rate;
};

// One iteration's sums over the pairs: NC conditions, NO observations and NU unknowns a pair.
template <long NC, long NO, long NU>
void AddPairs(VelmorPP& spp, std::vector<PairData>& pairs, matrix<long double>& A,
              matrix<long double>& B, matrix<long double>& f, Parameters& p, NormalSums& sums)
{
  constexpr bool vel = NC == 6;
  using Order = std::integral_constant<long, NC>;
  static PendingN<NC, NU> pending;  // 43 kB: not on the stack
  pending.n = 0;
  ParameterSet& c = p.pos;
  ParameterSet& r = p.rate;
  // A is the same for every pair but for the epoch terms of its rows 0 to 2, in the columns
  // from 6 on: A(i, 6 + k) = A(i, k) dtA as SetMatrixACRD forms it, A(i, 9 + i) = dtB.
  SetMatrixACRD(A, c.TX, c.TY, c.TZ, c.RX, c.RY, c.RZ, c.D, 0, 0, vel);
  if (vel) SetMatrixAVEL(A, r.TX, r.TY, r.TZ, r.RX, r.RY, r.RZ, r.D);
  for (PairData& d : pairs) {
    if (vel)
      for (long i = 0; i < 3; ++i) {
        const long double dtA = d.dtA;
        for (long k = 0; k < 3; ++k) A(i, 6 + k) = A(i, k) * dtA;
        A(i, 9 + i) = d.dtB;
      }

    // Pe = inv(Qe) by the elimination of inv, on the pair's own arrays.
    long double qe[NC * NC], pe[NC * NC], work[NC * NC];
    const int shape = ConditionCofactorsAnyShape<NC, NO>(&A(0, 0), d.q, qe, -1);
    // The first iteration's cofactors have exact zeros, which steps leave out.
    if ((shape != 2 && GaussJordanEveryStep<NC>(qe, work, pe)) ||
        GaussJordanNoExchange<NC>(qe, pe)) {
      invns::IsSingular = false;
    } else {
      ConditionCofactorsAnyShape<NC, NO>(&A(0, 0), d.q, qe, shape);
      static constexpr UnitMatrix<NC> unit;
      std::memcpy(pe, unit.e, sizeof pe);
      invns::IsSingular = false;
      invns::GaussJordan(qe, Order{}, pe, Order{});
    }
    if (invns::IsSingular) {
      const std::string msg =
          "CALCULATION OF PE (INV(QE)) PROBLEMATIC (SINGULARITY) -> PT: " + spp.PTA(d.i);
      ProgramError("Velmor++", msg.c_str());
    }

    SetVectorfCRD(f, d.pA, d.pB, c.TX, c.TY, c.TZ, c.RX, c.RY, c.RZ, c.D);
    if (vel) SetVectorfVEL(f, d.pA, d.vA, d.vB, r.TX, r.TY, r.TZ, r.RX, r.RY, r.RZ, r.D);

    if (d.fullB) {
      pending.bv[pending.n] = d.b;
      AddPairToNormalsFull<NC, NU>(d.b, pe, &f(0), pending.btpe[pending.n], sums);
      if (++pending.n == pending.kPending) pending.AddTo(sums);
      continue;
    }
    pending.AddTo(sums);
    SetMatrixB(B, d.pA, 0, 0, spp.RotScale, spp.ScScale);
    if (vel) SetMatrixB(B, d.pA, 3, 7, spp.RotScale, spp.ScScale);
    AddPairToNormals<NC, NU>(&B(0, 0), pe, &f(0), sums);
  }
  pending.AddTo(sums);
}

}  // namespace

void EstimateParameters(VelmorPP& spp)
{
  if (spp.NRed < 0) RefuseNegativeRedundancy(spp);

  const bool vel = spp.isVel;
  const long nObs = vel ? 12 : 6;  // observations of one pair
  const long nCon = vel ? 6 : 3;   // conditions of one pair
  const long nUnk = vel ? 14 : 7;

  matrix<long double> A(nCon, nObs);
  matrix<long double> B(nCon, nUnk), f(nCon, 1), N(nUnk, nUnk), t(nUnk, 1);
  matrix<long double> Xtp, Qxx, vTPv(1, 1);
  // The setters write the same elements of A, B and f for every pair, and nothing else: the
  // others stay at the zero they get here.
  A = 0.0L;
  B = 0.0L;
  f = 0.0L;
  spp.X.Resize(nUnk, 1, 0);
  spp.QXX.Resize(nUnk, nUnk, 0);

  bool sel[14];
  SelectedUnknowns(spp, sel);

  // Parameter values in internal units: m, radians, plain ratio (per year for the rates).
  Parameters par;
  const long double sr = spp.RotScale, sm = spp.ScScale;

  // The cofactors are variances divided by s0 squared: a zero s0 (every position sigma of
  // the pairs is 0) leaves them undefined.
  if (CountPairs(spp) > 0 && !(spp.s0 > 0))
    ProgramError("Velmor++",
                 "A-PRIORI REFERENCE STANDARD DEVIATION IS 0 (ALL POSITION SIGMAS ARE 0)");
  std::vector<PairData> pairs = CollectPairs(spp, vel);

  lur<long double> lu;
  long double dcorr = 0;
  int iter = 0;
  do {
    NormalSums sums;  // vTPv, N and t start at 0

    if (vel)
      AddPairs<6, 12, 14>(spp, pairs, A, B, f, par, sums);
    else
      AddPairs<3, 6, 7>(spp, pairs, A, B, f, par, sums);
    vTPv(0, 0) = sums.vTPv;
    for (long k = 0; k < nUnk; ++k) {
      t(k) = sums.t[k];
      for (long m = 0; m < nUnk; ++m) N(k, m) = sums.N[k][m];
    }

    // A parameter left out gets a zero correction and is decoupled from the others.
    for (long k = 0; k < nUnk; ++k) {
      if (sel[k]) continue;
      t(k) = 0;
      for (long m = 0; m < nUnk; ++m) {
        N(k, m) = 0;
        N(m, k) = 0;
      }
      N(k, k) = 1;
    }

    lu.dcmp(N);
    Xtp = lu.solve(t);
    Qxx = lu.inv();

    spp.X += Xtp;
    vTPv -= tr(t) * Xtp;

    par.pos.Add(Xtp, 0, sr, sm);
    if (vel) par.rate.Add(Xtp, 7, sr, sm);

    long double sum = 0;
    for (long k = 0; k < nUnk; ++k) sum += Xtp(k) * Xtp(k);
    dcorr = std::sqrt(sum);
    ++iter;
  } while (!(dcorr < spp.IterThres) && iter < spp.MaxIter);

  spp.IterDone = iter;
  spp.IterThresFin = static_cast<double>(dcorr);
  spp.QXX = Qxx;
  if (spp.NRed > 0) {
    spp.s0I = static_cast<double>(vTPv(0, 0) / spp.NRed);
  } else {
    // Without redundancy the residuals say nothing about the precision: the deviations are
    // given from the a-priori reference variance.
    ProgramWarning("Velmor++",
                   "REDUNDANCY NUMBER IS NOT POSITIVE - A-PRIORI REFERENCE VARIANCE USED");
    spp.s0I = spp.s0 * spp.s0;
  }
  RequireFiniteResults(spp, nUnk);
}

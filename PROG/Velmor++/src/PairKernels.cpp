#include "PairKernels.h"

#include <cmath>
#include <cstring>
#include <type_traits>

#include "matrix/inv.h"

namespace pairkernels {

namespace {

// The general kernels, for any A and B of the setters: each element is summed as in the
// general matrix product, from +0 over k in increasing order, but only over the k where the
// factor that is sparse is not zero, found pair by pair: a term left out is an exact zero,
// which cannot change a sum that starts at +0, so every element is bit for bit that of the
// general product, at a fraction of the work and with no temporary matrices.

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


// The shaped cofactors: the same sums over the places of PlacesOfA, fixed at compile time.

// For a shape S of A: for each two rows i and j of A, the places m in S's list of row i whose
// column k is in the list of row j as well (elsewhere A(j, k) is an exact zero), and for each
// row the columns of all the setters' places that S leaves out.
template <long NC, AShape S>
struct ShapeTables {
  static constexpr PlacesOfA<NC> all{AShape::All}, shape{S};
  static constexpr long kNO = PlacesOfA<NC>::kNO;
  long nShared[NC][NC] = {};
  long shared[NC][NC][kNO] = {};
  long nLeftOut[NC] = {};
  long leftOut[NC][kNO] = {};
  constexpr ShapeTables()
  {
    for (long i = 0; i < NC; ++i)
      for (long j = 0; j < NC; ++j)
        for (long mi = 0; mi < shape.n[i]; ++mi)
          for (long mj = 0; mj < shape.n[j]; ++mj)
            if (shape.k[j][mj] == shape.k[i][mi]) shared[i][j][nShared[i][j]++] = mi;
    for (long i = 0; i < NC; ++i)
      for (long ma = 0; ma < all.n[i]; ++ma) {
        bool in = false;
        for (long ms = 0; ms < shape.n[i]; ++ms) in = in || shape.k[i][ms] == all.k[i][ma];
        if (!in) leftOut[i][nLeftOut[i]++] = all.k[i][ma];
      }
  }
};

// ConditionCofactors for an A whose every element in the shape S times its q is nonzero and
// finite, and whose other elements of the setters' places are zero, times their q as well:
// false, with Qe untouched, where this is not so. A term whose factor of row j is an exact
// zero of A adds an exact zero to the sum, and is left out; the terms of row i that NonZeros
// leaves out are those outside S.
template <long NC, long NO, AShape S>
bool ConditionCofactorsShaped(const long double* a, const long double* q, long double* Qe)
{
  using Tables = ShapeTables<NC, S>;
  static constexpr Tables tab;
  constexpr const PlacesOfA<NC>& inShape = Tables::shape;
  long double aq[NC][Tables::kNO];
  // Every aq nonzero and finite where their product is (one that under- or overflows only
  // sends the pair to the general sums).
  long double product = 1;
  bool full = true;
  for (long i = 0; i < NC; ++i) {
    for (long m = 0; m < inShape.n[i]; ++m) {
      aq[i][m] = a[i * NO + inShape.k[i][m]] * q[inShape.k[i][m]];
      product *= aq[i][m];
    }
    for (long m = 0; m < tab.nLeftOut[i]; ++m) {
      const long k = tab.leftOut[i][m];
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
      for (long c = 0; c < tab.nShared[i][j]; ++c) {
        const long m = tab.shared[i][j][c];
        s += aq[i][m] * a[j * NO + inShape.k[i][m]];
      }
      Qe[i * NC + j] = s;
    }
  return true;
}

// Which kernel gave a pair's Qe: the general sums, or the shaped ones of a shape.
enum class CofactorPath { Unknown, General, All, ZeroParameters };

// Qe of ConditionCofactors, by the shape that fits A where one does; the path taken is
// returned, and given again for the same A it is taken without trying the others.
template <long NC, long NO>
CofactorPath ConditionCofactorsAnyShape(const long double* a, const long double* q,
                                        long double* Qe,
                                        CofactorPath known = CofactorPath::Unknown)
{
  using P = CofactorPath;
  if ((known == P::Unknown || known == P::All) &&
      ConditionCofactorsShaped<NC, NO, AShape::All>(a, q, Qe))
    return P::All;
  if ((known == P::Unknown || known == P::ZeroParameters) &&
      ConditionCofactorsShaped<NC, NO, AShape::ZeroParameters>(a, q, Qe))
    return P::ZeroParameters;
  ConditionCofactors<NC, NO>(a, q, Qe);
  return P::General;
}

// The eliminations that give Pe: inv's, with the operations on known zeros left out.

// The unit matrix of order N, row-major, to be copied (not stored element by element).
template <long N>
struct UnitMatrix {
  long double e[N * N] = {};
  constexpr UnitMatrix()
  {
    for (long k = 0; k < N; ++k) e[k * N + k] = 1;
  }
};

// The elimination of invns::GaussJordan for a matrix on which it exchanges no rows and meets
// no pivot below the threshold: the same operations on the same elements, less those whose
// factor of the inverse is one of its exact zeros. Going down without exchanges, row j of the
// inverse has its unit at (j, j) and zeros right of it, so a row below gains only the terms
// left of j and f at (j, j). Going up, row j of the inverse is divided by its pivot as it is
// used last (T(j, j) is final then), not in a pass of its own. false where a row would be
// exchanged, a pivot is too small or a factor is not finite: temp and minv are then partly
// reduced, and the caller inverts anew.
template <long N>
bool GaussJordanNoExchange(long double* temp, long double* minv)
{
  static constexpr UnitMatrix<N> unit;
  auto T = [temp](long i, long j) -> long double& { return temp[i * N + j]; };
  auto M = [minv](long i, long j) -> long double& { return minv[i * N + j]; };
  const long double thres = invns::thres;
  std::memcpy(minv, unit.e, sizeof unit.e);
  for (long j = 0; j < N - 1; ++j) {
    const long double big = std::fabs(T(j, j));
    for (long k = j + 1; k < N; ++k)
      if (std::fabs(T(k, j)) > big) return false;
    if (big < thres) return false;
    for (long i = j + 1; i < N; ++i)
      if (std::fabs(T(i, j)) > thres) {
        const long double f = -T(i, j) / T(j, j);
        if (!std::isfinite(f)) return false;
        for (long l = 0; l < N; ++l) T(i, l) += f * T(j, l);
        for (long l = 0; l < j; ++l) M(i, l) += f * M(j, l);
        M(i, j) += f;
      }
  }
  if (std::fabs(T(N - 1, N - 1)) < thres) return false;
  for (long j = N - 1; j >= 1; --j) {
    for (long i = j - 1; i >= 0; --i)
      if (std::fabs(T(i, j)) > thres) {
        const long double f = -T(i, j) / T(j, j);
        for (long l = 0; l < j; ++l) T(i, l) += f * T(j, l);
        for (long l = 0; l < N; ++l) M(i, l) += f * M(j, l);
      }
    for (long l = 0; l < N; ++l) M(j, l) = M(j, l) / T(j, j);
  }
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

// The batched normal sums.

// For a B whose terms are the nonzero bv, listed as ListBlockOfB lists them (the same for each
// block): B^T Pe, t and vTPv of AddPairToNormals. N is summed by PairSums::AddPending.
template <long NC, long NU>
void AddPairToNormalsListed(const long double* bv, const long double* pe, const long double* fv,
                            long double (*btpe)[NC], NormalSums& sums)
{
  constexpr const BlockOfB& block = kBlockOfB;
  // Row i of B^T Pe and its term of t in one pass, the column's elements of B loaded once.
  // A translation's term 0 + x kTranslationTermOfB is 0 - x.
#pragma GCC unroll 14
  for (long i = 0; i < NU; ++i) {
    const long c = i % 7, r0 = 3 * (i / 7), len = block.count[c];
    const long* rows = block.row[c];
    const long double b0 = bv[block.first[c]], b1 = len > 1 ? bv[block.first[c] + 1] : 0,
                      b2 = len > 2 ? bv[block.first[c] + 2] : 0;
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

}  // namespace

bool ListBlockOfB(const long double* b, long nu, long double* list)
{
  bool full = true;
  for (long c = 0; c < 7; ++c)
    for (long m = 0; m < kBlockOfB.count[c]; ++m) {
      const long double v = b[kBlockOfB.row[c][m] * nu + c];
      list[kBlockOfB.first[c] + m] = v;
      full = full && v != 0;
    }
  for (long c = 0; c < 3; ++c) full = full && list[c] == kTranslationTermOfB;
  return full;
}

template <long NC, long NO>
void ConditionWeights(const long double* a, const long double* q, long double* pe)
{
  using Order = std::integral_constant<long, NC>;
  long double qe[NC * NC], work[NC * NC];
  const CofactorPath path = ConditionCofactorsAnyShape<NC, NO>(a, q, qe);
  // The first iteration's cofactors have exact zeros, which steps leave out.
  if ((path != CofactorPath::ZeroParameters && GaussJordanEveryStep<NC>(qe, work, pe)) ||
      GaussJordanNoExchange<NC>(qe, pe)) {
    invns::IsSingular = false;
    return;
  }
  // GaussJordanNoExchange has left qe partly reduced: the cofactors anew, by the same path.
  ConditionCofactorsAnyShape<NC, NO>(a, q, qe, path);
  static constexpr UnitMatrix<NC> unit;
  std::memcpy(pe, unit.e, sizeof unit.e);
  invns::IsSingular = false;
  invns::GaussJordan(qe, Order{}, pe, Order{});
}

template void ConditionWeights<3, 6>(const long double*, const long double*, long double*);
template void ConditionWeights<6, 12>(const long double*, const long double*, long double*);

template <long NC, long NU>
void PairSums<NC, NU>::Start()
{
  sums_ = NormalSums{};
  n_ = 0;
}

template <long NC, long NU>
void PairSums<NC, NU>::AddListedB(const long double* bv, const long double* pe,
                                  const long double* fv)
{
  bv_[n_] = bv;
  AddPairToNormalsListed<NC, NU>(bv, pe, fv, btpe_[n_], sums_);
  if (++n_ == kPending) AddPending();
}

template <long NC, long NU>
void PairSums<NC, NU>::AddAnyB(const long double* b, const long double* pe,
                               const long double* fv)
{
  AddPending();
  AddPairToNormals<NC, NU>(b, pe, fv, sums_);
}

template <long NC, long NU>
const NormalSums& PairSums<NC, NU>::Finish()
{
  AddPending();
  return sums_;
}

// N(i + q, j) += the pending pairs' terms of rows i + q, q < R, of the column j of B (its
// column c of block rows r0).
template <long NC, long NU>
template <long R>
[[gnu::always_inline]] inline void PairSums<NC, NU>::AddColumnTerms(long i, long j, long c,
                                                                    long r0)
{
  constexpr const BlockOfB& block = kBlockOfB;
  long double sum[R];
  for (long q = 0; q < R; ++q) sum[q] = sums_.N[i + q][j];
  for (long p = 0; p < n_; ++p) {
    const long double* b = bv_[p] + block.first[c];
    long double s[R];
    const long double b0 = b[0];
    for (long q = 0; q < R; ++q) s[q] = btpe_[p][i + q][r0 + block.row[c][0]] * b0;
#pragma GCC unroll 2
    for (long m = 1; m < block.count[c]; ++m) {
      const long double bm = b[m];
      for (long q = 0; q < R; ++q) s[q] += btpe_[p][i + q][r0 + block.row[c][m]] * bm;
    }
    for (long q = 0; q < R; ++q) sum[q] += s[q];
  }
  for (long q = 0; q < R; ++q) sums_.N[i + q][j] = sum[q];
}

// The terms (B^T Pe) B of the pending pairs, added to N element by element in the order of the
// pairs: each element of N is loaded and stored once for them all, and gets the same sum as
// from one pair after the other.
template <long NC, long NU>
void PairSums<NC, NU>::AddPending()
{
#pragma GCC unroll 14
  for (long j = 0; j < NU; ++j) {
    const long c = j % 7, r0 = 3 * (j / 7);
    if (c < 3) {
      // The pair's term 0 + x kTranslationTermOfB is -x, or +0 for a zero x; a sum that starts
      // at +0 and adds no -0 is never -0, so adding it is subtracting x.
      for (long i = 0; i < NU; ++i) {
        long double sum = sums_.N[i][j];
        for (long p = 0; p < n_; ++p) sum -= btpe_[p][i][r0 + c];
        sums_.N[i][j] = sum;
      }
      continue;
    }
    // Several rows at a time, each element of the column of B loaded once for them: three
    // for the columns of two elements, two for the scale's three. A pair's term is summed
    // from its first product on, not from +0: it differs only where that product is -0 and
    // the sum is a zero, and adding +0 or -0 to the element of N (never -0) is the same.
    const long rowsPass = kBlockOfB.count[c] == 2 ? 3 : 2;
    long i = 0;
    for (; i + rowsPass <= NU; i += rowsPass)
      if (rowsPass == 3)
        AddColumnTerms<3>(i, j, c, r0);
      else
        AddColumnTerms<2>(i, j, c, r0);
    for (; i < NU; ++i) AddColumnTerms<1>(i, j, c, r0);
  }
  n_ = 0;
}

template class PairSums<3, 7>;
template class PairSums<6, 14>;

}  // namespace pairkernels

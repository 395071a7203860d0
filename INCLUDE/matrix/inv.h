// Matrix inversion by Gauss-Jordan elimination with partial pivoting.
#pragma once

#include <cmath>

#include "functions/FunConst.h"
#include "matrix/I.h"
#include "matrix/MatrixFault.h"
#include "matrix/matrix.h"

namespace invns {
// Absolute pivot threshold: the double value of 1e-14, widened.
inline long double thres = 1e-14;
// Set by inv when a pivot is below the threshold; cleared by inv at the
// start of an inversion of order 2 or more.
inline bool IsSingular = false;
}  // namespace invns

namespace invns {
// The Gauss-Jordan elimination of inv on plain row-major arrays: the leading n x n block of
// temp (n >= 2, row stride ts) is reduced and minv (n x n, the unit matrix on entry) becomes
// its inverse (temp is left partly reduced). A pivot below thres sets IsSingular and leaves
// minv partly reduced. Callers with small matrices of their own use it directly, without
// matrices on the heap.
// The sizes are a long, or a std::integral_constant<long, N> where the order is fixed at
// compile time (the same operations, with loops of known length).
template <class IT, class Stride = long, class Order = long>
void GaussJordan(IT* temp, Stride ts, IT* minv, Order n)
{
  auto T = [temp, ts](long i, long j) -> IT& { return temp[i * ts + j]; };
  auto M = [minv, n](long i, long j) -> IT& { return minv[i * n + j]; };
  for (long j = 0; j < n - 1; ++j) {
    long p = j;
    IT big = std::fabs(T(j, j));
    for (long k = j + 1; k < n; ++k)
      if (std::fabs(T(k, j)) > big) {
        big = std::fabs(T(k, j));
        p = k;
      }
    if (p != j)
      for (long l = 0; l < n; ++l) {
        SWAP(T(j, l), T(p, l));
        SWAP(M(j, l), M(p, l));
      }
    if (std::fabs(T(j, j)) < thres) {
      IsSingular = true;
      return;
    }
    for (long i = j + 1; i < n; ++i)
      if (std::fabs(T(i, j)) > thres) {
        IT f = -T(i, j) / T(j, j);
        for (long l = 0; l < n; ++l) {
          T(i, l) += f * T(j, l);
          M(i, l) += f * M(j, l);
        }
      }
  }

  if (std::fabs(T(n - 1, n - 1)) < thres) {
    matrixfault::InvSingularLastPivot(T(n - 1, n - 1) / thres, n - 1);
    IsSingular = true;
    return;
  }

  // Going up, the columns from j on are done with: of temp only those before j are kept
  // up to date (the diagonal and what the eliminations of the columns left still read).
  for (long j = n - 1; j >= 1; --j)
    for (long i = j - 1; i >= 0; --i)
      if (std::fabs(T(i, j)) > thres) {
        IT f = -T(i, j) / T(j, j);
        for (long l = 0; l < j; ++l) T(i, l) += f * T(j, l);
        for (long l = 0; l < n; ++l) M(i, l) += f * M(j, l);
      }

  for (long i = 0; i < n; ++i)
    for (long k = 0; k < n; ++k) M(i, k) = M(i, k) / T(i, i);
}
}  // namespace invns

// Inverse of M (dim < 0) or of its leading dim x dim block.  A singular
// matrix sets invns::IsSingular and returns the partly reduced matrix.
template <class IT>
matrix<IT> inv(const matrix<IT>& M, long dim)
{
  matrixfault::InvChecks(M.NRow(), M.NCol(), dim);
  matrix<IT> temp(M);
  long n = temp.NCol();
  if (dim >= 0) n = dim;

  if (n == 1) {
    // No division by a vanishing element: the flag is raised and the
    // element is left as it is.
    if (std::fabs(temp(0)) < invns::thres)
      invns::IsSingular = true;
    else
      temp(0) = 1 / temp(0);
    return temp;
  }
  if (n == 0) return matrix<IT>();

  matrix<IT> minv = I<IT>(n, 1);
  invns::IsSingular = false;
  invns::GaussJordan(&temp(0, 0), temp.NCol(), &minv(0, 0), n);
  return minv;
}

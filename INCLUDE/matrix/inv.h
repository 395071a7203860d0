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

  for (long j = 0; j < n - 1; ++j) {
    long p = j;
    IT big = std::fabs(temp(j, j));
    for (long k = j + 1; k < n; ++k)
      if (std::fabs(temp(k, j)) > big) {
        big = std::fabs(temp(k, j));
        p = k;
      }
    if (p != j)
      for (long l = 0; l < n; ++l) {
        SWAP(temp(j, l), temp(p, l));
        SWAP(minv(j, l), minv(p, l));
      }
    if (std::fabs(temp(j, j)) < invns::thres) {
      invns::IsSingular = true;
      return minv;
    }
    for (long i = j + 1; i < n; ++i)
      if (std::fabs(temp(i, j)) > invns::thres) {
        IT f = -temp(i, j) / temp(j, j);
        for (long l = 0; l < n; ++l) {
          temp(i, l) += f * temp(j, l);
          minv(i, l) += f * minv(j, l);
        }
      }
  }

  if (std::fabs(temp(n - 1, n - 1)) < invns::thres) {
    matrixfault::InvSingularLastPivot(temp(n - 1, n - 1) / invns::thres, n - 1);
    invns::IsSingular = true;
    return minv;
  }

  for (long j = n - 1; j >= 1; --j)
    for (long i = j - 1; i >= 0; --i)
      if (std::fabs(temp(i, j)) > invns::thres) {
        IT f = -temp(i, j) / temp(j, j);
        for (long l = 0; l < n; ++l) {
          temp(i, l) += f * temp(j, l);
          minv(i, l) += f * minv(j, l);
        }
      }

  for (long i = 0; i < n; ++i)
    for (long k = 0; k < n; ++k) minv(i, k) = minv(i, k) / temp(i, i);
  return minv;
}

// Triangular solvers on a packed factor: column J of b into column J of x.
// Both go through the checked two-index access, so b and x need at least n
// rows and J + 1 columns (n the order of the factor).
#pragma once

#include "matrix/matrix.h"
#include "matrix/umatrix.h"

// Forward substitution, rows 0 ... n-1, with the lower triangle of L.
template <class IT>
void solveL(const umatrix<IT>& L, const matrix<IT>& b, matrix<IT>& x, long J)
{
  const long n = L.Dim();
  for (long i = 0; i < n; ++i) {
    IT s = 0;
    for (long j = 0; j < i; ++j) s += L(i, j) * x(j, J);
    x(i, J) = (b(i, J) - s) / L(i, i);
  }
}

// Back substitution, rows n-1 ... 0, with the upper triangle of L.
template <class IT>
void solveU(const umatrix<IT>& L, const matrix<IT>& b, matrix<IT>& x, long J)
{
  const long n = L.Dim();
  for (long i = n - 1; i >= 0; --i) {
    IT s = 0;
    for (long j = i + 1; j < n; ++j) s += L(i, j) * x(j, J);
    x(i, J) = (b(i, J) - s) / L(i, i);
  }
}

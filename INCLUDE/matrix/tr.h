// Transposition.
#pragma once

#include "matrix/matrix.h"

// A new matrix with the columns of m as rows; an empty m gives an empty one.
template <class IT = long double>
matrix<IT> tr(const matrix<IT>& m)
{
  matrix<IT> mt(m.NCol(), m.NRow());
  for (long i = 0; i < m.NRow(); ++i)
    for (long j = 0; j < m.NCol(); ++j) mt(j, i) = m(i, j);
  return mt;
}

// Diagonal matrix.
#pragma once

#include <type_traits>

#include "matrix/matrix.h"

// n x n with `value` on the diagonal and 0 elsewhere; n = 0 gives an empty
// matrix.
template <class IT = long double>
matrix<IT> I(long n, std::type_identity_t<IT> value)
{
  matrix<IT> d;
  if (n == 0) return d;
  d.Resize(n, n, IT(0));
  for (long i = 0; i < n; ++i) d(i, i) = value;
  return d;
}

// The exclusion list of positions, looked up by the accumulation and by the report.
#pragma once

#include "matrix/matrix.h"

// True when some element of v (all rows x columns of them) equals a.
inline bool IsInMatrix(const matrix<long>& v, long a)
{
  for (long i = 0; i < v.Length(); ++i)
    if (v(i) == a) return true;
  return false;
}

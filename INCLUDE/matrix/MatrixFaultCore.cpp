// Matrix fault reports of the Kartex library: the program's error frame on
// standard error.
#include "matrix/MatrixFault.h"

#include <cstdarg>
#include <cstdio>
#include <string>

#include "pgminc/ProgramError.h"

namespace {

// Turns each matrix fault into a line of text for ProgramError, which frames it on standard error
// and exits with code 1. Faults that carry numbers are formatted by Fail first, while fixed texts
// go straight to ProgramError. InvChecks returns when its tests pass, and InvSingularLastPivot
// reports nothing.
const char kAccess[] = "Operator:   matrix::()";
const char kProduct[] = "Operator:   matrix::*";
const char kSum[] = "Operator:   matrix::+";
const char kInv[] = "Function:   matrix::inv()";
const char kAlloc[] = "Function:   matrix::Resize()";
const char kNotSet[] = "Matrix is not set: dim = (0,0)";

[[noreturn]] void Fail(const char* label, const char* fmt, ...)
{
  // vsnprintf cuts longer text to 255 characters plus the terminator; four numbers of 20
  // characters each still fit.
  char buf[256];
  va_list ap;
  va_start(ap, fmt);
  std::vsnprintf(buf, sizeof buf, fmt, ap);
  va_end(ap);
  ProgramError(label, buf, false);
}

}  // namespace

namespace matrixfault {

void NotSet(long, long) { ProgramError(kAccess, kNotSet, false); }

void IndexRange(long i, long last)
{
  Fail(kAccess, "Matrix index not in range: i=%ld not in [0,%ld]", i, last);
}

void RowRange(long i, long last)
{
  Fail(kAccess, "Row index not in range: i=%ld not in [0,%ld]", i, last);
}

void ColRange(long j, long last)
{
  Fail(kAccess, "Column index not in range: j=%ld not in [0,%ld]", j, last);
}

void BadDims(long rows, long cols)
{
  Fail(kAlloc, "Matrix dimensions not valid: [%ld,%ld]", rows, cols);
}

void NoMemory(long rows, long cols)
{
  Fail(kAlloc, "Not enough memory for the matrix: [%ld,%ld]", rows, cols);
}

void ProductDims(long r1, long c1, long r2, long c2)
{
  Fail(kProduct, "Matrix dimensions do not agree: [%ld,%ld] and [%ld,%ld]", r1, c1, r2, c2);
}

void ScalarNotSet(long, long) { ProgramError(kProduct, kNotSet, false); }

void SumDims(long r1, long c1, long r2, long c2)
{
  Fail(kSum, "Matrix dimensions do not agree: [%ld,%ld] and [%ld,%ld]", r1, c1, r2, c2);
}

void AddAssignDims(long r1, long c1, long r2, long c2)
{
  Fail("Operator:   matrix::+=", "Matrix dimensions do not agree: [%ld,%ld] and [%ld,%ld]", r1, c1,
       r2, c2);
}

void SubAssignDims(long r1, long c1, long r2, long c2)
{
  Fail("Operator:   matrix::-=", "Matrix dimensions do not agree: [%ld,%ld] and [%ld,%ld]", r1, c1,
       r2, c2);
}

void InvChecks(long rows, long cols, long dim)
{
  // Tested before dim, so a 0 x 0 matrix is reported even with dim = 0, whereas a 3 x 3 matrix
  // with dim = 0 passes and inv returns an empty one.
  if (rows == 0 && cols == 0) ProgramError("Operator:   matrix::inv()", kNotSet, false);
  long m = rows, n = cols;
  if (dim >= 0) {
    // A 2 x 5 matrix with dim = 3 prints [2,5], then [-1,2]; the negative entry marks the side
    // that is too short.
    if (m < dim || n < dim)
      Fail(kInv, "Dimension of submatrix inproper: MX=[%ld,%ld], [%ld,%ld]", m, n, m - dim,
           n - dim);
    // From here only the block counts, so 3 x 5 with dim = 3 passes the square test.
    m = n = dim;
  }
  if (m != n) Fail(kInv, "Matrix is not square: [%ld,%ld]", m, n);
}

// Silent in this form: GaussJordan sets IsSingular after this returns, and that flag alone tells
// of the singular matrix.
void InvSingularLastPivot(long double, long) {}

}  // namespace matrixfault

// Matrix fault reports of the estimation programs: the MATRIX frame on
// standard output.
#include "matrix/MError.h"
#include "matrix/MatrixFault.h"

namespace matrixfault {

void NotSet(long rows, long cols) { invError("Operator:   ()\nMatrix is not set: ", rows, cols); }

void IndexRange(long i, long last) { Error("Operator:   ()\nMatrix index not in range: ", i, last); }

void RowRange(long i, long last) { Error("Operator:   ()\nRow index not in range: ", i, last); }

void ColRange(long j, long last) { Error("Operator:   ()\nColumn index not in range: ", j, last); }

void BadDims(long rows, long cols)
{
  invError("Function:   matrix::Resize()\nMatrix dimensions not valid: ", rows, cols);
}

void NoMemory(long rows, long cols)
{
  invError("Function:   matrix::Resize()\nNot enough memory for the matrix: ", rows, cols);
}

void ProductDims(long r1, long c1, long r2, long c2)
{
  Error("Function:   matrix operator *\nMatrix dimensions do not fit!", r1, c1, r2, c2);
}

void ScalarNotSet(long rows, long cols)
{
  Error("Operator:   * (value)\nMatrix is not declared: ", rows, cols);
}

// A sum of unequal matrices would read past the smaller operand or drop
// elements of the larger; it is reported in the frame of += and -=.
void SumDims(long r1, long c1, long r2, long c2)
{
  Error("Operator:   +\nMatrix dims do not agree: ", r1, c1, r2, c2);
}

void AddAssignDims(long r1, long c1, long r2, long c2)
{
  Error("Operator:   +=\nMatrix dims do not agree: ", r1, c1, r2, c2);
}

void SubAssignDims(long r1, long c1, long r2, long c2)
{
  Error("Operator:   -=\nMatrix dims do not agree: ", r1, c1, r2, c2);
}

// The block test first, then the square test, then the test for an empty
// (block) matrix, so that dim = 0 is "not defined".
void InvChecks(long rows, long cols, long dim)
{
  long m = rows, n = cols;
  if (dim >= 0) {
    if (m < dim || n < dim)
      invError("Function:   inv\nDimension of submatrix inproper: ", m - dim, n - dim);
    m = n = dim;
  }
  if (m != n) invError("Function:   inv\nMatrix is not square: ", rows, cols);
  if (m == 0) invError("Function:   inv\nMatrix is not defined: ", rows, cols);
}

void InvSingularLastPivot(long double scaled, long row)
{
  invWarning("Function:   inv\nMatrix is SINGULAR: ", scaled, row);
}

}  // namespace matrixfault

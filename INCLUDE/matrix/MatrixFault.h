// Fault reports of the matrix routines.  Each form of the library links its
// own implementation of these functions (the reports differ in stream, frame
// and text between the forms); the matrix code only says which fault occurred.
#pragma once

namespace matrixfault {

// Element access.
[[noreturn]] void NotSet(long rows, long cols);
[[noreturn]] void IndexRange(long i, long last);
[[noreturn]] void RowRange(long i, long last);
[[noreturn]] void ColRange(long j, long last);

// Dimensions that cannot be held (negative, or more elements than the index
// type counts) and failed allocation.
[[noreturn]] void BadDims(long rows, long cols);
[[noreturn]] void NoMemory(long rows, long cols);

// Products and sums.
[[noreturn]] void ProductDims(long r1, long c1, long r2, long c2);
[[noreturn]] void ScalarNotSet(long rows, long cols);
// Operands of a sum with unequal dimensions; a form that does not test
// them returns.
void SumDims(long r1, long c1, long r2, long c2);
// Element-wise += and -= with a matrix of other dimensions.
[[noreturn]] void AddAssignDims(long r1, long c1, long r2, long c2);
[[noreturn]] void SubAssignDims(long r1, long c1, long r2, long c2);

// The argument checks of inv, in the order of the form; returns when the
// matrix `rows` x `cols` (block `dim` when dim >= 0) can be inverted.
void InvChecks(long rows, long cols, long dim);
// The last pivot of inv is too small (`scaled` is the pivot over the
// threshold, `row` its row); the singularity flag is set by the caller.
void InvSingularLastPivot(long double scaled, long row);

}  // namespace matrixfault

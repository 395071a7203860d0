// Dense matrix of the library: r x c elements kept row by row in one owned
// array, addressed by (row, column) or by a single index from 0, with bounds
// checks on every access.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <new>
#include <type_traits>

#include "matrix/MatrixFault.h"

// Print settings of matrices.
namespace iom {
enum { UNDEF = 0, MATLAB = 1 };
inline int ndec = 4;
inline int width = 10;
inline char title[256] = "";
inline short outType = UNDEF;
}  // namespace iom

// The matrix norm a norm routine would compute.
namespace normns {
enum { NORM1 = 0, NORM2 = 1, NORMP = 2, INF = 1000 };
inline short norm = 1;
}  // namespace normns

template <class IT>
class matrix {
 public:
  matrix() = default;
  matrix(long row, long col) { Allocate(row, col); }
  // A row x 1 column with uninitialised elements.
  explicit matrix(long row) { Allocate(row, 1); }
  matrix(long row, long col, IT value)
  {
    Allocate(row, col);
    std::fill(v, v + Size(), value);
  }
  matrix(const matrix& mtrx) : matrix(mtrx.r, mtrx.c) { CopyFrom(mtrx); }
  matrix(matrix&& mtrx) noexcept : r(mtrx.r), c(mtrx.c), v(mtrx.v)
  {
    mtrx.r = mtrx.c = 0;
    mtrx.v = nullptr;
  }
  ~matrix() { delete[] v; }

  matrix& operator=(const matrix& rhs)
  {
    if (this == &rhs) return *this;
    if (r != rhs.r || c != rhs.c) {
      delete[] v;
      v = nullptr;
      r = c = 0;
      Allocate(rhs.r, rhs.c);
    }
    CopyFrom(rhs);
    return *this;
  }
  matrix& operator=(matrix&& rhs) noexcept
  {
    if (this != &rhs) {
      delete[] v;
      r = rhs.r;
      c = rhs.c;
      v = rhs.v;
      rhs.r = rhs.c = 0;
      rhs.v = nullptr;
    }
    return *this;
  }

  // With the current dimensions nothing happens; otherwise the array is
  // replaced by one of newRows x newCols uninitialised elements.
  void Resize(long newRows, long newCols)
  {
    if (newRows == r && newCols == c) return;
    IT* old = v;
    v = nullptr;
    r = c = 0;
    Allocate(newRows, newCols);
    delete[] old;
  }
  void Resize(long newRows, long newCols, IT value)
  {
    Resize(newRows, newCols);
    std::fill(v, v + Size(), value);
  }
  // Column form: a newRows x 1 column.
  void Resize(long newRows) { Resize(newRows, 1); }

  long Length() const { return Size(); }

  // Every element becomes val; the dimensions stay.
  matrix& operator=(IT val)
  {
    std::fill(v, v + Size(), val);
    return *this;
  }

  // Element-wise sum and difference with a matrix of the same dimensions;
  // other dimensions are a fault, reported before anything changes.
  matrix& operator+=(const matrix& rhs)
  {
    if (r != rhs.r || c != rhs.c) matrixfault::AddAssignDims(r, c, rhs.r, rhs.c);
    for (long k = 0; k < Size(); ++k) v[k] += rhs.v[k];
    return *this;
  }
  matrix& operator-=(const matrix& rhs)
  {
    if (r != rhs.r || c != rhs.c) matrixfault::SubAssignDims(r, c, rhs.r, rhs.c);
    for (long k = 0; k < Size(); ++k) v[k] -= rhs.v[k];
    return *this;
  }

  long NRow() const { return r; }
  long NCol() const { return c; }

  IT& operator()(long i, long j) { return v[Offset(i, j)]; }
  const IT& operator()(long i, long j) const { return v[Offset(i, j)]; }
  IT& operator()(long i) { return v[Offset(i)]; }
  const IT& operator()(long i) const { return v[Offset(i)]; }

  matrix& operator*=(IT value)
  {
    for (long k = 0; k < Size(); ++k) v[k] = value * v[k];
    return *this;
  }
  matrix& operator+=(IT value)
  {
    for (long k = 0; k < Size(); ++k) v[k] = v[k] + value;
    return *this;
  }
  matrix& operator-=(IT value)
  {
    for (long k = 0; k < Size(); ++k) v[k] = v[k] - value;
    return *this;
  }
  // Every element times the reciprocal of value (no test for 0).
  matrix& operator/=(IT value)
  {
    const IT rec = IT(1) / value;
    for (long k = 0; k < Size(); ++k) v[k] = v[k] * rec;
    return *this;
  }
  // The matrix product of this matrix and m, with the faults of operator*.
  matrix& operator*=(const matrix& m);

  // Equal when the dimensions and every element are equal.
  bool operator==(const matrix& m) const
  {
    return r == m.r && c == m.c && std::equal(v, v + Size(), m.v);
  }
  bool operator!=(const matrix& m) const { return !(*this == m); }

  // Copies m into the block whose first element is (i, j), or adds it there;
  // the block must lie inside the matrix (the access faults tell otherwise,
  // before anything is changed).
  void Insert(const matrix& m, long i, long j) { Block(m, i, j, false); }
  void Add(const matrix& m, long i, long j) { Block(m, i, j, true); }

 private:
  long Size() const { return static_cast<long>(r) * c; }

  void Allocate(long row, long col)
  {
    // Each count must fit the index type, whatever the other (0 x 5e9 is no
    // matrix either), and so must their product.
    const long most = std::numeric_limits<std::int32_t>::max();
    if (row < 0 || col < 0 || row > most || col > most || (col > 0 && row > most / col))
      matrixfault::BadDims(row, col);
    const long n = row * col;
    if (n > 0) {
      v = new (std::nothrow) IT[n];
      if (v == nullptr) matrixfault::NoMemory(row, col);
    }
    r = static_cast<std::int32_t>(row);
    c = static_cast<std::int32_t>(col);
  }

  void CopyFrom(const matrix& src) { std::copy(src.v, src.v + src.Size(), v); }

  void Block(const matrix& m, long i, long j, bool add)
  {
    if (m.r == 0 || m.c == 0) return;
    Offset(i, j);
    Offset(i + m.r - 1, j + m.c - 1);
    for (long a = 0; a < m.r; ++a)
      for (long b = 0; b < m.c; ++b) {
        IT& e = v[(i + a) * c + (j + b)];
        e = add ? e + m.v[a * m.c + b] : m.v[a * m.c + b];
      }
  }

  long Offset(long i, long j) const
  {
    if (c == 0 || r == 0) matrixfault::NotSet(r, c);
    if (i < 0 || i >= r) matrixfault::RowRange(i, r - 1L);
    if (j < 0 || j >= c) matrixfault::ColRange(j, c - 1L);
    return i * c + j;
  }
  long Offset(long i) const
  {
    if (c == 0 || r == 0) matrixfault::NotSet(r, c);
    if (i < 0 || i >= Size()) matrixfault::IndexRange(i, Size() - 1);
    return i;
  }

  std::int32_t r = 0;
  std::int32_t c = 0;
  IT* v = nullptr;
};

template <class IT>
matrix<IT>& matrix<IT>::operator*=(const matrix& m)
{
  *this = *this * m;
  return *this;
}

// Matrix product; element (i, j) is accumulated from 0 over k in order.
template <class IT>
matrix<IT> operator*(const matrix<IT>& A, const matrix<IT>& B)
{
  if (A.NCol() != B.NRow()) matrixfault::ProductDims(A.NRow(), A.NCol(), B.NRow(), B.NCol());
  matrix<IT> C(A.NRow(), B.NCol());
  for (long i = 0; i < A.NRow(); ++i)
    for (long j = 0; j < B.NCol(); ++j) {
      IT sum = 0;
      for (long k = 0; k < A.NCol(); ++k) sum += A(i, k) * B(k, j);
      C(i, j) = sum;
    }
  return C;
}

template <class IT>
matrix<IT> operator*(std::type_identity_t<IT> value, const matrix<IT>& m)
{
  if (m.NRow() == 0 && m.NCol() == 0) matrixfault::ScalarNotSet(m.NRow(), m.NCol());
  matrix<IT> p(m);
  p *= value;
  return p;
}

// Element-by-element sum with the dimensions of A.
template <class IT>
matrix<IT> operator+(const matrix<IT>& A, const matrix<IT>& B)
{
  if (A.NRow() != B.NRow() || A.NCol() != B.NCol())
    matrixfault::SumDims(A.NRow(), A.NCol(), B.NRow(), B.NCol());
  matrix<IT> S(A.NRow(), A.NCol());
  for (long k = 0; k < A.NRow() * A.NCol(); ++k) S(k) = A(k) + B(k);
  return S;
}

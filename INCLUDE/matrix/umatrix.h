// Packed store of a triangular matrix of order n: the n(n+1)/2 elements of the
// upper triangle row by row.  Element (i, j) and element (j, i) are one slot,
// so a unit lower factor is kept in the same store as an upper one.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <new>

#include "matrix/MError.h"
#include "matrix/MatrixFault.h"

template <class IT>
class umatrix {
 public:
  umatrix() = default;
  explicit umatrix(long nn) { Allocate(nn); }
  umatrix(long nn, IT value) : umatrix(nn) { std::fill(v, v + Size(), value); }
  umatrix(const umatrix& m) : umatrix(m.n) { std::copy(m.v, m.v + m.Size(), v); }
  ~umatrix()
  {
    n = 0;
    delete[] v;
  }

  // The old array is released and a new one of nn(nn+1)/2 uninitialised
  // elements is made, also when the order stays.
  void Resize(long nn)
  {
    IT* old = v;
    v = nullptr;
    n = 0;
    Allocate(nn);
    delete[] old;
  }
  void Resize(long nn, IT value)
  {
    Resize(nn);
    std::fill(v, v + Size(), value);
  }

  long Dim() const { return n; }

  IT& operator()(long i, long j) { return v[Slot(i, j)]; }
  const IT& operator()(long i, long j) const { return v[Slot(i, j)]; }

  umatrix& operator=(IT value)
  {
    std::fill(v, v + Size(), value);
    return *this;
  }
  umatrix& operator=(const umatrix& m)
  {
    if (this == &m) return *this;
    if (n != m.n) Resize(m.n);
    std::copy(m.v, m.v + m.Size(), v);
    return *this;
  }
  umatrix& operator+=(IT value)
  {
    for (long k = 0; k < Size(); ++k) v[k] = v[k] + value;
    return *this;
  }
  umatrix& operator-=(IT value)
  {
    for (long k = 0; k < Size(); ++k) v[k] = v[k] - value;
    return *this;
  }
  umatrix& operator*=(IT value)
  {
    for (long k = 0; k < Size(); ++k) v[k] = v[k] * value;
    return *this;
  }
  umatrix& operator/=(IT value)
  {
    for (long k = 0; k < Size(); ++k) v[k] = v[k] / value;
    return *this;
  }

 private:
  long Size() const { return static_cast<long>(n) * (n + 1) / 2; }

  void Allocate(long nn)
  {
    if (nn < 0 || nn > std::numeric_limits<std::int32_t>::max()) matrixfault::BadDims(nn, nn);
    const long count = nn * (nn + 1) / 2;
    // An array whose size in bytes the platform cannot even express is a
    // failed allocation, not an abort.
    if (count > static_cast<long>(std::numeric_limits<std::ptrdiff_t>::max() / sizeof(IT)))
      matrixfault::NoMemory(nn, nn);
    if (count > 0) {
      v = new (std::nothrow) IT[count];
      if (v == nullptr) matrixfault::NoMemory(nn, nn);
    }
    n = static_cast<std::int32_t>(nn);
  }

  long Slot(long i, long j) const
  {
    if (n == 0) UError("Operator:   ()\nUMatrix is not set: ", 0);
    if (i < 0 || i >= n) Error("Operator:   ()\nRow index not in range: ", i, n - 1L);
    if (j < 0 || j >= n) Error("Operator:   ()\nColumn index not in range: ", j, n - 1L);
    const long k = std::min(i, j);
    const long m = std::max(i, j);
    return k * (n - 1L) - k * (k - 1) / 2 + m;
  }

  std::int32_t n = 0;
  IT* v = nullptr;
};

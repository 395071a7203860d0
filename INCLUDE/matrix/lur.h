// LU decomposition with partial pivoting of a square matrix: PA = LU with a
// unit lower factor L and an upper factor U, both in packed store.  One
// decomposition serves any number of solutions and the inverse.
#pragma once

#include <cmath>
#include <cstdint>

#include "matrix/MError.h"
#include "matrix/lSistUtil.h"
#include "matrix/matrix.h"
#include "matrix/matrixUtil.h"
#include "matrix/umatrix.h"

namespace lurns {
// Smallest pivot magnitude accepted: the double value of 1e-13, widened.
inline long double thres = 1e-13;
}  // namespace lurns

template <class T>
class lur {
 public:
  lur() : L(0), U(0), P(0, 1) {}

  // Decomposes a copy of A; a pivot below lurns::thres ends the run.
  void dcmp(const matrix<T>& A);
  // The solution x of A x = b for the last decomposed A (b an N x 1 column).
  matrix<T> solve(const matrix<T>& b) const;
  // The inverse of the last decomposed A.
  matrix<T> inv() const;

  T det() const
  {
    T d = sign;
    for (long i = 0; i < N; ++i) d *= U(i, i);
    return d;
  }
  const umatrix<T>& GetL() const { return L; }
  const umatrix<T>& GetU() const { return U; }
  const matrix<long>& GetP() const { return P; }

 private:
  short sign = 1;
  std::int32_t N = 0;
  umatrix<T> L;
  umatrix<T> U;
  matrix<long> P;
};

template <class T>
void lur<T>::dcmp(const matrix<T>& A)
{
  using std::fabs;
  if (A.NRow() == 0 || A.NCol() == 0) qrgivError("Function:   lu::dcmp(A)\n\t\tMatrix is not set!");
  if (A.NRow() != A.NCol())
    qrgivError(
        "Function:   lu::dcmp(A)\n\t\t#Row != #Cols -> Underdetermined/overdetermined system!");

  N = static_cast<std::int32_t>(A.NRow());
  matrix<T> LU(A);
  P.Resize(N, 1);
  L.Resize(N);
  U.Resize(N);
  for (long j = 0; j < N; ++j) P(j) = j;
  sign = 1;

  for (long j = 0; j < N - 1; ++j) {
    long p = j;
    T big = fabs(LU(j, j));
    for (long k = j + 1; k < N; ++k)
      if (fabs(LU(k, j)) > big) {
        big = fabs(LU(k, j));
        p = k;
      }
    if (big < lurns::thres) qrgivError("Function:   lur::dcmp(A)\n\t\tMatrix is SINGULAR!");
    if (p != j) {
      sign = static_cast<short>(-sign);
      for (long k = 0; k < N; ++k) SWAP(LU(j, k), LU(p, k));
      SWAP(P(j), P(p));
    }
    for (long i = j + 1; i < N; ++i) {
      LU(i, j) /= LU(j, j);
      for (long k = j + 1; k < N; ++k) LU(i, k) -= LU(j, k) * LU(i, j);
    }
  }
  if (fabs(LU(N - 1, N - 1)) < lurns::thres)
    qrgivError("Function:   lur::dcmp(A)\n\t\tMatrix is SINGULAR!");

  for (long i = 0; i < N; ++i) {
    L(i, i) = 1;
    U(i, i) = LU(i, i);
    for (long k = i + 1; k < N; ++k) {
      L(k, i) = LU(k, i);
      U(i, k) = LU(i, k);
    }
  }
}

template <class T>
matrix<T> lur<T>::solve(const matrix<T>& b) const
{
  // A right-hand side of several columns would be read as one column of its
  // leading elements; only an N x 1 column is taken.
  if (b.NRow() != N || b.NCol() != 1)
    qrgivError("Function:   lur::solve(b,x)\n\t\tVector b is not of proper size!");
  matrix<T> bp(N, 1), y(N, 1), x(N, 1);
  for (long i = 0; i < N; ++i) bp(i) = b(P(i));
  solveL(L, bp, y, 0);
  solveU(U, y, x, 0);
  return x;
}

template <class T>
matrix<T> lur<T>::inv() const
{
  if (N == 0)
    qrgivError(
        "Function:   lu::inv\nSistem has not been decomposed yet (run lu::dcmp(A,f) or "
        "lu::dcmp(A))!");
  matrix<T> E(N, N), Y(N, N), X(N, N);
  E.Resize(N, N, 0);
  for (long i = 0; i < N; ++i) E(i, P(i)) = 1;
  for (long i = 0; i < N; ++i) solveL(L, E, Y, i);
  for (long i = 0; i < N; ++i) solveU(U, Y, X, i);
  return X;
}

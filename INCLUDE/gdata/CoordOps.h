// The member-wise arithmetic of the coordinate classes (xyz, flh, neu and
// their epoch-tagged twins xyzt, flht, neut): one body for each operation.
// A class hands in the pointers to its members in their order (the three
// components, then the time value where the operation includes it), so that
// an operation between twins can take the components alone.
#pragma once

#include <array>
#include <cmath>
#include <cstddef>

namespace coordops {

template <class C, std::size_t N>
using Members = std::array<long double C::*, N>;

// a += b, member by member in the order given.
template <class A, class B, std::size_t N>
void Add(A& a, const Members<A, N>& ma, const B& b, const Members<B, N>& mb)
{
  for (std::size_t i = 0; i < N; ++i) a.*ma[i] += b.*mb[i];
}

// a -= b, member by member in the order given.
template <class A, class B, std::size_t N>
void Subtract(A& a, const Members<A, N>& ma, const B& b, const Members<B, N>& mb)
{
  for (std::size_t i = 0; i < N; ++i) a.*ma[i] -= b.*mb[i];
}

// a = b, member by member.
template <class A, class B, std::size_t N>
void Copy(A& a, const Members<A, N>& ma, const B& b, const Members<B, N>& mb)
{
  for (std::size_t i = 0; i < N; ++i) a.*ma[i] = b.*mb[i];
}

template <class A, std::size_t N>
void Multiply(A& a, const Members<A, N>& m, long double k)
{
  for (auto p : m) a.*p *= k;
}

template <class A, std::size_t N>
void Divide(A& a, const Members<A, N>& m, long double k)
{
  for (auto p : m) a.*p /= k;
}

// The classes' equality: every member within 1e-14 of the other's.
template <class A, std::size_t N>
bool Equal(const A& a, const A& b, const Members<A, N>& m)
{
  if (&a == &b) return true;
  const long double tol = 1e-14;
  for (auto p : m)
    if (!(std::fabs(a.*p - b.*p) < tol)) return false;
  return true;
}

// The sum of the products of the members, in their order.
template <class A, class B, std::size_t N>
long double Dot(const A& a, const Members<A, N>& ma, const B& b, const Members<B, N>& mb)
{
  long double s = a.*ma[0] * b.*mb[0];
  for (std::size_t i = 1; i < N; ++i) s += a.*ma[i] * b.*mb[i];
  return s;
}

// a + b and a - b through the copy of a and its compound operator.
template <class A, class B>
A Sum(const A& a, const B& b)
{
  A r(a);
  r += b;
  return r;
}

template <class A, class B>
A Difference(const A& a, const B& b)
{
  A r(a);
  r -= b;
  return r;
}

}  // namespace coordops

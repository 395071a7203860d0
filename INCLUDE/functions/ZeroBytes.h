// Zeros of the extended type written as their bytes.
#pragma once

#include <cstring>

// v... = +0, whose bits are all zero, written as plain stores.  Initialised
// from one 0, the compiler stores that 0 with the x87 unit into the first
// variable and reloads it for the next, a chain in which each reload waits
// for the store before it: for the many zeros of a record's construction
// the most of its time.
template <class... T>
inline void ZeroBytes(T&... v)
{
  static_assert((... && (sizeof(T) == sizeof(long double))), "extended-precision variables");
  (std::memset(&v, 0, sizeof v), ...);
}

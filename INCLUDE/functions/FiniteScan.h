// The scanner's infinities and NaNs, and values beyond the range of double,
// do not count as numbers read.
//
// The standard scanner turns "nan", "inf" and a number too large for its type
// (1e5000) into a NaN or an infinity and counts the field as filled; the
// extended type also holds 1e400, which no double reader takes.  No
// coordinate, sigma, epoch or parameter of the suite's files can be one, so a
// reader treats such a field as the place where its scan stopped:
//
//     nr = CutAtNonFinite(nr, day, sec, Within(x, kLimit), y, z, name);
//
// lists every target of one scan in scan order (arrays count one field per
// element, a character buffer one field).  A field given as Within(v, limit)
// (WithinEach(array, limits) for an array) also does not read when its
// magnitude is not below limit, and one given as Within(v, limit, low) also
// when it is not 0 and its magnitude is below low: a value that the columns of
// the file's writer cannot hold (NumberRange.h).  When one of the first nr fields does
// not read, the result is its position (the number of fields read before it),
// and that field and every later one get their defaults back (0, an empty
// text); otherwise nr is returned and nothing changes.
#pragma once

#include <cmath>
#include <cstddef>
#include <string>
#include <type_traits>
#include <vector>

#include "functions/NumberRange.h"
#include "functions/WhiteSpace.h"

namespace finitescan {

template <class T>
struct Bounded {
  T& v;
  long double limit;
  long double low;  // a value other than 0 is not below this
};

template <class T, std::size_t N>
struct BoundedEach {
  T (&v)[N];
  const long double (&limit)[N];
};

template <class F, class T>
void EachField(Bounded<T> b, F&& f) { f(b); }
template <class F, class T, std::size_t N>
void EachField(BoundedEach<T, N> b, F&& f)
{
  for (std::size_t k = 0; k < N; ++k) f(Bounded<T>{b.v[k], b.limit[k], 0});
}

template <class F>
void EachField(std::string& s, F&& f) { f(s); }
template <class F>
void EachField(std::vector<char>& s, F&& f) { f(s); }
template <class F>
void EachField(char* const& s, F&& f) { f(s); }
template <class T, std::size_t N, class F>
void EachField(T (&a)[N], F&& f)
{
  for (T& v : a) f(v);
}
template <class T, class F>
void EachField(T& v, F&& f)
{
  static_assert(std::is_arithmetic_v<T>, "a scan field is a number, an array or a text buffer");
  f(v);
}

template <class T>
bool NonFinite(const T& v)
{
  if constexpr (std::is_floating_point_v<T>)
    return !std::isfinite(v) || BeyondDouble(v);
  else
    return false;
}
template <class T>
bool NonFinite(Bounded<T> b)
{
  return NonFinite(b.v) || !Below(b.v, b.limit) || (b.v != 0 && Below(b.v, b.low));
}

template <class T>
void Clear(T& v)
{
  if constexpr (std::is_arithmetic_v<T>)
    v = 0;
  else if constexpr (std::is_pointer_v<T>)
    v[0] = '\0';
  else if (!v.empty())
    v[0] = '\0';
}
template <class T>
void Clear(Bounded<T> b) { Clear(b.v); }

}  // namespace finitescan

template <class T>
finitescan::Bounded<T> Within(T& v, long double limit, long double low = 0)
{
  return {v, limit, low};
}
template <class T, std::size_t N>
finitescan::BoundedEach<T, N> WithinEach(T (&v)[N], const long double (&limit)[N])
{
  return {v, limit};
}

template <class... T>
int CutAtNonFinite(int filled, T&&... fields)
{
  int cut = filled, k = 0;
  auto find = [&](auto&& v) {
    if (k < cut && finitescan::NonFinite(v)) cut = k;
    ++k;
  };
  (finitescan::EachField(fields, find), ...);
  if (cut == filled) return filled;
  k = 0;
  auto reset = [&](auto&& v) {
    if (k >= cut) finitescan::Clear(v);
    ++k;
  };
  (finitescan::EachField(fields, reset), ...);
  return cut;
}

// A scan that filled all `full` fields of a text of as many words but left
// text after its last field did not read every word whole: one of them was
// read only in part ("0,5" as 0, "12.5x" as 12.5), its rest taken for the
// next field.  `end` is the target of a %n after the last field (-1 when
// the scan did not get there).  The result is then full - 1, the last field
// counted as not read; otherwise filled is returned.
inline int CutAtUnread(int filled, int full, const char* line, int end)
{
  if (filled != full) return filled;
  if (end < 0) return full - 1;
  for (const char* p = line + end; *p != '\0'; ++p)
    if (!IsWhite(*p)) return full - 1;
  return full;
}

// The scanner's infinities and NaNs do not count as numbers read.
//
// The standard scanner turns "nan", "inf" and a number too large for its type
// (1e5000) into a NaN or an infinity and counts the field as filled.  No
// coordinate, sigma, epoch or parameter of the suite's files can be one, so a
// reader treats such a field as the place where its scan stopped:
//
//     nr = CutAtNonFinite(nr, day, sec, x, y, z, name);
//
// lists every target of one scan in scan order (arrays count one field per
// element, a character buffer one field).  When one of the first nr fields is
// an infinite or NaN floating-point number, the result is its position (the
// number of fields read before it), and that field and every later one get
// their defaults back (0, an empty text); otherwise nr is returned and nothing
// changes.
#pragma once

#include <cmath>
#include <cstddef>
#include <string>
#include <type_traits>
#include <vector>

namespace finitescan {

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
    return !std::isfinite(v);
  else
    return false;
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

}  // namespace finitescan

template <class... T>
int CutAtNonFinite(int filled, T&... fields)
{
  int cut = filled, k = 0;
  auto find = [&](auto& v) {
    if (k < cut && finitescan::NonFinite(v)) cut = k;
    ++k;
  };
  (finitescan::EachField(fields, find), ...);
  if (cut == filled) return filled;
  k = 0;
  auto reset = [&](auto& v) {
    if (k >= cut) finitescan::Clear(v);
    ++k;
  };
  (finitescan::EachField(fields, reset), ...);
  return cut;
}

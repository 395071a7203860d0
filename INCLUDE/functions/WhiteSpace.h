// White space as the readers count it: the six characters of the C locale
// (blank, tab, line feed, vertical tab, form feed, carriage return).
#pragma once

#include <cstdint>

#include <emmintrin.h>

inline bool IsWhite(char c)
{
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Bit i set where p[i] is white space, for the 16 characters at p.
inline unsigned WhiteMask16(const char* p)
{
  const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  const __m128i d = _mm_sub_epi8(c, _mm_set1_epi8('\t'));  // 0 to 4 for tab to carriage return
  const __m128i ctrl = _mm_cmpeq_epi8(_mm_min_epu8(d, _mm_set1_epi8('\r' - '\t')), d);
  const __m128i blank = _mm_cmpeq_epi8(c, _mm_set1_epi8(' '));
  return static_cast<std::uint16_t>(_mm_movemask_epi8(_mm_or_si128(blank, ctrl)));
}

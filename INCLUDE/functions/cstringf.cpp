/*
 * Edits, searches and formats C strings, in place or into buffers of the caller, which must have
 * room for the result and its terminator. The word functions split at white space as IsWhite
 * defines it, while the trimming ones take off blanks alone. Character positions count from 0.
 */
#include "functions/cstringf.h"

#include <bit>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "functions/WhiteSpace.h"

namespace {

// Index of the first character of word `iw` (from 1); -1 when there is no such word.
long WordStart(const char* niz, long iw) {
  long count = 0;
  for (long i = 0; niz[i] != '\0'; ++i) {
    if (!IsWhite(niz[i]) && (i == 0 || IsWhite(niz[i - 1]))) {
      if (++count == iw) return i;
    }
  }
  return -1;
}

template <class Real>
char* SciNotation(Real x, int nn, int nd, int ne, char* snum) {
  snum[0] = '\0';
  std::int32_t exponent = 0;
  double base = 0.0;
  // Written as a negation so that NaN enters the branch; a magnitude below 1e-15 stays 0 with
  // exponent 0, which keeps log10 away from zero.
  if (!(std::fabs(x) < 1e-15)) {
    const Real e = std::floor(std::log10(std::fabs(x)));
    // A value without a finite exponent (infinity, NaN) is written as it is.
    if (std::isfinite(e)) exponent = static_cast<std::int32_t>(e);
    // The product is taken in the precision of x and then rounded to a double.
    base = static_cast<double>(std::pow(10.0, -static_cast<double>(exponent)) * x);
  }
  char format[64];
  // With nn 12, nd 4 and ne 3 the format becomes %8.4lfe%+03d, and 1234.5 prints as 1.2345e+03
  // after two blanks, 12 characters in all.
  std::snprintf(format, sizeof format, "%%%d.%dlfe%%+0%dd", nn - ne - 1, nd, ne);
  std::sprintf(snum, format, base, exponent);
  return snum;
}

}  // namespace

void substr(const char* str1, int pos, int dol, char* str2) {
  int n = 0;
  if (dol > 0) {
    while (n < dol && str1[pos + n] != '\0') {
      str2[n] = str1[pos + n];
      ++n;
    }
  }
  str2[n] = '\0';
}

void substr(const char* str1, int pos, char* str2) { std::memmove(str2, str1 + pos, std::strlen(str1 + pos) + 1); }

long indexLast(const char* str, char c) {
  // Starts at the terminator, so searching for '\0' gives the length.
  for (long i = static_cast<long>(std::strlen(str)); i >= 0; --i)
    if (str[i] == c) return i;
  return -1;
}

void strcopy(char* str, char c, int nx) {
  if (nx < 0) nx = 0;
  std::memset(str, c, static_cast<size_t>(nx));
  str[nx] = '\0';
}

void trimr(char* niz) {
  size_t n = std::strlen(niz);
  while (n > 0 && niz[n - 1] == ' ') --n;
  niz[n] = '\0';
}

void triml(char* niz) {
  size_t lead = 0;
  while (niz[lead] == ' ') ++lead;
  if (lead > 0) std::memmove(niz, niz + lead, std::strlen(niz + lead) + 1);
}

void trim(char* niz) {
  trimr(niz);
  triml(niz);
}

void fillstr(char* cstr, long finlen, char c) {
  if (finlen < 0) finlen = 0;
  long n = static_cast<long>(std::strlen(cstr));
  for (long i = n; i < finlen; ++i) cstr[i] = c;
  // Also cuts: "abc" with finlen 2 becomes "ab".
  cstr[finlen] = '\0';
}

void strng(char* niz, char znak, long nznak) { strcopy(niz, znak, static_cast<int>(nznak)); }

// Sixteen characters at a time: a word begins at every non-white character
// whose predecessor is white space (or the start of the text).
long cwords(const char* niz) {
  const std::size_t n = std::strlen(niz);
  long count = 0;
  unsigned before = 1;  // the position before the text counts as white space
  std::size_t i = 0;
  for (; i + 16 <= n; i += 16) {
    const unsigned white = WhiteMask16(niz + i);
    // Bit i now tells whether the character before i is white: for "ab cd" and eleven blanks, bits
    // 0 and 3 survive the next mask, two words.
    const unsigned prev = ((white << 1) | before) & 0xffffu;
    count += std::popcount(prev & ~white & 0xffffu);  // word starts
    before = (white >> 15) & 1u;
  }
  // The last 0 to 15 characters go singly; before carries over, so a word crossing the block edge
  // counts once.
  bool white = before != 0;
  for (; i < n; ++i) {
    const bool w = IsWhite(niz[i]);
    count += white && !w;
    white = w;
  }
  return count;
}

void gword(const char* niz, long iw, char* wrd) {
  wrd[0] = '\0';
  if (iw < 1) return;
  long start = WordStart(niz, iw);
  if (start < 0) return;
  long n = 0;
  while (niz[start + n] != '\0' && !IsWhite(niz[start + n])) {
    wrd[n] = niz[start + n];
    ++n;
  }
  wrd[n] = '\0';
}

void creplace(char* niz, char orig, char rep) {
  for (; *niz != '\0'; ++niz)
    if (*niz == orig) *niz = rep;
}

void creplace(char* niz, char orig, char rep, long n) {
  long i = 0;
  do {
    if (niz[i] == '\0') return;
    if (niz[i] == orig) niz[i] = rep;
    ++i;
  } while (i < n);
}

void sreplace(char* nizOrig, const char* ssOrig, const char* ssRep) {
  const size_t len = std::strlen(ssOrig);
  if (len != std::strlen(ssRep)) return;
  if (std::strlen(nizOrig) < len) return;
  // Either case would match again after every copy and never end.
  if (len == 0 || std::strcmp(ssOrig, ssRep) == 0) return;
  // Each search restarts at the front, so matches formed by a replacement are taken too: ab to ba
  // turns aab into aba, then baa.
  for (char* at = std::strstr(nizOrig, ssOrig); at != nullptr; at = std::strstr(nizOrig, ssOrig))
    std::memcpy(at, ssRep, len);
}

char* sciNotation(double x, int nn, int nd, int ne, char* snum) {
  return SciNotation(x, nn, nd, ne, snum);
}

char* sciNotation(long double x, int nn, int nd, int ne, char* snum) {
  return SciNotation(x, nn, nd, ne, snum);
}

void instr(char* niz, int ix, const char* iniz) {
  // Overwrites without lengthening: the copy ends with whichever string ends first.
  for (int k = 0; iniz[k] != '\0' && niz[ix + k] != '\0'; ++k) niz[ix + k] = iniz[k];
}

void slower(char* niz) {
  // The cast matters because tolower is undefined for negative values other than EOF.
  for (; *niz != '\0'; ++niz) *niz = static_cast<char>(std::tolower(static_cast<unsigned char>(*niz)));
}

void supper(char* niz) {
  for (; *niz != '\0'; ++niz) *niz = static_cast<char>(std::toupper(static_cast<unsigned char>(*niz)));
}

/*
 * Draws separator lines on a chosen stream; the public overloads differ only in the stream and the
 * line end they pass to Rule.
 */
#include "pgminc/VarCout.h"

#include <iomanip>
#include <iostream>

namespace {

void Rule(char chr, int n, std::ostream& out, int nblank, bool endLine) {
  if (nblank > 0) out << std::setw(nblank) << "";
  if (n <= 0) return;
  // The character pads itself: n = 5 gives four fill copies plus the one written. The blank fill
  // is restored because setfill, unlike setw, would last into later output.
  out << std::setfill(chr) << std::setw(n) << chr << std::setfill(' ');
  if (endLine) out << "\n";
}

}  // namespace

void PrintChar(char chr, int n, int nblank) { Rule(chr, n, std::cout, nblank, true); }
void PrintCharNoEndl(char chr, int n, int nblank) { Rule(chr, n, std::cout, nblank, false); }
void PrintChar(char chr, int n, std::ostream& out, int nblank) { Rule(chr, n, out, nblank, true); }
void PrintChar(char chr, int n, std::fstream& out, int nblank) { Rule(chr, n, out, nblank, true); }
void PrintCharNoEndl(char chr, int n, std::fstream& out, int nblank) {
  Rule(chr, n, out, nblank, false);
}

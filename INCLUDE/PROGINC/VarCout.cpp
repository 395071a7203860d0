/*
 * Both forms forward to the overloads that take leading blanks, passing 0.
 */
#include "PROGINC/VarCout.h"

void PrintCharNoEndl(char chr, int n) { PrintCharNoEndl(chr, n, 0); }

void PrintChar(char chr, int n, std::fstream& out) { PrintChar(chr, n, out, 0); }

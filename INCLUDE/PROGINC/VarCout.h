// Separator lines of the estimation programs' library: beside PrintChar(chr, n, nblank) of the
// program frame, two forms without leading blanks.
#pragma once

#include <fstream>

#include "pgminc/VarCout.h"

// n copies of `chr` on standard output, no line end; nothing when n <= 0.
void PrintCharNoEndl(char chr, int n);
// n copies of `chr` and a line end to `out`; nothing at all when n <= 0.
void PrintChar(char chr, int n, std::fstream& out);

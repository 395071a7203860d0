// Separator lines of repeated characters.
#pragma once

#include <fstream>
#include <ostream>

// `nblank` blanks, then (when n > 0) n copies of `chr` and a line end.  With n <= 0 nothing
// follows the blanks, not even a line end.
void PrintChar(char chr, int n, int nblank);
void PrintCharNoEndl(char chr, int n, int nblank);
void PrintChar(char chr, int n, std::ostream& out, int nblank);
void PrintChar(char chr, int n, std::fstream& out, int nblank);
void PrintCharNoEndl(char chr, int n, std::fstream& out, int nblank);

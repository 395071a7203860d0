// Print settings of the list writers: a caption with rows and columns
// (ORIGINAL), the element count and the elements on one line (RAW), or the
// elements alone (EMPTY).  Set by a caller just before it prints.
#pragma once

namespace iomlns {
enum { ORIGINAL = 0, RAW = 1, EMPTY = 2 };
inline int ndec = 4;
inline int width = 10;
inline short PrintType = ORIGINAL;
inline char title[256] = "";
}  // namespace iomlns

// File helpers of the estimation programs' library: the path helpers take the separator.
#pragma once

#include "functions/cfilef.h"

// The text after the last `sep`, or the whole of `file` when it holds none.
void GetBasename(const char* file, char* bname, char sep);
// The text before the last `sep`; empty when `file` holds none.
void GetDirname(const char* file, char* dname, char sep);

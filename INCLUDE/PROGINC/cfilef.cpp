#include "PROGINC/cfilef.h"

#include <cstring>

#include "functions/cstringf.h"

namespace {

// Position of the last `sep` in the text of `file`, -1 when it holds none; the
// terminating NUL is no part of the text.
long LastSeparator(const char* file, char sep) { return sep == '\0' ? -1 : indexLast(file, sep); }

}  // namespace

void GetBasename(const char* file, char* bname, char sep)
{
  const char* base = file + LastSeparator(file, sep) + 1;
  std::memmove(bname, base, std::strlen(base) + 1);
}

void GetDirname(const char* file, char* dname, char sep)
{
  const long at = LastSeparator(file, sep);
  if (at > 0) std::memmove(dname, file, static_cast<size_t>(at));
  dname[at > 0 ? at : 0] = '\0';
}

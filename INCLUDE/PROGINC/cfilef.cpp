#include "PROGINC/cfilef.h"

#include <cstring>

#include "functions/cstringf.h"

void GetBasename(const char* file, char* bname, char sep)
{
  const char* base = file + indexLast(file, sep) + 1;
  std::memmove(bname, base, std::strlen(base) + 1);
}

void GetDirname(const char* file, char* dname, char sep)
{
  const long at = indexLast(file, sep);
  if (at > 0) std::memmove(dname, file, static_cast<size_t>(at));
  dname[at > 0 ? at : 0] = '\0';
}

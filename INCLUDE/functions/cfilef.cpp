/*
 * Tests files through stat and a trial open, and splits path names at their last separator into
 * buffers the caller supplies.
 */
#include "functions/cfilef.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "functions/cstringf.h"

namespace {

bool Readable(const char* f) {
  struct stat st;
  // On Linux a folder can open as a stream, so it is ruled out first.
  if (stat(f, &st) == 0 && S_ISDIR(st.st_mode)) return false;
  std::ifstream in(f);
  return in.is_open();
}

long LastSeparator(const char* file) {
  long slash = indexLast(file, '/');
  long back = indexLast(file, '\\');
  return slash > back ? slash : back;
}

}  // namespace

bool FileExists(char* f) { return Readable(f); }
bool FileExists(const std::string& f) { return Readable(f.c_str()); }

bool IsStreamFile(const char* f) {
  struct stat st;
  return stat(f, &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode);
}
bool IsStreamFile(const std::string& f) { return IsStreamFile(f.c_str()); }

bool RemFile(const char* file) {
  if (std::remove(file) == 0) return true;
  return errno == ENOENT;
}
bool RemFile(char* file) { return RemFile(static_cast<const char*>(file)); }

void GetBasename(const char* file, char* bname) {
  long sep = LastSeparator(file);
  // Without a separator sep is -1, so the copy starts at the first character.
  std::memmove(bname, file + sep + 1, std::strlen(file + sep + 1) + 1);
}

void GetDirname(const char* file, char* dname) {
  long sep = LastSeparator(file);
  // Covers no separator and one at index 0: both "a" and "/a" give an empty folder.
  if (sep <= 0) {
    dname[0] = '\0';
    return;
  }
  std::memmove(dname, file, static_cast<size_t>(sep));
  dname[sep] = '\0';
}

// Helpers on files and path names.
#pragma once

#include <string>

// True when `f` opens for reading (a folder does not).
bool FileExists(char* f);
bool FileExists(const std::string& f);
// Removes a file; true also when it did not exist.
bool RemFile(char* file);
bool RemFile(const char* file);
// The part after / before the last separator, whichever of '/' and '\' stands last.
void GetBasename(const char* file, char* bname);
void GetDirname(const char* file, char* dname);

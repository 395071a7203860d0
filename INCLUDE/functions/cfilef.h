// Helpers on files and path names.
#pragma once

#include <string>

// True when `f` opens for reading (a folder does not).
bool FileExists(char* f);
bool FileExists(const std::string& f);
// True when `f` names a FIFO, a socket or a device (a pipe or a terminal behind /dev/stdin
// among them): what it gives can be read only once.  Found without opening `f`, since the
// opening of a FIFO waits for a writer.  A missing file, a folder and a regular file are none.
bool IsStreamFile(const char* f);
bool IsStreamFile(const std::string& f);
// Removes a file; true also when it did not exist.
bool RemFile(char* file);
bool RemFile(const char* file);
// The part after / before the last separator, whichever of '/' and '\' stands last.
void GetBasename(const char* file, char* bname);
void GetDirname(const char* file, char* dname);

// Output files of a run: told apart from its inputs and from each other by the
// file they name (not by their spelling), checked to have been written
// completely, and a result file that is complete under its name or not there.
#pragma once

#include <cstddef>
#include <fstream>
#include <ostream>
#include <string>

// Whether `a` and `b` name one file: the same device and inode, symbolic links
// followed, so that any spelling of a path counts (./name, an absolute path, a
// link).  A name of no file yet is the file it would create: its folder and
// its last part.  An empty name is no file.
bool SameFile(const std::string& a, const std::string& b);

// Whether `name` is the regular file that descriptor `fd` is open on (standard
// output or error redirected into a file by the shell).
bool IsFileOfDescriptor(const std::string& name, int fd);

// Opens /dev/null on those of descriptors 0, 1 and 2 that are closed, so that
// no file the run opens later takes their place.  A closed standard output
// leaves std::cout in its bad state: the report cannot be written, and
// ReportWritten says so at the end.
void OpenClosedStandardStreams();

// Flushes `out`; true when everything written to it reached its file.
bool StreamWritten(std::ostream& out);

// StreamWritten for std::cout and the C stream beneath it.
bool ReportWritten();

// A result file that is complete under its name or absent.  A regular file (or
// a name of no file yet) is written under a temporary name beside it and given
// its name by Commit once it is complete; until then an earlier file of the
// name stays as it was, and the temporary is removed when the run fails, ends
// or is ended by a signal that can be caught.  A name of anything else (a
// device such as /dev/null, a FIFO) is written directly.  Symbolic links are
// followed: the file they lead to is replaced.
class ResultFile {
 public:
  ResultFile() = default;
  ResultFile(const ResultFile&) = delete;
  ResultFile& operator=(const ResultFile&) = delete;
  ~ResultFile();

  // Opens the file for writing through `buffer` of `size` bytes (none: the
  // stream's own); false when it cannot be created.
  bool Open(const std::string& name, char* buffer = nullptr, std::size_t size = 0);

  std::fstream& Stream() { return out_; }

  // Closes the file and, written beside, gives it its name.  False when a
  // write, the close or the renaming failed: the temporary is removed, and an
  // earlier file of the name stays as it was.
  bool Commit();

  // Drops an uncommitted file: the temporary is removed.
  void Discard();

 private:
  std::fstream out_;
  std::string final_;
  std::string temp_;  // empty when written directly
};

// The lines of a text file, read in blocks of up to a megabyte and handed out in
// place: each line as a zero-terminated text without its line end, as
// std::getline gives them (a last line without a line end included, no empty
// line after the last line end), lines of any length whole.
#pragma once

#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>

class LineReader {
 public:
  explicit LineReader(const std::string& file);
  ~LineReader();
  LineReader(const LineReader&) = delete;
  LineReader& operator=(const LineReader&) = delete;

  // The next line and its length (up to its line end; a zero byte inside
  // ends the text early, as c_str() of the line would); false at the end.
  bool Next(const char*& line, std::size_t& length);

 private:
  bool Fill();

  std::FILE* in;
  // buf[begin, end) is read and not yet handed out.  The buffer is not
  // cleared, and a small file gets a buffer of its size.
  std::size_t size;
  std::unique_ptr<char[]> buf;
  std::size_t begin = 0;
  std::size_t end = 0;
  bool eof = false;
};

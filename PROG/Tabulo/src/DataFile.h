// Reading of the data file for both passes: whole lines of any length, and the words of the
// data read as extended-precision numbers exactly as the stream reads them.
#pragma once

#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>

#include "functions/PlainNumber.h"

class TabuloDataFile {
 public:
  // A file that does not open reads as empty.
  explicit TabuloDataFile(const char* name);
  ~TabuloDataFile();
  TabuloDataFile(const TabuloDataFile&) = delete;
  TabuloDataFile& operator=(const TabuloDataFile&) = delete;

  // Moves to the next line; false at the end of the file.  A file that opens but cannot be
  // read ends the run with the error frame.
  bool NextLine();
  // Characters of the current line, its line end not counted.
  std::size_t LineLength() const { return end_ - start_; }
  // Reads n lines; false when one cannot be read or, with test, is longer than the 2046
  // characters a header line may hold.
  bool SkipHeader(int n, bool test);

  // The next word of the current line as a number; false at the end of the line.  A word that
  // is not a finite number as a whole, or a number beyond the range of double, ends the run
  // with the error frame naming the line and the word.
  bool NextNumber(long double& x)
  {
    while (at_ < lineEnd_ && White(*at_)) ++at_;
    if (at_ >= lineEnd_) return false;
    // The plain decimal form in place; every other word through the standard scanner.
    const char* p = at_;
    if (PlainDecimal(p, x) && *p != '\0') {
      at_ = p;
      return true;
    }
    return OtherWord(x);
  }
  // As NextNumber, for a reading that checks the words and needs no values.
  bool NextWord();
  bool NextWordInFile()
  {
    while (!NextWord())
      if (!NextLine()) return false;
    return true;
  }
  // The next number of the data, across line ends; false at the end of the file.
  bool NextNumberInFile(long double& x)
  {
    while (!NextNumber(x))
      if (!NextLine()) return false;
    return true;
  }

 private:
  static bool White(char c) { return IsWhite(c); }
  bool OtherWord(long double& x);
  // The error frame for the word [b, e): "LINE n: 'word' " and what is wrong with it.
  [[noreturn]] void NotANumber(const char* b, const char* e, const char* what) const;

  std::FILE* file_;
  // The current line and what has been read after it, in a buffer of the file's
  // size (at most a block) that is not cleared first.
  std::size_t capacity_;
  std::unique_ptr<char[]> buf_;
  std::size_t size_ = 0;      // bytes of buf_ in use
  std::size_t start_ = 0;     // the current line is buf_[start_, end_)
  std::size_t end_ = 0;
  std::size_t next_ = 0;      // where the line after it begins
  bool eof_ = false;
  long line_ = 0;             // number of the current line, from 1
  const char* at_ = nullptr;  // scan position in the current line
  const char* lineEnd_ = nullptr;
  std::string word_;          // a word handed to the standard scanner
};

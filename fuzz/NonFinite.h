// The nan/inf test of the fuzz targets.
//
// A run that ends with exit code 0 has produced a result; when its input held
// only finite numbers, a "nan" or "inf" in its report or in a file it wrote is
// a fault (a geodesist reads it as a result), unless the program itself defines
// that value for such an input.  Those definitions are the rules of
// OwnNonFiniteResult in NonFinite.cpp, the one place that excepts anything.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace fuzz {

// The type a program's readers read numbers in: a text that overflows it is
// not a finite number for that program.
enum class NumberType { Double, LongDouble };

// The programs whose own definitions give non-finite results (see
// OwnNonFiniteResult); kNone for a program without any.
enum class ExceptionRule { kNone, kTabulo };

// True when no text of the input reads as a number that is not finite: no
// "nan", "inf" or "infinity" in any case and no number too large for `type`,
// wherever a reader could start to read one.
bool HoldsOnlyFiniteNumbers(std::string_view text, NumberType type);

// What a program's rule has learnt from the lines of an output so far.
struct RuleState {
  long blocks = -1;             // Tabulo: the number of data blocks its echo gives
  bool inCorrelations = false;  // Tabulo: the correlation table has begun
};

// Watches one output (a stream or a file), line by line, for the words "nan"
// and "inf" (any case, as the standard library writes non-finite values, with
// or without a sign) that the program's rule does not except.
class NonFiniteWatch {
 public:
  NonFiniteWatch(ExceptionRule rule, const char* what) : rule_(rule), what_(what) {}

  void Feed(const char* data, std::size_t size);
  // The end of the output: a last line without a line end counts too.
  void Finish();

  bool Found() const { return !where_.empty(); }
  // Where the first one was found, e.g. "the report, line 57: C     1|    -nan".
  const std::string& Where() const { return where_; }

 private:
  void EndWord();
  void EndLine();

  ExceptionRule rule_;
  const char* what_;
  std::string line_;          // the start of the current line (kept for the rule)
  char word_[3];              // the current run of letters, lower case, its first 3
  std::size_t wordLength_ = 0;  // its length, counted up to 4
  bool lineHit_ = false;
  long lineNumber_ = 1;
  RuleState state_;
  std::string where_;
};

}  // namespace fuzz

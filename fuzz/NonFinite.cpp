#include "NonFinite.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace fuzz {

namespace {

constexpr std::size_t kKeptLine = 200;

bool MayStartNumber(char c)
{
  return std::isdigit(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.' ||
         c == 'i' || c == 'I' || c == 'n' || c == 'N';
}

bool StartsWith(std::string_view s, std::string_view prefix)
{
  return s.substr(0, prefix.size()) == prefix;
}

}  // namespace

bool HoldsOnlyFiniteNumbers(std::string_view input, NumberType type)
{
  // Readers start a number after a blank, after a keyword or a point letter,
  // or inside a fixed column: every place where one can start is tried.
  const std::string text(input);
  const char* s = text.c_str();
  for (std::size_t k = 0; k < text.size(); ++k) {
    if (!MayStartNumber(s[k])) continue;
    char* end = nullptr;
    const bool finite = type == NumberType::Double ? std::isfinite(std::strtod(s + k, &end))
                                                   : std::isfinite(std::strtold(s + k, &end));
    if (end != s + k && !finite) return false;
  }
  return true;
}

namespace {

// The non-finite results that a program defines itself, for input of finite
// numbers only: the one place that excepts anything from the test.  The rule
// sees every line of an output in order (`line` is its start) and learns from
// it; it answers whether a "nan" or "inf" on that line is the program's own.
//
// Tabulo: a data file of one block (one data line, or one block of the given
// length) has its covariances divided by n - 1 = 0, so its correlation table
// shows not-a-number values; every other statistic of such a file is 0.
// Excepted: the correlation table of a report whose settings echo gives one
// data block.
//
// Velmor++ and Kartex define none: a run that cannot give finite results ends
// with an error and exit code 1.
bool OwnNonFiniteResult(ExceptionRule rule, RuleState& state, std::string_view line)
{
  switch (rule) {
    case ExceptionRule::kTabulo:
      if (StartsWith(line, "  Number of data blocks")) {
        const std::size_t colon = line.find(':');
        state.blocks = colon == std::string_view::npos
                           ? -1
                           : std::atol(std::string(line.substr(colon + 1)).c_str());
      } else if (StartsWith(line, "CORRELATION COEFFICIENTS:")) {
        state.inCorrelations = true;
      }
      return state.blocks == 1 && state.inCorrelations;
    case ExceptionRule::kNone:
      break;
  }
  return false;
}

// A letter as the standard library writes them (ASCII), in either case.
bool Letter(unsigned char c) { return static_cast<unsigned char>((c | 0x20) - 'a') < 26; }

}  // namespace

void NonFiniteWatch::Feed(const char* data, std::size_t size)
{
  const char* p = data;
  const char* const end = data + size;
  while (p < end) {
    const char* const nl = static_cast<const char*>(std::memchr(p, '\n', end - p));
    const char* const stop = nl != nullptr ? nl : end;
    for (const char* q = p; q < stop && line_.size() < kKeptLine; ++q)
      if (*q != '\r') line_ += *q;
    for (; p < stop; ++p) {
      const unsigned char c = static_cast<unsigned char>(*p);
      if (Letter(c)) {
        if (wordLength_ < sizeof word_) word_[wordLength_] = static_cast<char>(c | 0x20);
        if (wordLength_ <= sizeof word_) ++wordLength_;
      } else if (wordLength_ > 0) {
        EndWord();
      }
    }
    if (nl != nullptr) {
      EndWord();
      EndLine();
      p = nl + 1;
    }
  }
}

void NonFiniteWatch::Finish()
{
  EndWord();
  if (!line_.empty() || lineHit_) EndLine();
}

void NonFiniteWatch::EndWord()
{
  if (wordLength_ == 3 &&
      (std::memcmp(word_, "nan", 3) == 0 || std::memcmp(word_, "inf", 3) == 0))
    lineHit_ = true;
  wordLength_ = 0;
}

void NonFiniteWatch::EndLine()
{
  const bool own = OwnNonFiniteResult(rule_, state_, line_);
  if (lineHit_ && !own && where_.empty())
    where_ = std::string(what_) + ", line " + std::to_string(lineNumber_) + ": " + line_;
  line_.clear();
  lineHit_ = false;
  ++lineNumber_;
}

}  // namespace fuzz

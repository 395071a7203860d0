// The words of one text line and the plain numbers among them, for the large
// coordinate files.
//
// A word is a run of characters other than white space (blank, tab, line
// feed, vertical tab, form feed, carriage return), as cwords counts them.
// Split() copies the line into room of its own, followed by blanks, and finds
// the borders of all its words 64 characters at a time (white-space masks of
// 16 characters; against a test of one character at a time this takes about
// 15 % off the time of Kartex on a million PPP records); the readers then take
// each word as one field instead of scanning the line with the standard
// scanner (about 11 % of that time).  The numbers are the plain forms of
// PlainNumber.h, where such a number must fill its word: Unsigned() and
// Signed() as PlainInteger (Signed with a sign), Decimal() as PlainDecimal.
// A word of any other form is refused (false, nothing stored): the caller
// then reads the line with the standard scanner.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

class LineWords {
 public:
  static constexpr std::size_t kRoom = 1024;  // longest line taken
  static constexpr int kMaxWords = 32;        // words whose borders are kept

  // Finds the words of the zero-terminated line; false (and no words) when
  // it is longer than kRoom.
  bool Split(const char* line);
  // The number of words, also when there are more than kMaxWords.
  long Count() const { return count; }

  // Word k, for k below Count() and kMaxWords.
  std::string_view Word(int k) const {
    return std::string_view(text + begin[k], static_cast<std::size_t>(end[k] - begin[k]));
  }
  bool Unsigned(int k, unsigned long& v) const;
  bool Signed(int k, long& v) const;
  bool Decimal(int k, long double& v) const;
  // Words k to k + count - 1 as Decimal() takes them into v[0, count); false
  // when one is not of the plain form (v is then written only in part).
  bool Decimals(int k, int count, long double* v) const;

 private:
  static constexpr std::size_t kPad = 64;  // blanks after the copied line
  // The places of the words in one group of 64 characters at `base`.
  static void Places(std::uint64_t marks, std::uint16_t base, std::uint16_t* at, long& n);

  alignas(64) char text[kRoom + kPad];
  std::uint16_t begin[kMaxWords];  // word k is text[begin[k], end[k])
  std::uint16_t end[kMaxWords];
  long count = 0;
};

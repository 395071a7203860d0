// The word count reads sixteen characters at a time; every length, every
// position of a word border and characters next to the white-space range must
// count as the one-character definition does.
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "functions/cstringf.h"

namespace {

bool White(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

long Words(const std::string& s)
{
  long n = 0;
  for (std::size_t i = 0; i < s.size(); ++i)
    if (!White(s[i]) && (i == 0 || White(s[i - 1]))) ++n;
  return n;
}

TEST(CwordsBlocks, RandomTextsCountAsOneCharacterAtATime)
{
  const char alphabet[] = {' ', '\t', '\n', '\v', '\f', '\r', 'a', '7', '\x08', '\x0e',
                           '\x1f', '!', '\xa0', '\x89', '\x8d', '\xff'};
  std::mt19937 rng(1108);
  for (int k = 0; k < 100000; ++k) {
    std::string s;
    const int n = static_cast<int>(rng() % 70);
    for (int j = 0; j < n; ++j) s += alphabet[rng() % sizeof alphabet];
    ASSERT_EQ(cwords(s.c_str()), Words(s)) << k;
  }
}

}  // namespace

// The words of a line must be the ones cwords counts, at their places, and a
// word taken as a number must hold exactly what sscanf reads from it; every
// word of the plain forms must be taken (so that the large files do not fall
// back to the scanner).
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "functions/LineWords.h"
#include "functions/cstringf.h"

namespace {

bool White(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::vector<std::string> WordsOneByOne(const std::string& s)
{
  std::vector<std::string> words;
  for (std::size_t i = 0; i < s.size(); ++i)
    if (!White(s[i]) && (i == 0 || White(s[i - 1]))) words.emplace_back(1, s[i]);
    else if (!White(s[i])) words.back() += s[i];
  return words;
}

TEST(LineWords, WordsAndCountAsOneCharacterAtATime)
{
  const char alphabet[] = {' ', ' ', ' ', '\t', '\n', '\v', '\f', '\r', 'a', '7', '.', '-',
                           '\x08', '\x0e', '\x1f', '!', '\xa0', '\x89', '\x8d', '\xff'};
  std::mt19937 rng(2027);
  LineWords w;
  for (int k = 0; k < 60000; ++k) {
    std::string s;
    // Lengths around the groups of 64 characters and the longest line taken.
    const int n = static_cast<int>(k % 7 == 0 ? LineWords::kRoom - 3 + rng() % 6 : rng() % 300);
    const int run = 1 + static_cast<int>(rng() % 12);  // mean word length
    for (int j = 0; j < n; ++j)
      s += rng() % run == 0 ? ' ' : alphabet[rng() % sizeof alphabet];
    const std::vector<std::string> words = WordsOneByOne(s);
    if (s.size() > LineWords::kRoom) {
      EXPECT_FALSE(w.Split(s.c_str()));
      continue;
    }
    ASSERT_TRUE(w.Split(s.c_str()));
    ASSERT_EQ(w.Count(), static_cast<long>(words.size())) << k;
    ASSERT_EQ(w.Count(), cwords(s.c_str()));
    for (int i = 0; i < LineWords::kMaxWords && i < w.Count(); ++i)
      ASSERT_EQ(w.Word(i), words[i]) << k << " word " << i;
  }
  // Text after a zero byte is not part of the line.
  std::string zero = "12 34";
  zero += '\0';
  zero += "56";
  ASSERT_TRUE(w.Split(zero.c_str()));
  EXPECT_EQ(w.Count(), 2);
  EXPECT_EQ(w.Word(1), "34");
}

// Plain forms: an optional sign (when allowed) and digits, with at most one
// point for a decimal, within the digit limits.
bool Plain(const std::string& t, bool sign, bool point, int maxDigits)
{
  std::size_t i = 0;
  if (sign && (t[0] == '-' || t[0] == '+')) ++i;
  int digits = 0, points = 0;
  for (; i < t.size(); ++i) {
    if (t[i] >= '0' && t[i] <= '9')
      ++digits;
    else if (t[i] == '.' && point)
      ++points;
    else
      return false;
  }
  return digits >= 1 && digits <= maxDigits && points <= 1;
}

std::string RandomWord(std::mt19937_64& rng)
{
  static const char others[] = {'.', '/', ':', '-', '+', 'e', 'x', '\x7f', '\xb0', '0' - 1, '9' + 1};
  std::string s;
  const int r = static_cast<int>(rng() % 4);
  if (r == 0) s += '-';
  if (r == 1) s += '+';
  const int n = static_cast<int>(rng() % 23);  // up to beyond 19 digits
  const int point = static_cast<int>(rng() % (n + 2)) - 1;
  for (int j = 0; j < n; ++j) {
    if (j == point) s += '.';
    s += static_cast<char>('0' + rng() % 10);
  }
  if (point == n) s += '.';
  if (rng() % 8 == 0 && !s.empty()) s[rng() % s.size()] = others[rng() % sizeof others];
  if (rng() % 16 == 0) s = s.substr(0, 1);
  return s.empty() ? "0" : s;
}

TEST(LineWords, NumbersHoldWhatSscanfReads)
{
  std::mt19937_64 rng(17);
  LineWords w;
  for (int k = 0; k < 300000; ++k) {
    // The word at varied places of a line: the first word, or after others.
    const std::string word = RandomWord(rng);
    const std::string line = std::string(rng() % 70, ' ') + (k % 2 ? "x " : "") + word + "  y";
    ASSERT_TRUE(w.Split(line.c_str()));
    const int at = k % 2;
    ASSERT_EQ(w.Word(at), word);

    long double d = -7, ds = -7;
    const bool tookD = w.Decimal(at, d);
    EXPECT_EQ(tookD, Plain(word, true, true, 19)) << word;
    if (tookD) {
      ASSERT_EQ(std::sscanf(word.c_str(), "%Lf", &ds), 1);
      EXPECT_EQ(std::memcmp(&d, &ds, 10), 0) << word;
    } else {
      EXPECT_EQ(d, -7) << word;
    }

    long l = -7, ls = -7;
    const bool tookL = w.Signed(at, l);
    EXPECT_EQ(tookL, Plain(word, true, false, 18)) << word;
    if (tookL) {
      ASSERT_EQ(std::sscanf(word.c_str(), "%ld", &ls), 1);
      EXPECT_EQ(l, ls) << word;
    }

    unsigned long u = 7, us = 7;
    const bool tookU = w.Unsigned(at, u);
    EXPECT_EQ(tookU, Plain(word, false, false, 18)) << word;
    if (tookU) {
      ASSERT_EQ(std::sscanf(word.c_str(), "%lu", &us), 1);
      EXPECT_EQ(u, us) << word;
    }
  }
}

TEST(LineWords, DecimalsAtTheDigitLimits)
{
  LineWords w;
  for (const char* word : {"9999999999999999999", "-9999999999999999999", "999999999.9999999999",
                           "0.0000000000000000001", ".9999999999999999999", "1844674407370955161.5",
                           "-0", "-.0", "0.", "+.5", "00000000000000000001", "1.2.3", "1..", "--1",
                           "4676102.8531", "-0.000000288078561"}) {
    ASSERT_TRUE(w.Split(word));
    long double d = 0, ds = 0;
    const bool took = w.Decimal(0, d);
    EXPECT_EQ(took, Plain(word, true, true, 19)) << word;
    if (took) {
      ASSERT_EQ(std::sscanf(word, "%Lf", &ds), 1);
      EXPECT_EQ(std::memcmp(&d, &ds, 10), 0) << word;
    }
  }
}

// A run of words takes each as Decimal() does, and none when one of them is
// not plain, wherever it stands.
TEST(LineWords, DecimalRunsTakeEveryWordOrNone)
{
  const std::string words[] = {"1.5", "-0.000000288078561", "4676102.8531", "+7", ".25",
                               "5.", "-0", "9999999999999999999", "43185.0"};
  const int n = static_cast<int>(sizeof words / sizeof words[0]);
  LineWords w;
  for (int bad = -1; bad < n; ++bad) {
    std::string line = "x";
    for (int j = 0; j < n; ++j) line += "  " + (j == bad ? words[j] + "e1" : words[j]);
    ASSERT_TRUE(w.Split(line.c_str()));
    long double run[n], one;
    EXPECT_EQ(w.Decimals(1, n, run), bad < 0) << line;
    if (bad >= 0) continue;
    for (int j = 0; j < n; ++j) {
      ASSERT_TRUE(w.Decimal(1 + j, one));
      EXPECT_EQ(std::memcmp(&run[j], &one, 10), 0) << words[j];
    }
  }
}

}  // namespace

// Text and file helpers.
#include <cstring>
#include <string>

#include "TestSupport.h"
#include "functions/cfilef.h"
#include "functions/cstringf.h"

namespace {
// The string helpers edit their argument in place, so the literal is first copied into a writable
// buffer. The text and its terminator must fit in 64 bytes, and the returned string is a copy that
// outlives the buffer.
std::string Apply(const char* text, void (*f)(char*)) {
  char buf[64];
  std::strcpy(buf, text);
  f(buf);
  return buf;
}
}  // namespace

TEST(Words, CountUsesEveryWhiteSpaceCharacter) {
  // Words are runs between separators, so leading, trailing and repeated white space adds nothing:
  // "x\r\n" is one word, while "a\vb\fc\rd" is four.
  struct Case { const char* text; long words; } cases[] = {
      {"", 0},           {"   ", 0},           {"\t\n\v\f\r ", 0},     {"  a b\tc ", 3},
      {"a b c\n", 3},    {"a\vb\fc\rd", 4},    {"word", 1},            {"x\r\n", 1},
  };
  for (const auto& c : cases) EXPECT_EQ(cwords(c.text), c.words) << '"' << c.text << '"';
}

TEST(Words, PickByNumber) {
  char w[32];
  // Words are numbered from 1. Zero and numbers past the last word give an empty string.
  struct Case { const char* text; long iw; const char* want; } cases[] = {
      {"  alpha beta", 1, "alpha"}, {"  alpha beta", 2, "beta"}, {"  alpha beta", 3, ""},
      {"  alpha beta", 0, ""},      {"", 1, ""},                  {"a\tb\rc", 3, "c"},
  };
  for (const auto& c : cases) {
    // The old content shows that a number without a word really empties the buffer; an untouched
    // one would still read "junk".
    std::strcpy(w, "junk");
    gword(c.text, c.iw, w);
    EXPECT_STREQ(w, c.want) << c.text << " " << c.iw;
  }
}

TEST(Substrings, CountedAndRest) {
  char out[64];
  substr("-fdata.txt", 2, out);
  EXPECT_STREQ(out, "data.txt");
  substr("-fdata.txt", 2, 3, out);
  EXPECT_STREQ(out, "dat");
  // Only eight characters follow offset 2, so a count of 20 stops at the end of the text.
  substr("-fdata.txt", 2, 20, out);
  EXPECT_STREQ(out, "data.txt");
  substr("-fdata.txt", 2, 0, out);
  EXPECT_STREQ(out, "");
  substr("-f", 2, out);  // at the end: an empty value
  EXPECT_STREQ(out, "");
  substr("-f", 2, 5, out);
  EXPECT_STREQ(out, "");
}

TEST(Trimming, BlanksOnlyNotTabs) {
  EXPECT_EQ(Apply("\tx\t", trimr), "\tx\t");
  EXPECT_EQ(Apply("  x y  ", trim), "x y");
  EXPECT_EQ(Apply("   ", trimr), "");
  EXPECT_EQ(Apply("", trim), "");
  EXPECT_EQ(Apply("  ab", triml), "ab");
  EXPECT_EQ(Apply("MiXed", slower), "mixed");
  EXPECT_EQ(Apply("MiXed", supper), "MIXED");
}

TEST(Filling, PadCutAndRepeat) {
  char buf[32] = "ab";
  // The second argument is the final length: "ab" gains three stars to reach 5, and below "abcdef"
  // is cut to 3.
  fillstr(buf, 5, '*');
  EXPECT_STREQ(buf, "ab***");
  std::strcpy(buf, "abcdef");
  fillstr(buf, 3, '*');
  EXPECT_STREQ(buf, "abc");
  strcopy(buf, '-', 4);
  EXPECT_STREQ(buf, "----");
  strng(buf, '=', 0);
  EXPECT_STREQ(buf, "");
}

TEST(Replacing, CharactersSubstringsAndOverwrite) {
  EXPECT_EQ(indexLast("a/b/c", '/'), 3);
  EXPECT_EQ(indexLast("abc", 'x'), -1);
  // The terminator takes part in the search, so looking for it gives the length.
  EXPECT_EQ(indexLast("abc", '\0'), 3);
  char buf[32] = "a,b,c,d";
  creplace(buf, ',', ' ');
  EXPECT_STREQ(buf, "a b c d");
  std::strcpy(buf, "a,b,c,d");
  // The limit counts characters from the start: 3 covers indexes 0 to 2, so the comma at 1 changes
  // and those at 3 and 5 stay.
  creplace(buf, ',', ';', 3);
  EXPECT_STREQ(buf, "a;b,c,d");
  std::strcpy(buf, ",b");
  creplace(buf, ',', ';', 0);  // the first character is examined anyway
  EXPECT_STREQ(buf, ";b");

  // Texts of unequal length replace nothing. A replacement can complete a new match: "aab" becomes
  // "abb", whose first two characters match again, giving "bbb".
  struct Case { const char* text; const char* from; const char* to; const char* want; } cases[] = {
      {"abcabc", "bc", "xy", "axyaxy"}, {"abcabc", "bc", "xyz", "abcabc"},
      {"abcabc", "bc", "bc", "abcabc"}, {"aab", "ab", "bb", "bbb"},
      {"a", "ab", "xy", "a"},           {"abc", "", "", "abc"},
  };
  for (const auto& c : cases) {
    std::strcpy(buf, c.text);
    sreplace(buf, c.from, c.to);
    EXPECT_STREQ(buf, c.want) << c.text << " " << c.from << " " << c.to;
  }
  std::strcpy(buf, "abcdef");
  // Overwriting from index 4 never lengthens the text: X and Y replace e and f, and Z is dropped.
  instr(buf, 4, "XYZ");
  EXPECT_STREQ(buf, "abcdXY");
}

TEST(Scientific, BaseExponentAndWidths) {
  char s[64];
  // The numbers are the field width, the decimals and the exponent's sign plus digits: 4 gives
  // "+002", 3 gives "-03".
  EXPECT_STREQ(sciNotation(765.4321, 14, 6, 4, s), " 7.654321e+002");
  EXPECT_STREQ(sciNotation(-0.00123, 12, 3, 3, s), "  -1.230e-03");
  EXPECT_STREQ(sciNotation(0.0, 14, 6, 4, s), " 0.000000e+000");
  EXPECT_STREQ(sciNotation(1e-16, 14, 6, 4, s), " 0.000000e+000");
  EXPECT_STREQ(sciNotation(9.9999999, 14, 6, 4, s), "10.000000e+000");
  EXPECT_STREQ(sciNotation(765.4321L, 14, 6, 4, s), " 7.654321e+002");
  // The extended value times 0.1, rounded once to a double; rounding x to a double first
  // would give 9.7143186829428441.
  EXPECT_STREQ(sciNotation(97.1431868294284236662L, 24, 16, 4, s), " 9.7143186829428423e+001");
}

TEST(Files, ExistenceRemovalAndPathParts) {
  std::string dir = testsupport::ScratchDir();
  std::string file = dir + "/present.txt";
  testsupport::WriteFile(file, "x\n");
  EXPECT_TRUE(FileExists(file));
  EXPECT_FALSE(FileExists(dir + "/absent.txt"));
  EXPECT_FALSE(FileExists(dir));  // a folder is not a readable file
  EXPECT_TRUE(RemFile(file.c_str()));
  EXPECT_FALSE(FileExists(file));
  EXPECT_TRUE(RemFile(file.c_str()));  // already gone

  char part[64];
  // Either slash separates, and the last one decides. The separator belongs to neither part, so
  // "/x" has an empty folder just as "x.txt" has.
  struct Case { const char* path; const char* base; const char* dir; } cases[] = {
      {"C:\\data/run\\x.txt", "x.txt", "C:\\data/run"},
      {"x.txt", "x.txt", ""},
      {"/x", "x", ""},
      {"a/b/", "", "a/b"},
  };
  for (const auto& c : cases) {
    GetBasename(c.path, part);
    EXPECT_STREQ(part, c.base) << c.path;
    GetDirname(c.path, part);
    EXPECT_STREQ(part, c.dir) << c.path;
  }
}

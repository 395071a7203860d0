// The block reader hands out the lines std::getline reads, in every shape of
// file: a last line without a line end, empty lines, carriage returns, a zero
// byte inside a line, and lines longer than its block.
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "functions/LineReader.h"

namespace {

std::vector<std::string> ByGetline(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  std::string line;
  while (std::getline(in, line)) lines.push_back(line.c_str());  // the text up to a zero byte
  return lines;
}

std::vector<std::string> ByReader(const std::string& path, std::vector<std::size_t>& lengths) {
  LineReader in(path);
  std::vector<std::string> lines;
  const char* line;
  std::size_t n;
  while (in.Next(line, n)) {
    lines.push_back(line);
    lengths.push_back(n);
  }
  return lines;
}

TEST(LineReader, GivesTheLinesOfGetline) {
  const std::string longLine(3'000'000, 'x');
  std::string blocks;  // many lines, one of them across every block border
  for (int k = 0; k < 40000; ++k) blocks += std::to_string(k * 7919) + " a b c\n";
  const std::string zero = std::string("ab") + '\0' + "cd\nnext\n";
  const std::string cases[] = {"",
                               "\n",
                               "one",
                               "one\ntwo\n",
                               "one\ntwo",
                               "\n\nthree\n\n",
                               "crlf\r\nend\r\n",
                               zero,
                               longLine + "\nshort\n" + longLine,
                               blocks};
  const std::string path = ::testing::TempDir() + "linereader.txt";
  for (const std::string& c : cases) {
    testsupport::WriteFile(path, c);
    std::vector<std::size_t> lengths;
    const auto got = ByReader(path, lengths);
    ASSERT_EQ(got, ByGetline(path)) << c.substr(0, 40);
    std::size_t total = 0;
    for (std::size_t n : lengths) total += n + 1;
    // The lengths run to the line ends: with them every byte is counted once.
    EXPECT_EQ(total - (c.empty() || c.back() == '\n' ? 0 : 1), c.size()) << c.substr(0, 40);
  }
}

TEST(LineReader, MissingFileHasNoLines) {
  LineReader in(::testing::TempDir() + "no-such-dir/none.txt");
  const char* line;
  std::size_t n;
  EXPECT_FALSE(in.Next(line, n));
}

}  // namespace

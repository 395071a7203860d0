// A data line longer than the statistics program's read block (a megabyte): in blocks of one
// number, a line of over two megabytes between two short lines gives the block count and the
// statistics numpy gives for every number of the file.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "TestSupport.h"

namespace fs = std::filesystem;

TEST(TabuloLongLine, LineOfTwoMegabytesInBlocksOfOneNumber)
{
  const std::string py = testsupport::PythonCommand();
  if (py.empty()) {
    if (testsupport::ToolsRequired()) FAIL() << "python3 with numpy is not installed";
    GTEST_SKIP() << "python3 with numpy is not installed; cross-check skipped";
  }
  const std::string exe = std::string(SUITE_BINARY_DIR) + "/Tabulo";
  if (!fs::exists(exe)) GTEST_SKIP() << exe << " not built";

  // A case folder as the numpy check reads it: args, in/<data>, stdout (the program's report).
  const fs::path dir = fs::path(testsupport::ScratchDir()) / "tabulo-long-line";
  fs::create_directories(dir / "in");
  testsupport::WriteFile((dir / "args").string(), "-fdata.txt\n-n1\n");
  std::string data = "1.5 -2.25 3.0\n";
  std::uint32_t state = 12345;
  char word[32];
  while (data.size() < 2200000) {
    state = state * 1664525u + 1013904223u;
    // Values of -500 to 500 with one to six decimals: words of varied length.
    const int decimals = 1 + static_cast<int>(state >> 29) % 6;
    std::snprintf(word, sizeof word, "%.*f ", decimals, (state >> 8) / 16777216.0 * 1000 - 500);
    data += word;
  }
  data += "\n4.75 5.5\n";
  testsupport::WriteFile((dir / "in" / "data.txt").string(), data);

  const auto run = testsupport::RunCommand("cd '" + (dir / "in").string() + "' && TZ=UTC '" +
                                           exe + "' -fdata.txt -n1");
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(run.err, "");
  testsupport::WriteFile((dir / "stdout").string(), run.out);

  const std::string script = testsupport::TestData("PROGINC/tabulo_numpy_check.py");
  const auto check = testsupport::RunCommand(py + " '" + script + "' '" + dir.string() + "'");
  EXPECT_EQ(check.code, 0) << check.out << check.err;
}

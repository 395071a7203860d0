// Helpers shared by the unit tests: running a piece of code as a separate
// process (fatal errors end the process by design) and calling the external
// tools the numbers are cross-checked against.
#pragma once

#include <functional>
#include <string>

#include <gtest/gtest.h>

namespace testsupport {

struct ProcessResult {
  std::string out;   // standard output
  std::string err;   // standard error
  int code = -1;     // exit code, or -1 when the child died of a signal
};

// Runs `body` in a forked child with empty standard input; the child exits 0
// when `body` returns.  Standard output and error are captured separately.
ProcessResult RunInChild(const std::function<void()>& body);

// Runs `body` in a child (RunInChild) and holds it to a fatal end: exit code 1
// and exactly `out` on standard output and `err` on standard error.  Use as
//   EXPECT_TRUE(EndsFatally(body, out, err)) << what the case is;
// a failure names each part that differs, with the texts as written.
::testing::AssertionResult EndsFatally(const std::function<void()>& body, const std::string& out,
                                       const std::string& err);

// Runs a shell command with `input` on its standard input; returns its output.
ProcessResult RunCommand(const std::string& command, const std::string& input = "");

// True when `tool` is on PATH.  When it is missing the calling test should be
// skipped; with SUITE_REQUIRE_TOOLS=1 in the environment (as in CI) a missing
// tool fails the test instead.
bool ToolAvailable(const std::string& tool);

// Path of a file under tests/ (for fixtures).
std::string TestData(const std::string& relative);

// A fresh scratch folder for the calling test; removed at process exit.
std::string ScratchDir();

std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& content);

}  // namespace testsupport

// Skips (or, in CI, fails) the current test when an external tool is missing.
#define REQUIRE_TOOL(tool)                                                   \
  do {                                                                       \
    if (!::testsupport::ToolAvailable(tool)) {                               \
      if (::testsupport::ToolsRequired())                                    \
        FAIL() << "required tool '" << (tool) << "' is not installed";       \
      GTEST_SKIP() << "'" << (tool) << "' is not installed; cross-check skipped"; \
    }                                                                        \
  } while (0)

namespace testsupport {
bool ToolsRequired();
}

namespace testsupport {
// A Python interpreter that can import numpy ("" when there is none).
std::string PythonCommand();
}

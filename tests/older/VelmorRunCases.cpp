// Numbers of the full Velmor++ runs e2e/Velmor++/run_* (adjustment, parameter report,
// transformed points with their differences, the outlier test with the second adjustment,
// and the result file; the end-to-end runner compares the program's output with them):
// e2e/Velmor++/velmor_reference.py recomputes each expected report and result file with
// numpy and checks the transformed points with PROJ's helmert.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "TestSupport.h"

namespace fs = std::filesystem;
namespace {

std::string Sh(const std::string& s)
{
  std::string q = "'";
  for (char c : s) q += (c == '\'') ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

std::vector<fs::path> RunCases()
{
  std::vector<fs::path> cases;
  for (const auto& e : fs::directory_iterator(testsupport::TestData("e2e/Velmor++")))
    if (e.is_directory() && e.path().filename().string().rfind("run_", 0) == 0)
      cases.push_back(e.path());
  std::sort(cases.begin(), cases.end());
  return cases;
}

}  // namespace

// The expected reports against numpy (least squares, local differences on GRS80) and the
// transformed points against PROJ's helmert.
TEST(VelmorRuns, ExpectedNumbersAgainstNumpyAndCct)
{
  REQUIRE_TOOL("cct");
  const std::string python = testsupport::PythonCommand();
  if (python.empty()) GTEST_SKIP() << "no python with numpy; cross-check skipped";
  const std::string script = testsupport::TestData("e2e/Velmor++/velmor_reference.py");
  for (const fs::path& c : RunCases()) {
    SCOPED_TRACE(c.filename().string());
    const testsupport::ProcessResult r =
        testsupport::RunCommand(python + " " + Sh(script) + " --check " + Sh(c.string()));
    EXPECT_EQ(r.code, 0) << r.out << r.err;
  }
}

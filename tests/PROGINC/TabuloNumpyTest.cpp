// The statistics of the statistics program's end-to-end reports checked against numpy: for
// every report case, the expected report and (once the program is built) the program's own
// report on the same fixture, every number to its printed precision.
#include <filesystem>
#include <string>
#include <vector>

#include "TestSupport.h"

namespace fs = std::filesystem;

TEST(TabuloNumpy, ReportsAgreeWithNumpy)
{
  const std::string py = testsupport::PythonCommand();
  if (py.empty()) {
    if (testsupport::ToolsRequired()) FAIL() << "python3 with numpy is not installed";
    GTEST_SKIP() << "python3 with numpy is not installed; cross-check skipped";
  }
  const std::string script = testsupport::TestData("PROGINC/tabulo_numpy_check.py");
  const std::string exe = std::string(SUITE_BINARY_DIR) + "/Tabulo";
  const bool built = fs::exists(exe);
  if (!built) std::cout << "[  NOTE    ] " << exe << " not built: expected reports only\n";

  std::vector<fs::path> cases;
  for (const auto& entry : fs::directory_iterator(testsupport::TestData("e2e/Tabulo"))) {
    const fs::path dir = entry.path();
    // Report cases: a run that ends normally with a report on standard output.
    if (dir.filename().string().rfind("run_", 0) == 0 && fs::exists(dir / "stdout") &&
        !fs::exists(dir / "rc"))
      cases.push_back(dir);
  }
  ASSERT_GE(cases.size(), 4u) << "report cases not found";
  for (const fs::path& dir : cases) {
    std::string cmd = py + " '" + script + "' '" + dir.string() + "'";
    if (built) cmd += " '" + exe + "'";
    const auto r = testsupport::RunCommand(cmd);
    EXPECT_EQ(r.code, 0) << dir.filename() << "\n" << r.out << r.err;
  }
}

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

// Verbose mode comes from the arguments only: a program name whose second character is 'v'
// (here the program is started through a link named "xv") leaves it off.
TEST(TabuloEntry, ProgramNameDoesNotSwitchVerboseOn)
{
  const std::string exe = std::string(SUITE_BINARY_DIR) + "/Tabulo";
  if (!fs::exists(exe)) GTEST_SKIP() << exe << " not built";
  const fs::path dir = fs::path(testsupport::ScratchDir()) / "tabulo-argv0";
  fs::create_directories(dir);
  fs::remove(dir / "xv");
  fs::create_symlink(exe, dir / "xv");
  const auto r = testsupport::RunCommand("cd '" + dir.string() + "' && PATH=.:\"$PATH\" xv -n3");
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err,
            "\n**** Tabulo: Error -> NO DATA IN FILE ****\n     Exiting Tabulo ... \n\n");
}

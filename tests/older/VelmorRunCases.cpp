// Full Velmor++ runs: adjustment, parameter report, transformed points with their
// differences, the outlier test with the second adjustment, and the result file.  Each case
// is a folder e2e/Velmor++/run_* (input in in/input.txt, arguments in `argv`, expected report
// in `stdout`, expected result files in out/); the untagged date row of the title block is
// masked here.  The expected files were written by e2e/Velmor++/velmor_reference.py, which
// recomputes them with numpy at test time and checks the transformed points with PROJ's cct.
#include <algorithm>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "TestSupport.h"

namespace fs = std::filesystem;
using testsupport::ReadFile;

namespace {

std::string MaskDateRow(const std::string& text)
{
  static const std::regex row("(^|\n)( {70})\\d{4}-\\d\\d-\\d\\d  \\d\\d:\\d\\d:\\d\\d\n");
  return std::regex_replace(text, row, "$1$2YYYY-MM-DD  hh:mm:ss\n");
}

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

TEST(VelmorRuns, ReportAndResultFile)
{
  const std::string exe = std::string(SUITE_BINARY_DIR) + "/Velmor++";
  if (!fs::exists(exe)) GTEST_SKIP() << "Velmor++ is not built";
  const std::vector<fs::path> cases = RunCases();
  ASSERT_FALSE(cases.empty());
  for (const fs::path& c : cases) {
    SCOPED_TRACE(c.filename().string());
    const fs::path run = fs::path(testsupport::ScratchDir()) / c.filename();
    fs::create_directories(run);
    fs::copy(c / "in", run, fs::copy_options::recursive);
    std::string command = "cd " + Sh(run.string()) + " && TZ=UTC LC_ALL=C " + Sh(exe);
    std::istringstream argv(ReadFile((c / "argv").string()));
    for (std::string a; std::getline(argv, a);) command += " " + Sh(a);
    const testsupport::ProcessResult r = testsupport::RunCommand(command);
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(MaskDateRow(r.out), ReadFile((c / "stdout").string()));
    for (const auto& f : fs::directory_iterator(c / "out")) {
      const fs::path produced = run / f.path().filename();
      ASSERT_TRUE(fs::exists(produced)) << produced;
      EXPECT_EQ(ReadFile(produced.string()), ReadFile(f.path().string())) << f.path();
    }
  }
}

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

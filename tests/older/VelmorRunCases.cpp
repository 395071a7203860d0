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

// A generated network of 1,000 stations with velocities and local differences, through the
// program's pairing by look-up and its per-pair products: its report and result file agree
// with numpy word for word and, number by number, to one unit of the last printed digit (with
// this many values double precision rounds a few to the other side), and its transformed
// points with PROJ's helmert.
TEST(VelmorRuns, GeneratedThousandStationNetworkAgainstNumpyAndCct)
{
  REQUIRE_TOOL("cct");
  const std::string python = testsupport::PythonCommand();
  if (python.empty()) GTEST_SKIP() << "no python with numpy; cross-check skipped";
  const fs::path dir = testsupport::ScratchDir();
  fs::create_directories(dir / "in");
  fs::create_directories(dir / "out");
  const std::string gen = testsupport::TestData("../bench/gen_velmor.py");
  testsupport::ProcessResult r = testsupport::RunCommand(
      python + " " + Sh(gen) + " 1000 " + Sh((dir / "in" / "input.txt").string()) +
      " --ellipsoid --itermax 1 --seed 7");
  ASSERT_EQ(r.code, 0) << r.err;
  const std::string exe = std::string(SUITE_BINARY_DIR) + "/Velmor++";
  r = testsupport::RunCommand("cd " + Sh((dir / "in").string()) + " && TZ=UTC " + Sh(exe) +
                              " input.txt");
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.err, "");
  // The date row of the title block (the ninth line: 70 blanks and the local date and time),
  // as the end-to-end cases mask it.
  std::string report = r.out;
  std::size_t row = 0;
  for (int line = 0; line < 8 && row != std::string::npos; ++line) row = report.find('\n', row) + 1;
  ASSERT_EQ(report.compare(row, 70, std::string(70, ' ')), 0);
  report.replace(row + 70, 20, "YYYY-MM-DD  hh:mm:ss");
  testsupport::WriteFile((dir / "stdout").string(), report);
  fs::rename(dir / "in" / "trans.txt", dir / "out" / "trans.txt");
  const std::string script = testsupport::TestData("e2e/Velmor++/velmor_reference.py");
  r = testsupport::RunCommand(python + " " + Sh(script) + " --close " + Sh(dir.string()));
  EXPECT_EQ(r.code, 0) << r.out << r.err;
}

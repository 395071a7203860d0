// Velmor++ runs on small input files: the entry's phases and exit codes, the keyword reader's
// warnings and faults, and the echo of the input.  Each case is a folder under
// e2e/Velmor++/in_* in the end-to-end layout, with the arguments in `argv` (one per line):
// the date row of the title block carries no "DATE:" label, so these cases run here, where
// that row is masked as "YYYY-MM-DD  hh:mm:ss".  A case with `stdout_head` checks that the
// report begins with that text (the echo), leaving the later sections to their own cases.
#include <algorithm>
#include <filesystem>
#include <iomanip>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "TestSupport.h"

namespace fs = std::filesystem;
using testsupport::ReadFile;

namespace {

std::string MaskTitleDate(const std::string& text)
{
  static const std::regex row("(^|\n)( {70})\\d{4}-\\d\\d-\\d\\d  \\d\\d:\\d\\d:\\d\\d\n");
  return std::regex_replace(text, row, "$1$2YYYY-MM-DD  hh:mm:ss\n");
}

std::string Quoted(const std::string& s)
{
  std::string q = "'";
  for (char c : s) q += (c == '\'') ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

std::string Optional(const fs::path& p) { return fs::exists(p) ? ReadFile(p.string()) : std::string(); }

std::vector<fs::path> Cases()
{
  std::vector<fs::path> cases;
  for (const auto& e : fs::directory_iterator(testsupport::TestData("e2e/Velmor++")))
    if (e.is_directory() && e.path().filename().string().rfind("in_", 0) == 0 &&
        fs::exists(e.path() / "argv"))
      cases.push_back(e.path());
  std::sort(cases.begin(), cases.end());
  return cases;
}

}  // namespace

TEST(VelmorInput, Cases)
{
  const std::string exe = std::string(SUITE_BINARY_DIR) + "/Velmor++";
  if (!fs::exists(exe)) GTEST_SKIP() << "Velmor++ is not built";
  const std::vector<fs::path> cases = Cases();
  ASSERT_FALSE(cases.empty());
  for (const fs::path& c : cases) {
    SCOPED_TRACE(c.filename().string());
    const fs::path run = fs::path(testsupport::ScratchDir()) / c.filename();
    fs::create_directories(run);
    if (fs::exists(c / "in")) fs::copy(c / "in", run, fs::copy_options::recursive);
    std::string command = "cd " + Quoted(run.string()) + " && TZ=UTC LC_ALL=C " + Quoted(exe);
    std::istringstream argv(ReadFile((c / "argv").string()));
    for (std::string a; std::getline(argv, a);) command += " " + Quoted(a);
    const testsupport::ProcessResult r = testsupport::RunCommand(command, Optional(c / "stdin"));
    const std::string out = MaskTitleDate(r.out);
    if (fs::exists(c / "stdout_head")) {
      const std::string head = ReadFile((c / "stdout_head").string());
      EXPECT_EQ(out.substr(0, head.size()), head);
    } else {
      EXPECT_EQ(out, Optional(c / "stdout"));
    }
    EXPECT_EQ(MaskTitleDate(r.err), Optional(c / "stderr"));
    const std::string rc = Optional(c / "rc");
    EXPECT_EQ(r.code, rc.empty() ? 0 : std::stoi(rc));
  }
}

// The parameter tokens of one selection line, seen in the echo's table of estimated parameters.
TEST(VelmorInput, ParameterTokens)
{
  const std::string exe = std::string(SUITE_BINARY_DIR) + "/Velmor++";
  if (!fs::exists(exe)) GTEST_SKIP() << "Velmor++ is not built";
  struct Case {
    const char* lines;
    const char* translation;
    const char* rotation;
    const char* scale;
    int estimated;
  };
  const Case cases[] = {
      {"*TRANSPARCRD 0-PAR", "            ", "            ", "  ", 0},
      {"*TRANSPARCRD 3-PAR", "  TX  TY  TZ", "            ", "  ", 3},
      {"*TRANSPARCRD 4-PAR", "  TX  TY  TZ", "            ", "DM", 4},
      {"*TRANSPARCRD 6-PAR", "  TX  TY  TZ", "  RX  RY  RZ", "  ", 6},
      {"*TRANSPARCRD TY RZ DM", "      TY    ", "          RZ", "DM", 3},
      {"*TRANSPARCRD TRANS\n*TRANSPARCRD ROT", "            ", "  RX  RY  RZ", "  ", 3},
      // the rate selection of a run without velocities is cleared
      {"*TRANSPARCRD 7-PAR\n*TRANSPARVEL 7-PAR\n*TRANSVEL 2", "  TX  TY  TZ", "  RX  RY  RZ", "DM", 7},
      // lower-case keywords are no keywords
      {"*transparcrd 0-PAR", "  TX  TY  TZ", "  RX  RY  RZ", "DM", 7},
  };
  const std::string dir = testsupport::ScratchDir();
  const std::string points =
      "A P1 4000000.0 1000000.0 4800000.0 1 1 1\nB P1 4000000.0 1000000.0 4800000.0 1 1 1\n"
      "A P2 4100000.0 1000000.0 4700000.0 1 1 1\nB P2 4100000.0 1000000.0 4700000.0 1 1 1\n"
      "A P3 4000000.0 1100000.0 4700000.0 1 1 1\nB P3 4000000.0 1100000.0 4700000.0 1 1 1\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines);
    testsupport::WriteFile(dir + "/tokens.txt", std::string(c.lines) + "\n" + points);
    const testsupport::ProcessResult r =
        testsupport::RunCommand("cd " + Quoted(dir) + " && " + Quoted(exe) + " tokens.txt");
    std::ostringstream rows;
    rows << " Translation         " << c.translation << "\n Rotation            " << c.rotation
         << "\n Scale                         " << c.scale << "\n"
         << " --------------------------------\n"
         << " Number of parameters in estimation: " << std::setw(10) << c.estimated << "\n"
         << " Number of discarded parameters    : " << std::setw(10) << 7 - c.estimated << "\n";
    EXPECT_NE(r.out.find(rows.str()), std::string::npos) << r.out.substr(0, 4000);
  }
}

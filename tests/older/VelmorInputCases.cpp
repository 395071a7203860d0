// Velmor++ input echo and the parameter tokens.  The entry's exit codes, the keyword warnings
// and the faults of the point pass are ordinary end-to-end cases (e2e/Velmor++/in_*).  The two
// echo cases (e2e/Velmor++/in_echo_*, arguments in `argv`, one per line) check only that the
// report begins with `stdout_head`: the sections after the echo are the adjustment's, which
// the full runs (run_*) check against numpy.
#include <algorithm>
#include <filesystem>
#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

#include "TestSupport.h"

namespace fs = std::filesystem;
using testsupport::ReadFile;

namespace {

// The bare date row of the title, as the end-to-end runner masks it.
std::string MaskTitleDate(const std::string& text)
{
  // A row of 70 blanks and "dddd-dd-dd  dd:dd:dd".
  const std::string shape = "dddd-dd-dd  dd:dd:dd";
  std::string out;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    bool date = line.size() == 70 + shape.size() && line.compare(0, 70, std::string(70, ' ')) == 0;
    for (size_t k = 0; date && k < shape.size(); ++k) {
      const char ch = line[70 + k];
      date = shape[k] == 'd' ? (ch >= '0' && ch <= '9') : ch == shape[k];
    }
    if (date) line = std::string(70, ' ') + "YYYY-MM-DD  hh:mm:ss";
    out += line;
    if (end == std::string::npos) break;
    out += '\n';
    start = end + 1;
  }
  return out;
}

std::string Quoted(const std::string& s)
{
  std::string q = "'";
  for (char c : s) q += (c == '\'') ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

std::string Optional(const fs::path& p) { return fs::exists(p) ? ReadFile(p.string()) : std::string(); }

std::string Exe() { return std::string(SUITE_BINARY_DIR) + "/Velmor++"; }

}  // namespace

TEST(VelmorInput, EchoHeads)
{
  if (!fs::exists(Exe())) GTEST_SKIP() << "Velmor++ is not built";
  std::vector<fs::path> cases;
  for (const auto& e : fs::directory_iterator(testsupport::TestData("e2e/Velmor++")))
    if (e.is_directory() && fs::exists(e.path() / "stdout_head")) cases.push_back(e.path());
  std::sort(cases.begin(), cases.end());
  ASSERT_EQ(cases.size(), 2u);
  for (const fs::path& c : cases) {
    SCOPED_TRACE(c.filename().string());
    const fs::path run = fs::path(testsupport::ScratchDir()) / c.filename();
    fs::create_directories(run);
    fs::copy(c / "in", run, fs::copy_options::recursive);
    std::string command = "cd " + Quoted(run.string()) + " && TZ=UTC LC_ALL=C " + Quoted(Exe());
    std::istringstream argv(ReadFile((c / "argv").string()));
    for (std::string a; std::getline(argv, a);) command += " " + Quoted(a);
    const testsupport::ProcessResult r = testsupport::RunCommand(command, Optional(c / "stdin"));
    const std::string head = ReadFile((c / "stdout_head").string());
    EXPECT_EQ(MaskTitleDate(r.out).substr(0, head.size()), head);
    EXPECT_EQ(MaskTitleDate(r.err), Optional(c / "stderr"));
    EXPECT_EQ(r.code, 0);
  }
}

// The parameter tokens of the selection lines, seen in the echo's table of estimated
// parameters, without and with velocities.
TEST(VelmorInput, ParameterTokens)
{
  if (!fs::exists(Exe())) GTEST_SKIP() << "Velmor++ is not built";
  struct Part {
    const char* translation;
    const char* rotation;
    const char* scale;
  };
  struct Case {
    bool vel;
    const char* lines;
    Part crd;
    Part rate;  // with velocities only
    int estimated;
  };
  const Part all{"  TX  TY  TZ", "  RX  RY  RZ", "DM"};
  const Part allRates{" TX TY TZ", " RX RY RZ", "DM"};
  const Part noRates{"         ", "         ", "  "};
  const Case cases[] = {
      {false, "*TRANSPARCRD 0-PAR", {"            ", "            ", "  "}, {}, 0},
      {false, "*TRANSPARCRD 3-PAR", {"  TX  TY  TZ", "            ", "  "}, {}, 3},
      {false, "*TRANSPARCRD 4-PAR", {"  TX  TY  TZ", "            ", "DM"}, {}, 4},
      {false, "*TRANSPARCRD 6-PAR", {"  TX  TY  TZ", "  RX  RY  RZ", "  "}, {}, 6},
      {false, "*TRANSPARCRD TY RZ DM", {"      TY    ", "          RZ", "DM"}, {}, 3},
      {false, "*TRANSPARCRD TX TY TZ", {"  TX  TY  TZ", "            ", "  "}, {}, 3},
      {false, "*TRANSPARCRD ROT SCALE", {"            ", "  RX  RY  RZ", "DM"}, {}, 4},
      // each line clears the flags of its kind first
      {false, "*TRANSPARCRD TRANS\n*TRANSPARCRD ROT", {"            ", "  RX  RY  RZ", "  "}, {}, 3},
      {false, "*TRANSPARCRD 7-PAR\n*TRANSPARCRD DM", {"            ", "            ", "DM"}, {}, 1},
      // the rate selection of a run without velocities is cleared
      {false, "*TRANSPARCRD 7-PAR\n*TRANSPARVEL 7-PAR\n*TRANSVEL 2", all, {}, 7},
      // lower-case keywords are no keywords
      {false, "*transparcrd 0-PAR", all, {}, 7},
      {true, "*TRANSVEL 1", all, allRates, 14},
      {true, "*TRANSVEL 1\n*TRANSPARVEL 0-PAR", all, noRates, 7},
      {true, "*TRANSVEL 1\n*TRANSPARVEL DTX DRZ DDM", all, {" TX      ", "       RZ", "DM"}, 10},
      {true, "*TRANSVEL 1\n*TRANSPARVEL 6-PAR", all, {" TX TY TZ", " RX RY RZ", "  "}, 13},
      {true, "*TRANSVEL 1\n*TRANSPARVEL ROT SCALE", all, {"         ", " RX RY RZ", "DM"}, 11},
      {true, "*TRANSVEL 1\n*TRANSPARVEL TRANS", all, {" TX TY TZ", "         ", "  "}, 10},
      // the position tokens select no rate, nor do "4-PAR" and "3-PAR" on a rate line
      {true, "*TRANSVEL 1\n*TRANSPARVEL TX RX DM", all, noRates, 7},
      {true, "*TRANSVEL 1\n*TRANSPARVEL 4-PAR 3-PAR", all, noRates, 7},
      // the two kinds are independent
      {true, "*TRANSVEL 1\n*TRANSPARCRD 0-PAR\n*TRANSPARVEL 7-PAR", {"            ", "            ", "  "},
       allRates, 7},
  };
  const std::string dir = testsupport::ScratchDir();
  const char* const xyz[] = {"4000000.0 1000000.0 4800000.0", "4100000.0 1000000.0 4700000.0",
                             "4000000.0 1100000.0 4700000.0"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines);
    std::string points;
    for (int k = 0; k < 3; ++k)
      for (const char* sys : {"A", "B"})
        points += std::string(sys) + " P" + std::to_string(k + 1) + " " + xyz[k] + " 1 1 1" +
                  (c.vel ? " -0.01 0.02 0.01 0.1 0.1 0.1 2015.0" : "") + "\n";
    testsupport::WriteFile(dir + "/tokens.txt", std::string(c.lines) + "\n" + points);
    const testsupport::ProcessResult r =
        testsupport::RunCommand("cd " + Quoted(dir) + " && " + Quoted(Exe()) + " tokens.txt");
    std::ostringstream rows;
    rows << " Translation         " << c.crd.translation;
    if (c.vel) rows << "     " << c.rate.translation;
    rows << "\n Rotation            " << c.crd.rotation;
    if (c.vel) rows << "     " << c.rate.rotation;
    rows << "\n Scale                         " << c.crd.scale;
    if (c.vel) rows << "            " << c.rate.scale;
    rows << "\n --------------------------------" << (c.vel ? "--------------" : "") << "\n"
         << " Number of parameters in estimation: " << std::setw(10) << c.estimated << "\n"
         << " Number of discarded parameters    : " << std::setw(10) << (c.vel ? 14 : 7) - c.estimated
         << "\n";
    EXPECT_NE(r.out.find(rows.str()), std::string::npos) << r.out.substr(0, 4000);
  }
}

// The pairing mode of the "IDENT_POINT" lines, seen in the echo's table of identical points and
// in the warnings.
TEST(VelmorInput, PairingModes)
{
  if (!fs::exists(Exe())) GTEST_SKIP() << "Velmor++ is not built";
  const std::string warning =
      "\n#### Velmor++: Warning -> PROBLEMS WITH DECODING IDENTICAL POINT DETERMINATION ####\n"
      "     Continuing Velmor++ ... \n\n";
  struct Case {
    const char* lines;
    const char* paired;  // names of the A points paired, in file order
    int warnings;
  };
  const Case cases[] = {
      // neither word and no second word: two warnings, the pairing stays by name
      {"*IDENT_POINT", "1234", 2},
      // neither word (keywords and their values are case-sensitive): one warning
      {"*IDENT_POINT manual", "1234", 1},
      {"*IDENT_POINT MANUAL\n*IPt P1\n*IPt P2\n*IPt P4", "124", 0},
      // a list restricts the pairing even when a later line asks for names
      {"*IDENT_POINT MANUAL\n*IDENT_POINT NAME\n*IPt P1\n*IPt P2\n*IPt P4", "124", 0},
      // "NAME" is looked for first
      {"*IDENT_POINT NAME MANUAL\n*IPt P1", "1234", 0},
      // a list without the mode line pairs by name
      {"*IPt P1", "1234", 0},
  };
  const std::string dir = testsupport::ScratchDir();
  const char* const xyz[] = {"4000000.0 1000000.0 4800000.0", "4100000.0 1000000.0 4700000.0",
                             "4000000.0 1100000.0 4700000.0", "4050000.0 1050000.0 4750000.0"};
  std::string points;
  for (int k = 0; k < 4; ++k)
    for (const char* sys : {"A", "B"})
      points += std::string(sys) + " P" + std::to_string(k + 1) + " " + xyz[k] + " 1 1 1\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines);
    testsupport::WriteFile(dir + "/pairs.txt", std::string(c.lines) + "\n" + points);
    const testsupport::ProcessResult r =
        testsupport::RunCommand("cd " + Quoted(dir) + " && " + Quoted(Exe()) + " pairs.txt");
    const std::string paired = c.paired;
    std::ostringstream table;
    table << " Number of identical points: " << std::setw(10) << paired.size() << "\n\n"
          << "     PT       ixA       ixB\n"
          << " ---------------------------\n";
    for (char k : paired) table << "     P" << k << std::setw(10) << k - '0' << std::setw(10) << k - '0' << "\n";
    table << " ---------------------------\n\n";
    EXPECT_NE(r.out.find(table.str()), std::string::npos) << r.out.substr(0, 4000);
    std::string warnings;
    for (int k = 0; k < c.warnings; ++k) warnings += warning;
    EXPECT_EQ(r.err, warnings);
  }
}

// Number forms of a point line as "%lf" reads them: what it takes reads, a number that is not
// finite (also one beyond the range of double) does not, and neither does a word that is not a
// number. The X coordinate of one station of the seven-station run carries each form; 1e-5000
// reads as 0.
TEST(VelmorInput, NumberFormsOfPointLines)
{
  if (!fs::exists(Exe())) GTEST_SKIP() << "Velmor++ is not built";
  const std::string input = ReadFile(testsupport::TestData("e2e/Velmor++/run_7par_plain/in/input.txt"));
  const std::string x = "A KRAN 4281483.6177 ";
  ASSERT_NE(input.find(x), std::string::npos);
  const struct {
    const char* text;
    bool reads;
  } forms[] = {{"+4281483.6177", true},  {"4.2814836177E6", true}, {"4281483.6177e", true},
               {"4281483.6177e+", true}, {"0x1.05504p22", true},  {"1e-5000", true},
               {"4281483.6177ex", false}, {"4281483,6177", false}, {".e1", false},
               {"inf", false},           {"-INFINITY", false},     {"nan", false},
               {"1e5000", false},        {"-1e400", false}};
  const fs::path dir = testsupport::ScratchDir();
  for (const auto& f : forms) {
    SCOPED_TRACE(f.text);
    std::string text = input;
    text.replace(text.find(x), x.size(), std::string("A KRAN ") + f.text + " ");
    testsupport::WriteFile((dir / "input.txt").string(), text);
    const testsupport::ProcessResult r =
        testsupport::RunCommand("cd " + Quoted(dir.string()) + " && " + Quoted(Exe()) + " input.txt");
    const bool readError =
        r.err.find("ERROR READING POINT IN A COORDINATE SYSTEM (CAN NOT READ ALL PARAMETERS)") !=
        std::string::npos;
    EXPECT_EQ(readError, !f.reads) << r.err;
    EXPECT_EQ(r.code, f.reads ? 0 : 1);
  }
}

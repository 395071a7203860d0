// Velmor++ and Tabulo read their input file twice.  Velmor++ sizes its point members by the
// counts of the keyword pass: a point pass that finds other lines than the keyword pass acted
// on (the file changed in between) ends the run before a value is used, instead of leaving
// points unset or reading past the members.  (Tabulo's second reading: TabuloSecondPass.cpp;
// pipes and named pipes, which cannot be read twice: the end-to-end cases bad_input_pipe and
// bad_input_fifo of both programs.)
#include <filesystem>
#include <regex>
#include <string>

#include "TestSupport.h"
#include "VelmorPP.h"

namespace {

std::string Frame(const std::string& text)
{
  return "\n**** Velmor++: Error -> " + text + " ****\n     Exiting Velmor++ ... \n\n";
}

// The members the point pass fills, sized as ReadFile sizes them between the passes (no
// velocities).
void SizeMembers(VelmorPP& s)
{
  s.PTA.Resize(s.nA, 1);
  s.PTB.Resize(s.nB, 1);
  s.PosA.Resize(s.nA, 1);
  s.SPosA.Resize(s.nA, 1);
  s.PosB.Resize(s.nB, 1);
  s.SPosB.Resize(s.nB, 1);
  s.PTId.Resize(s.nPTId, 1);
}

std::string Quoted(const std::string& s)
{
  std::string q = "'";
  for (char c : s) q += (c == '\'') ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

const std::string kKeywords = "*IDENT_POINT MANUAL\n*IPt P1\n*IPt P2\n";
const std::string kA = "A P1 4000000.0 1000000.0 4800000.0 1 1 1\n"
                       "A P2 4100000.0 1000000.0 4700000.0 1 1 1\n"
                       "A P3 4000000.0 1100000.0 4700000.0 1 1 1\n";
const std::string kB = "B P1 4000000.1 1000000.0 4800000.0 1 1 1\n"
                       "B P2 4100000.1 1000000.0 4700000.0 1 1 1\n"
                       "B P3 4000000.1 1100000.0 4700000.0 1 1 1\n";

std::string Replaced(std::string text, const std::string& from, const std::string& to)
{
  text.replace(text.find(from), from.size(), to);
  return text;
}

}  // namespace

TEST(VelmorSecondReading, EndsOnLinesTheFirstDidNotSee)
{
  const std::string changed = Frame("INPUT DATA FILE CHANGED BETWEEN THE TWO READINGS!");
  const std::string first = kKeywords + "# points\n" + kA + kB;
  struct Case {
    const char* what;
    std::string second;
    bool same;  // the point pass reads what the keyword pass counted
  };
  const Case cases[] = {
      {"the same file", first, true},
      // Comments and other lines that neither pass reads do not count.
      {"a comment and an empty line more", "# rewritten\n\n" + first + "x\n", true},
      {"a point more", first + "A P4 4050000.0 1050000.0 4750000.0 1 1 1\n", false},
      {"a point fewer", kKeywords + kA + kB.substr(0, kB.rfind("B P3")), false},
      {"a point fewer behind an end mark", Replaced(first, "B P3", "*K\nB P3"), false},
      {"a changed name", Replaced(first, "B P2", "B Q2"), false},
      {"a changed coordinate", Replaced(first, "4000000.1 1100000.0", "4000000.2 1100000.0"), false},
      {"an identical-point line more", Replaced(first, "*IPt P2\n", "*IPt P2\n*IPt P3\n"), false},
      {"an identical-point line fewer", Replaced(first, "*IPt P2\n", ""), false},
      {"a changed keyword", Replaced(first, "MANUAL", "NAME"), false},
  };
  const std::string path = testsupport::ScratchDir() + "/input.txt";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testsupport::WriteFile(path, first);
    const auto run = testsupport::RunInChild([&] {
      VelmorPP spp;
      spp.InputFile = path;
      CheckData(spp);
      SizeMembers(spp);
      testsupport::WriteFile(path, c.second);
      ReadData(spp);
      // What the point pass stored.
      for (std::int32_t i = 0; i < spp.nA; ++i) std::cout << spp.PTA(i) << ' ';
      for (std::int32_t i = 0; i < spp.nB; ++i) std::cout << spp.PTB(i) << ' ';
      for (std::int32_t i = 0; i < spp.nPTId; ++i) std::cout << spp.PTId(i) << ' ';
      std::cout << spp.PosB(2).GetX() << std::endl;
    });
    EXPECT_EQ(run.code, c.same ? 0 : 1);
    EXPECT_EQ(run.out, c.same ? "P1 P2 P3 P1 P2 P3 P1 P2 4e+06\n" : "");
    EXPECT_EQ(run.err, c.same ? "" : changed);
  }
}

// A regular file behind /dev/stdin is read twice like a file named: both programs open the
// path again for each reading and get the file from its start.
TEST(InputReadTwice, RegularFileBehindStandardInput)
{
  const std::string bin = SUITE_BINARY_DIR;
  if (!std::filesystem::exists(bin + "/Velmor++") || !std::filesystem::exists(bin + "/Tabulo"))
    GTEST_SKIP() << "the programs are not built";
  const std::string dir = testsupport::ScratchDir();
  // Names of the length of "/dev/stdin", so that the report's columns stay where they are.
  testsupport::WriteFile(dir + "/points.inp", kA + kB);
  testsupport::WriteFile(dir + "/blocks.txt", "1 2\n3 4\n5 9\n");
  const std::regex date("[0-9]{4}-[0-9]{2}-[0-9]{2}  [0-9]{2}:[0-9]{2}:[0-9]{2}");
  struct Case {
    const char* program;
    const char* named;
    const char* fromStdin;
    const char* file;
  };
  const Case cases[] = {
      {"Velmor++", "points.inp", "/dev/stdin < points.inp", "points.inp"},
      {"Tabulo", "-fblocks.txt", "-f/dev/stdin < blocks.txt", "blocks.txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.program);
    const std::string run = "cd " + Quoted(dir) + " && " + Quoted(bin + "/" + c.program) + " ";
    const auto named = testsupport::RunCommand(run + c.named);
    const auto piped = testsupport::RunCommand(run + c.fromStdin);
    ASSERT_EQ(named.code, 0) << named.err;
    EXPECT_EQ(piped.code, 0);
    EXPECT_EQ(piped.err, "");
    const std::string expected =
        std::regex_replace(Replaced(named.out, c.file, "/dev/stdin"), date, "DATE");
    EXPECT_EQ(std::regex_replace(piped.out, date, "DATE"), expected);
  }
}

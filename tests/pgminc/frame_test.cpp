// Reports, separator lines, titles, trace lines and the run stopwatch.
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>

#include "TestSupport.h"
#include "functions/CppCas.h"
#include "functions/FixedText.h"
#include "pgminc/ProgramError.h"
#include "pgminc/ProgramOutput.h"
#include "pgminc/ProgramUtil.h"
#include "pgminc/VarCout.h"

using testsupport::RunInChild;
using testsupport::ScratchDir;

namespace {

// Captures what a piece of code writes to standard output.
template <class F>
std::string CaptureCout(F body) {
  std::ostringstream sink;
  // rdbuf exchanges just the buffer. The old one has to go back before sink is destroyed, or
  // std::cout would keep pointing at a dead object. Format flags and precision belong to the
  // stream and outlast the capture.
  std::streambuf* old = std::cout.rdbuf(sink.rdbuf());
  body();
  std::cout.rdbuf(old);
  return sink.str();
}

// The round brackets pick the count-and-character constructor; braces would build a two-character
// string. A negative n would turn into a huge size_t, so callers pass zero or more.
std::string Repeat(char c, int n) { return std::string(static_cast<size_t>(n), c); }

}  // namespace

TEST(Reports, ErrorFrameOnStandardErrorEndsWithExitCode1) {
  auto r = RunInChild([] {
    // This text has neither a newline nor a flush, so finding it in r.out shows that it is not
    // lost when ProgramError ends the process.
    std::cout << "report so far";
    ProgramError("Kartex", "Input file not set!", false);
  });
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.out, "report so far");
  EXPECT_EQ(r.err, "\n**** Kartex: Error -> Input file not set! ****\n     Exiting Kartex ... \n\n");
}

TEST(Reports, ErrorCoutAndWarningsUseTheirStreams) {
  auto e = RunInChild([] { ProgramErrorCout("Function:   x::y()", "bad", false); });
  EXPECT_EQ(e.code, 1);
  EXPECT_EQ(e.err, "");
  EXPECT_EQ(e.out, "\n**** Function:   x::y(): Error -> bad ****\n     Exiting Function:   x::y() ... \n\n");

  auto w = RunInChild([] {
    ProgramWarning("Kartex", "Input file is empty!");
    ProgramWarningCout("Kartex", "on stdout");
    // "next" right behind the frame shows that a warning returns to its caller and closes with an
    // empty line.
    std::cerr << "next";
  });
  EXPECT_EQ(w.code, 0);
  EXPECT_EQ(w.err, "\n#### Kartex: Warning -> Input file is empty! ####\n     Continuing Kartex ... \n\nnext");
  EXPECT_EQ(w.out, "\n#### Kartex: Warning -> on stdout ####\n     Continuing Kartex ... \n\n");
}

TEST(Reports, WaitingErrorReturnsAtEndOfInput) {
  // Standard input of the child is empty: the key press returns at once.
  auto r = RunInChild([] { ProgramError("Kartex", "x", true); });
  EXPECT_EQ(r.code, 1);
}

#if !defined(__SANITIZE_ADDRESS__)
TEST(Reports, ExhaustedMemoryEndsInTheErrorFrame) {
  auto r = RunInChild([] {
    ProgramErrorOnMemoryExhaustion("Kartex");
    // volatile keeps the compiler from judging the size while compiling. 2^62 bytes is still below
    // the largest array size on a 64-bit platform, so the request reaches the allocator and fails
    // there.
    volatile size_t huge = size_t(1) << 62;
    char* p = new char[huge];
    // Using the pointer keeps the allocation from being optimised away. The empty r.out below
    // shows that this line is not reached.
    std::cout << static_cast<void*>(p);
  });
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "\n**** Kartex: Error -> NOT ENOUGH MEMORY TO CONTINUE! ****\n     Exiting Kartex ... \n\n");
}
#endif

// Lines composed in memory and not yet handed on (the last of them only in
// part) reach their streams before any frame that interrupts them, in the
// order they would have had written field by field: standard error joins
// standard output here, so the one text shows the order of both.
TEST(Reports, FramesFollowTheLinesComposedBeforeThem) {
  const std::string rows = "title\n     1    GSR1\n     2    GR";
  const std::string result = ScratchDir() + "/composed_result.txt";
  struct Case {
    const char* what;
    std::function<void()> report;
    int code;
    std::string text;  // after the rows
  };
  const Case cases[] = {
      {"error", [] { ProgramError("Kartex", "Input YEAR not valid!", false); }, 1,
       "\n**** Kartex: Error -> Input YEAR not valid! ****\n     Exiting Kartex ... \n\n"},
      {"error on standard output", [] { ProgramErrorCout("Kartex", "x", false); }, 1,
       "\n**** Kartex: Error -> x ****\n     Exiting Kartex ... \n\n"},
      {"warning, then the next field", [] {
         ProgramWarning("Kartex", "w");
         std::cout << "AZ";
       }, 0, "\n#### Kartex: Warning -> w ####\n     Continuing Kartex ... \n\nAZ"},
#if !defined(__SANITIZE_ADDRESS__)
      {"memory exhausted", [] {
         ProgramErrorOnMemoryExhaustion("Kartex");
         volatile size_t huge = size_t(1) << 62;
         std::cout << static_cast<void*>(new char[huge]);
       }, 1, "\n**** Kartex: Error -> NOT ENOUGH MEMORY TO CONTINUE! ****\n     Exiting Kartex ... \n\n"},
#endif
  };
  for (const Case& c : cases) {
    auto r = RunInChild([&] {
      dup2(STDOUT_FILENO, STDERR_FILENO);
      std::cout << "title\n";
      std::ofstream file(result);
      FieldLine out(std::cout), res(file);
      for (int i = 1; i <= 2; ++i) {
        out.Int(i, 6);
        res.Int(i, 6);
        out.Text(i == 1 ? "GSR1" : "GR", i == 1 ? 8 : 6);
        if (i == 1) out.End();
      }
      res.End();
      c.report();
    });
    EXPECT_EQ(r.code, c.code) << c.what;
    EXPECT_EQ(r.out, rows + c.text) << c.what;
    std::ifstream written(result);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(written), {}), "     1     2\n") << c.what;
  }
}

TEST(SeparatorLines, CountsAndBlanks) {
  // A count of 0 still writes the blanks but no newline, so the first case gives three blanks and
  // nothing else. Negative counts act like 0: -4 characters give no text, and -1 blanks give no
  // indentation.
  struct Case { char chr; int n; int nblank; std::string want; } cases[] = {
      {'-', 0, 3, "   "},
      {'-', 5, 0, "-----\n"},
      {'=', -4, 0, ""},
      {'*', 3, 2, "  ***\n"},
      {'#', 1, -1, "#\n"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CaptureCout([&] { PrintChar(c.chr, c.n, c.nblank); }), c.want) << c.n << " " << c.nblank;
  }
  EXPECT_EQ(CaptureCout([] { PrintCharNoEndl('-', 4, 1); }), " ----");
  std::ostringstream out;
  PrintChar('~', 3, out, 1);
  out << 7 << std::setw(3) << 1;  // the fill character is a blank again
  // setw(3) pads the 1 with two characters. If the '~' fill had stayed on the stream, the second
  // line would read "7~~1".
  EXPECT_EQ(out.str(), " ~~~\n7  1");
}

TEST(Titles, SectionTitlesAndIndentation) {
  EXPECT_EQ(CaptureCout([] { ProgramSubTitle("X", 2); }),
            "  " + Repeat('=', 110) + "\n  X\n  " + Repeat('=', 110) + "\n\n");
  // The underline is as long as the title: "INPUT FILES:" has 12 characters and gets 12 signs. The
  // section title above has a fixed rule of 110 instead, with the indentation added in front.
  EXPECT_EQ(CaptureCout([] { ProgramSubSubTitle("INPUT FILES:", 0); }),
            "INPUT FILES:\n============\n\n");
  EXPECT_EQ(CaptureCout([] { ProgramSubSubTitleOver("ab", 1); }), " ==\n ab\n ==\n\n");
  EXPECT_EQ(CaptureCout([] { ProgramSubSubSubTitle("Table", 2); }), "  Table\n  -----\n\n");
  // An empty title has an underline of length 0, which adds no line of its own. What remains is
  // the newline of the title and the empty line after it.
  EXPECT_EQ(CaptureCout([] { ProgramSubSubTitle("", 0); }), "\n\n");
  EXPECT_EQ(CaptureCout([] { TableLabelLine("ab"); }), "ab\n--\n");
}

TEST(Titles, TitleBlockRowsAndOverlongValues) {
  // The title texts are shared by the whole process, so they have to be filled before ProgramTitle
  // runs and they stay set afterwards.
  std::strcpy(POut::ProgramName, "Kartex");
  std::strcpy(POut::ProgramDescription, std::string(50, 'D').c_str());
  std::strcpy(POut::Author, "holder");
  std::strcpy(POut::ValidationDate, "2020-2030");
  std::strcpy(POut::Release, "2024-01-01");
  std::string got = CaptureCout([] { ProgramTitle(); });
  std::istringstream lines(got);
  std::string line[9];
  for (auto& l : line) std::getline(lines, l);
  EXPECT_EQ(line[0], Repeat('_', 110));
  EXPECT_EQ(line[1], Repeat('*', 110));
  // A description wider than its field of 45 is written whole and widens the row.
  EXPECT_EQ(line[2], "          PROGRAM:            " + std::string("Kartex") + Repeat(' ', 29) +
                         std::string(50, 'D'));
  // A normal row is 110 wide: 30 for the label, 35 for the value and 45 for the right-hand part.
  // The 50-character description above starts at column 65 and therefore ends at 115.
  EXPECT_EQ(line[3].size(), 110u);
  EXPECT_EQ(line[3].substr(0, 36), "          AUTHOR:             holder");
  // The dates are set flush right: nine characters from column 101 end exactly at 110.
  EXPECT_EQ(line[3].substr(101), "2020-2030");
  EXPECT_EQ(line[4].size(), 110u);
  EXPECT_EQ(line[4].substr(0, 40), "          RELEASE:            2024-01-01");
  EXPECT_NE(line[4].find("DATE: "), std::string::npos);
  // The label fills columns 84 to 89 and leaves 20 for the moment of the run, which changes and is
  // therefore not compared.
  EXPECT_EQ(line[4].substr(84, 6), "DATE: ");
  EXPECT_EQ(line[5], Repeat('_', 110));
  EXPECT_EQ(line[6], Repeat('*', 110));
  EXPECT_EQ(got.substr(got.size() - 3), "\n\n\n");
  // The title leaves standard output in fixed notation.
  EXPECT_EQ(CaptureCout([] { std::cout << std::setprecision(2) << 1.5; }), "1.50");
  // Undoes the fixed notation on the real std::cout, which later tests in this process share.
  std::cout << std::defaultfloat;
}

TEST(Trace, PhaseLineAndItemLine) {
  auto r = RunInChild([] {
    ProgramCerrPrint("Kartex", "ParseArguments", "PARSING INPUT PARAMETERS", '-');
    const char empty[1] = "";
    ProgramCerrPrintItem("Kartex", "ReadFiles", "Reading file", empty, 0, 0);
    double x = 2.75;
    // Width 8 and one decimal turn 2.75 into five blanks and "2.8"; the sixth blank in the
    // expected line separates label and value.
    ProgramCerrPrintItem("Kartex", "f", "value", x, 8, 1);
  });
  EXPECT_EQ(r.err,
            "Kartex -- ParseArguments() - PARSING INPUT PARAMETERS \n"
            "Kartex :: ReadFiles() : Reading file \n"
            "Kartex :: f() : value      2.8\n");
}

TEST(Stopwatch, MeasuresWallSeconds) {
  CppCas idle;
  // Stop without a Start gives 0 and not a time since some arbitrary moment.
  EXPECT_EQ(idle.Stop(), 0.0);
  CppCas cas;
  cas.Start();
  // A sleeping process uses hardly any processor time, so a clock of CPU time would fail the lower
  // bound. The upper bound leaves room for a loaded machine.
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  double dt = cas.Stop();
  EXPECT_GE(dt, 1.5);
  EXPECT_LT(dt, 3.0);
  // The first Stop used up the start time, so a second one has nothing to measure.
  EXPECT_EQ(cas.Stop(), 0.0);
}

TEST(Stopwatch, ClockTexts) {
  // TZ is UTC in the tests, so local and UTC texts name the same moment.
  CppCas cas;
  std::string local = cas.Ascii();
  // The length is asserted because the substr calls below throw on a string that is too short. Ten
  // characters of date, two blanks and eight for the time make 20.
  ASSERT_EQ(local.size(), 20u);
  EXPECT_EQ(local.substr(10, 2), "  ");
  EXPECT_EQ(local[4], '-');
  std::string utc = cas.rxAscii();
  ASSERT_EQ(utc.size(), 19u);
  EXPECT_EQ(utc.substr(15), " UTC");
  EXPECT_EQ(std::string(cas.AsciiDate()).size(), 10u);
  int month = cas.MesecDt();
  EXPECT_GE(month, 0);
  EXPECT_LE(month, 11);
  // MesecDt counts months from 0, the text from 1: January is 0 here and "01" there.
  EXPECT_EQ(std::stoi(local.substr(5, 2)), cas.MesecDt() + 1);
}

// Replaces every run time "[<digits>.<3 digits> s]" by "[t s]".
std::string MaskSeconds(std::string text) {
  for (size_t at = text.find('['); at != std::string::npos; at = text.find('[', at + 1)) {
    size_t end = text.find(" s]", at);
    // Without a closing " s]" further on, no later bracket can hold a run time either.
    if (end == std::string::npos) break;
    std::string inner = text.substr(at + 1, end - at - 1);
    size_t dot = inner.find('.');
    // For "[0.000 s]" inner is "0.000": the dot is at 1 and 5 - 1 = 4 covers the dot and three
    // digits. Other bracketed text stays, and the search goes on at the next '['.
    bool number = dot != std::string::npos && dot > 0 && inner.size() - dot == 4 &&
                  inner.find_first_not_of("0123456789.") == std::string::npos;
    if (number) text.replace(at, end + 3 - at, "[t s]");
  }
  return text;
}

TEST(StartEnd, VerboseLinesAndBanner) {
  auto r = RunInChild([] {
    StartProg(true, " START");
    EndProg(true, true);
    // The first flag controls the line on standard error, the second the banner on standard
    // output, so this call adds a banner but no trace line.
    EndProg(false, true);  // a second end reports no time
  });
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(MaskSeconds(r.err),
            "\nKartex ++ START\nKartex ++  ***** SUCCESFULLY ENDING PROGRAM [t s] *****\n\n");
  const std::string rule = Repeat('=', 110);
  const std::string first = rule + "\nPROGRAM:     Kartex     ***** SUCCESFULLY ENDED [";
  ASSERT_EQ(r.out.substr(0, first.size()), first);
  const std::string second = rule + "\nPROGRAM:     Kartex     ***** SUCCESFULLY ENDED [0.000 s] *****\n" +
                             rule + "\n\n";
  EXPECT_EQ(MaskSeconds(r.out),
            rule + "\nPROGRAM:     Kartex     ***** SUCCESFULLY ENDED [t s] *****\n" + rule + "\n\n" +
                MaskSeconds(second));
  // Compared unmasked, because MaskSeconds would hide whether the second time really is 0.000.
  EXPECT_EQ(r.out.substr(r.out.size() - second.size()), second);
}

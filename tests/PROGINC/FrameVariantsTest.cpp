// The frame and file-helper variants of the estimation programs' library beside the core forms
// of the same names: each call keeps its own form.
#include <unistd.h>

#include <cstdlib>
#include <iomanip>
#include <iostream>
#include <sstream>
#include <string>

#include "PROGINC/ProgramError.h"
#include "PROGINC/VarCout.h"
#include "PROGINC/cfilef.h"
#include "TestSupport.h"

namespace {

using testsupport::ReadFile;
using testsupport::RunInChild;
using testsupport::ScratchDir;

template <class F>
std::string CaptureCout(F body)
{
  std::ostringstream out;
  auto* old = std::cout.rdbuf(out.rdbuf());
  body();
  std::cout.rdbuf(old);
  return out.str();
}

// What the file stream forms write into a fresh file opened for reading and writing.
template <class F>
std::string FileBytes(F body)
{
  const std::string path = ScratchDir() + "/rule.txt";
  {
    std::fstream out(path, std::ios::in | std::ios::out | std::ios::trunc);
    body(out);
  }
  return ReadFile(path);
}

TEST(FrameVariants, TwoArgumentErrorNeverWaits)
{
  const std::string frame = "\n**** P: Error -> E ****\n     Exiting P ... \n\n";
  auto err = RunInChild([] { ProgramError("P", "E"); });
  EXPECT_EQ(err.code, 1);
  EXPECT_EQ(err.out, "");
  EXPECT_EQ(err.err, frame);

  auto cout = RunInChild([] { ProgramErrorCout("P", "E"); });
  EXPECT_EQ(cout.code, 1);
  EXPECT_EQ(cout.out, frame);
  EXPECT_EQ(cout.err, "");

  // Standard input open with nothing to read: a report that waited for a key would hang
  // until the alarm kills it.
  auto noWait = RunInChild([] {
    int fd[2];
    if (pipe(fd) != 0 || dup2(fd[0], STDIN_FILENO) < 0) std::_Exit(3);
    alarm(10);
    ProgramError("Velmor++", "NO INPUT FILE!");
  });
  EXPECT_EQ(noWait.code, 1);
  EXPECT_EQ(noWait.err, "\n**** Velmor++: Error -> NO INPUT FILE! ****\n"
                        "     Exiting Velmor++ ... \n\n");
  // The three-argument form is still the core one.
  auto three = RunInChild([] { ProgramError("P", "E", false); });
  EXPECT_EQ(three.code, 1);
  EXPECT_EQ(three.err, frame);
}

TEST(FrameVariants, PrintCharNoEndlWithoutBlanks)
{
  EXPECT_EQ(CaptureCout([] { PrintCharNoEndl('=', 0); }), "");
  EXPECT_EQ(CaptureCout([] { PrintCharNoEndl('=', -3); }), "");
  // The fill character is a blank again for the next field.
  EXPECT_EQ(CaptureCout([] {
              PrintCharNoEndl('=', 5);
              std::cout << std::setw(4) << 7;
            }),
            "=====   7");
  // The three-argument forms are the core ones, with leading blanks.
  EXPECT_EQ(CaptureCout([] { PrintCharNoEndl('=', 2, 3); }), "   ==");
  EXPECT_EQ(CaptureCout([] { PrintChar('-', 0, 3); }), "   ");
}

TEST(FrameVariants, PrintCharToFileWithoutBlanks)
{
  EXPECT_EQ(FileBytes([](std::fstream& f) { PrintChar('-', 5, f); }), "-----\n");
  EXPECT_EQ(FileBytes([](std::fstream& f) { PrintChar('-', -1, f); }), "");
  EXPECT_EQ(FileBytes([](std::fstream& f) { PrintChar('-', 0, f); }), "");
  EXPECT_EQ(FileBytes([](std::fstream& f) {
              PrintChar('*', 3, f);
              f << std::setw(3) << 1 << "\n";
            }),
            "***\n  1\n");
  // The four-argument form is the core one.
  EXPECT_EQ(FileBytes([](std::fstream& f) { PrintChar('-', 3, f, 2); }), "  ---\n");
}

TEST(FileVariants, BasenameAndDirnameByGivenSeparator)
{
  struct Case {
    const char* file;
    char sep;
    const char* base;
    const char* dir;
  } cases[] = {
      {"a/b\\c.txt", '/', "b\\c.txt", "a"},
      {"a/b\\c.txt", '\\', "c.txt", "a/b"},
      {"x.txt", '/', "x.txt", ""},
      {"/x", '/', "x", ""},
      {"a/", '/', "", "a"},
      {"C:\\data\\run\\x.txt", '\\', "x.txt", "C:\\data\\run"},
      // A NUL is no separator in the text: nothing is read past its end.
      {"a/b", '\0', "a/b", ""},
  };
  for (const Case& c : cases) {
    char base[64] = "zzzzzzzzzzzzzzzzzzzzzzzzzzzzzz";
    char dir[64] = "zzzzzzzzzzzzzzzzzzzzzzzzzzzzzz";
    GetBasename(c.file, base, c.sep);
    GetDirname(c.file, dir, c.sep);
    EXPECT_STREQ(base, c.base) << c.file << " " << c.sep;
    EXPECT_STREQ(dir, c.dir) << c.file << " " << c.sep;
  }
  // The two-argument forms still choose the later of slash and backslash.
  char base[32], dir[32];
  GetBasename("a/b\\c.txt", base);
  GetDirname("a/b\\c.txt", dir);
  EXPECT_STREQ(base, "c.txt");
  EXPECT_STREQ(dir, "a/b");
}

}  // namespace

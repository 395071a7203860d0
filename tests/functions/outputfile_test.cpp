// Output files: one file by any of its names, also one that is not there yet,
// and a result file that is complete under its name or not there.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "functions/OutputFile.h"

namespace {

using testsupport::ReadFile;
using testsupport::WriteFile;

int Entries(const std::string& dir) {
  int n = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir)) ++n;
  return n;
}

TEST(SameFile, AnyNameOfOneFile) {
  const std::string d = testsupport::ScratchDir();
  WriteFile(d + "/a", "a\n");
  WriteFile(d + "/b", "b\n");
  std::filesystem::create_directory(d + "/sub");
  ASSERT_EQ(symlink("a", (d + "/la").c_str()), 0);
  ASSERT_EQ(symlink("../a", (d + "/sub/up").c_str()), 0);  // relative to the link's folder
  ASSERT_EQ(link((d + "/a").c_str(), (d + "/ha").c_str()), 0);
  ASSERT_EQ(symlink("new", (d + "/dangling").c_str()), 0);
  const struct {
    std::string x, y;
    bool same;
  } cases[] = {
      {d + "/a", d + "/a", true},
      {d + "/a", d + "/./a", true},
      {d + "/a", d + "/sub/../a", true},
      {d + "/a", d + "/la", true},
      {d + "/a", d + "/sub/up", true},
      {d + "/a", d + "/ha", true},
      {d + "/a", d + "/b", false},
      {d + "/new", d + "/./new", true},      // not there yet: its folder and its name
      {d + "/dangling", d + "/new", true},   // the file the link will create
      {d + "/new", d + "/sub/new", false},
      {d + "/new", d + "/a", false},
      {d + "/no/such/folder", d + "/no/such/folder", false},
      {"", "", false},
  };
  for (const auto& c : cases) EXPECT_EQ(SameFile(c.x, c.y), c.same) << c.x << " | " << c.y;
}

TEST(ResultFile, EarlierFileStaysUntilTheNewOneIsComplete) {
  const std::string d = testsupport::ScratchDir();
  const std::string name = d + "/result.txt";
  WriteFile(name, "earlier\n");
  chmod(name.c_str(), 0640);

  ResultFile file;
  ASSERT_TRUE(file.Open(name));
  file.Stream() << "complete\n";
  file.Stream().flush();
  EXPECT_EQ(ReadFile(name), "earlier\n");
  EXPECT_EQ(Entries(d), 2);  // the new one beside it
  ASSERT_TRUE(file.Commit());
  EXPECT_EQ(ReadFile(name), "complete\n");
  EXPECT_EQ(Entries(d), 1);
  struct stat st {};
  ASSERT_EQ(stat(name.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);

  // Dropped before it is complete, and by its destructor: nothing changes.
  ASSERT_TRUE(file.Open(name));
  file.Stream() << "part";
  file.Discard();
  {
    ResultFile other;
    ASSERT_TRUE(other.Open(name));
    other.Stream() << "part";
  }
  EXPECT_EQ(ReadFile(name), "complete\n");
  EXPECT_EQ(Entries(d), 1);
}

// A file the run may write but not replace, in a folder it may not write or in
// one with the sticky bit whose file and folder are another's, is written in
// place; a file it may not write, or a new one in a folder it may not write,
// is not created.  Run as nobody in folders and files of the superuser.
TEST(ResultFile, FileTheRunMayWriteButNotReplace) {
  if (geteuid() != 0) GTEST_SKIP() << "the files must be of another user than the run";
  const std::string d = testsupport::ScratchDir();
  const std::string locked = d + "/locked", sticky = d + "/sticky";
  std::filesystem::create_directory(locked);
  std::filesystem::create_directory(sticky);
  for (const std::string& name : {locked + "/writable.txt", locked + "/readonly.txt",
                                  sticky + "/writable.txt"}) {
    WriteFile(name, "earlier\n");
    chmod(name.c_str(), name.find("readonly") == std::string::npos ? 0666 : 0444);
  }
  chmod(d.c_str(), 0755);
  chmod(locked.c_str(), 0555);
  chmod(sticky.c_str(), 01777);
  const auto run = testsupport::RunInChild([&] {
    if (setgid(65534) != 0 || setuid(65534) != 0) std::exit(2);
    for (const std::string& name : {locked + "/writable.txt", sticky + "/writable.txt"}) {
      ResultFile in;
      const bool opened = in.Open(name);
      in.Stream() << "complete\n";
      std::cout << opened << in.Commit();
    }
    ResultFile none;
    std::cout << none.Open(locked + "/readonly.txt") << none.Open(locked + "/new.txt")
              << std::endl;
  });
  chmod(locked.c_str(), 0755);
  if (run.code == 2) GTEST_SKIP() << "cannot run as another user";
  EXPECT_EQ(run.out, "111100\n");
  EXPECT_EQ(ReadFile(locked + "/writable.txt"), "complete\n");
  EXPECT_EQ(ReadFile(sticky + "/writable.txt"), "complete\n");
  EXPECT_EQ(ReadFile(locked + "/readonly.txt"), "earlier\n");
  EXPECT_EQ(Entries(locked), 2);
  EXPECT_EQ(Entries(sticky), 1);
}

TEST(ResultFile, DevicesDirectlyAndFailuresReported) {
  ResultFile null;
  ASSERT_TRUE(null.Open("/dev/null"));
  null.Stream() << "text\n";
  EXPECT_TRUE(null.Commit());

  ResultFile full;
  ASSERT_TRUE(full.Open("/dev/full"));
  full.Stream() << "text\n";
  EXPECT_FALSE(full.Commit());

  // A pipe by the name of its descriptor (/dev/stdout into a pipe): the link
  // leads to no path, and the pipe is written directly.
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  ResultFile piped;
  ASSERT_TRUE(piped.Open("/dev/fd/" + std::to_string(ends[1])));
  piped.Stream() << "text\n";
  EXPECT_TRUE(piped.Commit());
  close(ends[1]);
  char got[16] = {};
  EXPECT_EQ(read(ends[0], got, sizeof got), 5);
  EXPECT_STREQ(got, "text\n");
  close(ends[0]);

  const std::string d = testsupport::ScratchDir();
  ResultFile none;
  EXPECT_FALSE(none.Open(d + "/no/such/folder/result.txt"));
  EXPECT_FALSE(none.Open(""));
  EXPECT_FALSE(none.Open(d));  // a folder
  EXPECT_EQ(Entries(d), 0);
}

}  // namespace

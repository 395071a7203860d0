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

// In a folder the run may not write nothing can be put beside a file: one the
// run may write is written in place, one it may not write is not created.
TEST(ResultFile, FolderTheRunMayNotWrite) {
  const std::string d = testsupport::ScratchDir();
  const std::string folder = d + "/locked";
  std::filesystem::create_directory(folder);
  WriteFile(folder + "/writable.txt", "earlier\n");
  WriteFile(folder + "/locked.txt", "earlier\n");
  chmod(d.c_str(), 0755);
  chmod((folder + "/writable.txt").c_str(), 0666);
  chmod((folder + "/locked.txt").c_str(), 0444);
  chmod(folder.c_str(), 0555);
  const auto run = testsupport::RunInChild([&] {
    // Permissions do not hold for the superuser: the child runs as nobody.
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) std::exit(2);
    ResultFile in;
    const bool opened = in.Open(folder + "/writable.txt");
    in.Stream() << "complete\n";
    std::cout << opened << in.Commit();
    ResultFile none;
    std::cout << none.Open(folder + "/locked.txt") << none.Open(folder + "/new.txt") << std::endl;
  });
  chmod(folder.c_str(), 0755);
  if (run.code == 2) GTEST_SKIP() << "cannot run as another user";
  EXPECT_EQ(run.out, "1100\n");
  EXPECT_EQ(ReadFile(folder + "/writable.txt"), "complete\n");
  EXPECT_EQ(ReadFile(folder + "/locked.txt"), "earlier\n");
  EXPECT_EQ(Entries(folder), 2);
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

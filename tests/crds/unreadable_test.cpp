// Every reader of Kartex ends the run with its own fatal frame when the file it
// is given does not open for reading: a file without read permission, and a
// folder.  Root reads a file whatever its permission bits, so under root the
// reader of the permission case runs as the unprivileged user "nobody".
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "crds/gBData.h"
#include "crds/gCVData.h"
#include "crds/gNData.h"
#include "crds/gPData.h"
#include "trfs/tpModel.h"

namespace {

using testsupport::EndsFatally;

struct Reader {
  const char* kind;
  const char* text;  // the fatal text before the file name
  std::function<void(const char*)> setFile;
};

const Reader kReaders[] = {
    {"PPP", "PPP COORDINATE FILE: ", [](const char* f) { gPData d; d.SetFile(f); }},
    {"BSW", "BSW-CRD COORDINATE FILE: ", [](const char* f) { gBData d; d.SetFile(f); }},
    {"NEQ", "NEQ-SOL COORDINATE FILE: ", [](const char* f) { gNData d; d.SetFile(f); }},
    {"CV", "ZOLVA-CRD/VEL FILE: ", [](const char* f) { gCVData d; d.SetFile(f); }},
    {"parameters", "TRANSFORMATION PARAMETERS FILE: ", [](const char* f) { tpModel m; m.SetFile(f); }},
};

constexpr uid_t kNobody = 65534;

// Under root the child gives up its rights first, so permission bits count.
void DropRootRights()
{
  if (geteuid() != 0) return;
  if (setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(99);
}

void ExpectCannotOpen(const Reader& r, const std::string& path, bool unprivileged = false)
{
  SCOPED_TRACE(std::string(r.kind) + " reader on " + path);
  EXPECT_TRUE(EndsFatally(
      [&] {
        if (unprivileged) DropRootRights();
        r.setFile(path.c_str());
      },
      "",
      "\n**** Kartex: Error -> " + std::string(r.text) + path +
          " CAN NOT BE OPENED! ****\n     Exiting Kartex ... \n\n"));
}

TEST(UnreadableInput, FolderIsNotAFileThatOpens)
{
  const std::string dir = testsupport::ScratchDir() + "/a_folder";
  ASSERT_EQ(mkdir(dir.c_str(), 0755), 0);
  for (const Reader& r : kReaders) ExpectCannotOpen(r, dir);
}

TEST(UnreadableInput, FileWithoutReadPermission)
{
  const std::string dir = testsupport::ScratchDir();
  ASSERT_EQ(chmod(dir.c_str(), 0755), 0);  // "nobody" must reach the file
  const std::string file = dir + "/no_read.txt";
  testsupport::WriteFile(file, "#REFERENCE EPOCH: 59580 43200.0\n");
  ASSERT_EQ(chmod(file.c_str(), 0), 0);
  for (const Reader& r : kReaders) ExpectCannotOpen(r, file, true);
}

}  // namespace

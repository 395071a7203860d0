// The second pass of the statistics program reads the data file again: a file that changed
// after the scan (a word that is no longer a number, more or fewer blocks) ends the run with
// the error frame instead of statistics over other data than the scan counted.
#include <cstring>
#include <string>

#include "Tabulo.h"
#include "TestSupport.h"

namespace {

std::string Frame(const std::string& text)
{
  return "\n**** Tabulo: Error -> " + text + " ****\n     Exiting Tabulo ... \n\n";
}

}  // namespace

TEST(TabuloSecondPass, EndsOnDataTheScanDidNotSee)
{
  struct Case {
    const char* what;
    int nRec;  // 0: line mode
    const char* scanned;
    const char* read;
    const char* error;
  };
  const Case cases[] = {
      {"line mode, a word", 0, "1 2\n3 4\n5 9\n", "1 2\n3 x\n5 9\n",
       "LINE 2: 'x' IS NOT A FINITE NUMBER"},
      {"block mode, an overflow", 2, "1 2 3 4\n5 9\n", "1 2 3 4\n5 1e5000\n",
       "LINE 2: '1e5000' IS OUT OF RANGE"},
      {"line mode, a block fewer", 0, "1 2\n3 4\n5 9\n", "1 2\n3 4\n",
       "INPUT DATA FILE CHANGED BETWEEN THE TWO READINGS!"},
      {"block mode, a block more", 2, "1 2 3 4\n", "1 2 3 4 5 9\n",
       "INPUT DATA FILE CHANGED BETWEEN THE TWO READINGS!"},
      {"block mode, a block cut", 2, "1 2 3 4\n", "1 2 3\n",
       "INPUT DATA FILE CHANGED BETWEEN THE TWO READINGS!"},
  };
  const std::string path = testsupport::ScratchDir() + "/data.txt";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testsupport::WriteFile(path, c.scanned);
    EXPECT_TRUE(testsupport::EndsFatally(
        [&] {
          Tabulo tab;
          std::strcpy(tab.datafile, path.c_str());
          tab.isFile = true;
          tab.isnRec = c.nRec > 0;
          tab.nRec = c.nRec;
          tab.ScanFile();
          testsupport::WriteFile(path, c.read);
          tab.ProcData();
        },
        "", Frame(c.error)));
  }
}

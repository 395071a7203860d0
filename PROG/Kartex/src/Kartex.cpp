#include "Kartex.h"

#include <iostream>

#include "pHelp.h"
#include "pgminc/ProgramError.h"
#include "pgminc/ProgramUtil.h"

namespace prgutil {
const char ProgName[] = "Kartex";
}

Kartex::Kartex() {
  // Entry i of the list is the ellipsoid index i of elipsoid::Set.
  for (const char* name : {"GRS80", "WGS84", "PZ90", "BESSEL", "SPHERE"}) eRefE.SetList(name, name);
  eRef.Set(0);
}

// Objects of process lifetime.  The restorer is built after the two files and is
// therefore destroyed before them, on return from main and on exit() after a
// fatal error alike: both streams get their own buffers back, and the files
// receive everything up to the end before they are flushed and closed.
std::ofstream coutRedirect;
std::ofstream cerrRedirect;

namespace {

class StreamRestorer {
 public:
  void Redirect(std::ostream& stream, std::ofstream& file) {
    stream.flush();
    std::streambuf* own = stream.rdbuf(file.rdbuf());
    if (&stream == &std::cout && coutOwn == nullptr) coutOwn = own;
    if (&stream == &std::cerr && cerrOwn == nullptr) cerrOwn = own;
  }
  ~StreamRestorer() {
    if (coutOwn != nullptr) {
      std::cout.flush();
      std::cout.rdbuf(coutOwn);
    }
    if (cerrOwn != nullptr) {
      std::cerr.flush();
      std::cerr.rdbuf(cerrOwn);
    }
  }

 private:
  std::streambuf* coutOwn = nullptr;
  std::streambuf* cerrOwn = nullptr;
};

StreamRestorer restorer;

}  // namespace

void RedirectStream(std::ostream& stream, std::ofstream& file) { restorer.Redirect(stream, file); }

int main(int argc, char* argv[]) {
  ProgramErrorOnMemoryExhaustion(prgutil::ProgName);
  Kartex mcs;

  ValidateArgs(argc);
  ParseArgumentsFirst(mcs, argc, argv);
  ParseArguments(mcs, argc, argv);

  if (!mcs.Help.IsSet()) {
    CheckArguments(mcs);
    PrintArguments(mcs);
    ReadFiles(mcs);
    ProcData(mcs);
    PrintRes(mcs);
  } else {
    pHelp();
  }

  EndProg(mcs.Verbose.IsSet(), true);
  return 0;
}

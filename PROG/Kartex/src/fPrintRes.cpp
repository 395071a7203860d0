// Result phase: the data set, as processing left it, in the format of the
// input, when a result file was named.
#include <iomanip>
#include <iostream>
#include <memory>
#include <string>

#include "Kartex.h"
#include "functions/FileBuffer.h"
#include "functions/OutputFile.h"
#include "pgminc/ProgramError.h"
#include "pgminc/ProgramOutput.h"

namespace {

struct ResTexts {
  const char* routine;
  const char* start;
  const char* section;
  const char* fileLabel;
  const char* countLabel;
};

const ResTexts kPPP = {"PrintRes_PPP", "WRITTING TRANSFORMED PPP COORDINATES",
                       "WRITTING FILE WITH TRANSFORMED COORDINATES:",
                       "  Coordinate file with transformed coordinates: ",
                       "  Number of all transformed positions         : "};
const ResTexts kBSW = {"PrintRes_BSW", "WRITTING TRANSFORMED BSW SNX>CRD COORDINATES",
                       kPPP.section, kPPP.fileLabel, kPPP.countLabel};
const ResTexts kNEQ = {"PrintRes_NEQ", "WRITTING TRANSFORMED NEQ COORDINATES", kPPP.section,
                       kPPP.fileLabel, kPPP.countLabel};
const ResTexts kGCV = {"PrintRes_gCV", "WRITTING TRANSFORMED Zolva-CV COORDINATES+VELOCITIES",
                       "WRITTING FILE WITH TRANSFORMED COORDINATES+VELOCITIES:",
                       "  Coordinate file with transformed coordinates+velocities: ",
                       "  Number of all transformed positions and velocities     : "};

template <class Data>
void WriteResult(Kartex& mcs, Data& data, const ResTexts& k) {
  const bool verbose = mcs.Verbose.IsSet();
  if (verbose) ProgramCerrPrint("Kartex", k.routine, k.start, '-');
  ProgramSubTitle(k.section, 0);
  mcs.cCRDr.Print(k.fileLabel, std::cout);
  std::cout << k.countLabel << std::setw(10) << data.GetNGPoints() << "\n\n\n";
  // The file must read back: a transformed value that its columns cannot
  // hold ends the run, as every fault of the file does after its section,
  // before the file is touched.
  for (long i = 0; i < data.GetNGPoints(); ++i)
    if (!data.InLayout(i))
      ResultFault(mcs.cCRDr.Rec,
                  ("CAN NOT HOLD THE VALUES OF STATION >" + data.ValPt(i) + "<!").c_str());
  // A large buffer: the file of a big data set goes out in few writes.
  const std::size_t size = WriteBufferSize(static_cast<std::size_t>(data.GetNGPoints()));
  const auto buffer = NewBuffer(size);
  // Written beside its name: an earlier file of the name stays as it was
  // until this one is complete.
  ResultFile file;
  if (!file.Open(mcs.cCRDr.Rec, buffer.get(), size))
    ResultFault(mcs.cCRDr.Rec, "CAN NOT BE CREATED!");
  data.Print(file.Stream());
  CheckOutputWritten(mcs);
  if (!file.Commit()) ResultFault(mcs.cCRDr.Rec, "COULD NOT BE WRITTEN COMPLETELY!");
  if (verbose) ProgramCerrPrint("Kartex", k.routine, "++ -", '-');
}

}  // namespace

// A result file that cannot be created, or whose writing fails, ends the run:
// the report must not claim a file that is not there.
void ResultFault(const std::string& name, const char* what) {
  const std::string text = "RESULT FILE: >" + name + "< " + what;
  ProgramError("Kartex", text.c_str(), false);
}

void PrintRes_PPP(Kartex& mcs) { WriteResult(mcs, mcs.cPPPid, kPPP); }
void PrintRes_BSW(Kartex& mcs) { WriteResult(mcs, mcs.cBSWid, kBSW); }
void PrintRes_NEQ(Kartex& mcs) { WriteResult(mcs, mcs.cNEQid, kNEQ); }
void PrintRes_gCV(Kartex& mcs) { WriteResult(mcs, mcs.cGCVid, kGCV); }

void PrintRes(Kartex& mcs) {
  if (!mcs.cCRDr.IsSet()) return;
  if (mcs.cPPPi.IsSet()) PrintRes_PPP(mcs);
  if (mcs.cBSWi.IsSet()) PrintRes_BSW(mcs);
  if (mcs.cNEQi.IsSet()) PrintRes_NEQ(mcs);
  if (mcs.cGCVi.IsSet()) PrintRes_gCV(mcs);
}

// Reading phase: the one coordinate file of the run, then the parameter file.
#include <string>

#include "Kartex.h"
#include "pgminc/ProgramOutput.h"

namespace {

// The caller builds the text before verbose is tested here, so the string is composed even in a
// quiet run.
void Trace(bool verbose, const std::string& text) {
  if (verbose) ProgramCerrPrintItem("Kartex", "ReadFiles", text.c_str(), "", 0, 0);
}

// A template because the four data objects are separate members; a type used here needs SetFile,
// ReadFile and GetNGPoints.
template <class Data>
void ReadData(Kartex& mcs, Data& data, const pChars& name, const char* setting,
              const char* reading) {
  const bool verbose = mcs.Verbose.IsSet();
  Trace(verbose, setting);
  data.SetFile(name.Rec.c_str());
  data.ReadFile();
  // The count exists only after ReadFile, so this line, though worded as "Reading", appears once
  // the file has been read.
  Trace(verbose, std::string(reading) + std::to_string(data.GetNGPoints()) + " STATIONS");
}

}  // namespace

void ReadFiles(Kartex& mcs) {
  const bool verbose = mcs.Verbose.IsSet();
  if (verbose) ProgramCerrPrint("Kartex", "ReadFiles", "READING ALL INPUT FILES", '-');

  // The four tests are independent: each option that is set fills its own data object, and with
  // none set the function goes straight on to the parameters.
  if (mcs.cPPPi.IsSet())
    ReadData(mcs, mcs.cPPPid, mcs.cPPPi, "Setting input PPP COORDINATE file",
             "Reading input PPP CCOORDINATE file: ");
  if (mcs.cBSWi.IsSet())
    ReadData(mcs, mcs.cBSWid, mcs.cBSWi, "Setting input BSW SNX>CRD COORDINATE file",
             "Reading input BSW SNX>CRD COORDINATE file: ");
  if (mcs.cNEQi.IsSet())
    ReadData(mcs, mcs.cNEQid, mcs.cNEQi, "Setting input NEQ COORDINATE file",
             "Reading input NEQ COORDINATE file: ");
  if (mcs.cGCVi.IsSet())
    ReadData(mcs, mcs.cGCVid, mcs.cGCVi, "Setting input Zolva-CV COORDINATE+VELOCITY file",
             "Reading input Zolva-CV COORDINATE+VELOCITY file: ");

  Trace(verbose, "Setting input 14 TRANSFORMATION PARAMETERS file");
  // Unlike the coordinate files, this one is read without an IsSet test, so each run needs a
  // usable name here.
  mcs.TPs14.SetFile(mcs.TPs14f.Rec.c_str());
  mcs.TPs14.ReadFile();
  Trace(verbose, "Reading input 14 TRANSFORMATION PARAMETERS file: " +
                     std::to_string(mcs.TPs14.GetNTPars()) + " TPs SETS");

  if (verbose) ProgramCerrPrint("Kartex", "ReadFiles", "++ -", '-');
}

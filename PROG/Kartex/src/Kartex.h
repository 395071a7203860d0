// Kartex: 14-parameter transformation of station coordinates (and CV
// velocities) between terrestrial reference frames.  Every option and data
// set of a run is a member of the one main object.
#pragma once

#include <string>

#include "crds/gBData.h"
#include "crds/gCVData.h"
#include "crds/gNData.h"
#include "crds/gPData.h"
#include "gdata/elipsoid.h"
#include "pgminc/pOptions.h"
#include "trfs/tpModel.h"

class Kartex {
 public:
  Kartex();
  ~Kartex() = default;
  Kartex(const Kartex&) = delete;
  Kartex& operator=(const Kartex&) = delete;

  pChars cPPPi;    // -p  PPP daily coordinate file
  gPData cPPPid;   //     the PPP data set
  pChars cBSWi;    // -b  BSW coordinate list
  gBData cBSWid;   //     the BSW data set
  pChars cNEQi;    // -n  NEQ solution file
  gNData cNEQid;   //     the NEQ data set
  pChars cGCVi;    // -g  CV coordinate and velocity file
  gCVData cGCVid;  //     the CV data set
  pChars cCRDr;    // -r  result file
  pChars TPs14f;   // -t  file of 14-parameter sets
  tpModel TPs14;   //     the parameter sets and the transformation model
  pChars dFrom;    // -df starting frame
  pChars dTo;      // -dt final frame
  pEnum eRefE;     // -e  reference ellipsoid
  elipsoid eRef;   //     the reference ellipsoid of the run
  pChars CoutFile; // -wo file that receives standard output
  pChars CerrFile; // -we file that receives standard error
  pBool Verbose;   // -v  verbose trace on standard error
  pBool Help;      // -h  print the help and do nothing else
};

// Phases of the run, in the order main calls them.
void ValidateArgs(int argc);
void ParseArgumentsFirst(Kartex& mcs, int argc, char* argv[]);
void ParseArguments(Kartex& mcs, int argc, char* argv[]);
void CheckArguments(Kartex& mcs);
void PrintArguments(Kartex& mcs);
void ReadFiles(Kartex& mcs);
void ProcData(Kartex& mcs);
void PrintRes(Kartex& mcs);

// Ends the run when the report or a redirection file could not be written
// completely: before the result file takes its name, and at the end.
void CheckOutputWritten(const Kartex& mcs);

// Ends the run with "RESULT FILE: ><name>< <what>".
[[noreturn]] void ResultFault(const std::string& name, const char* what);

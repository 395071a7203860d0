/*
 * Runs the phases in a fixed order over one Kartex object, which carries options and data from
 * parsing through to the result.
 */
#include "Kartex.h"

#include <iostream>

#include "functions/OutputFile.h"
#include "pHelp.h"
#include "pgminc/ProgramError.h"
#include "pgminc/ProgramUtil.h"

namespace prgutil {
const char ProgName[] = "Kartex";
}

Kartex::Kartex() {
  // Entry i of the list is the ellipsoid index i of elipsoid::Set.
  for (const char* name : {"GRS80", "WGS84", "PZ90", "BESSEL", "SPHERE"}) eRefE.SetList(name, name);
  // Index 0, GRS80, holds unless -e makes ParseArguments replace it.
  eRef.Set(0);
}

int main(int argc, char* argv[]) {
  OpenClosedStandardStreams();
  ProgramErrorOnMemoryExhaustion(prgutil::ProgName);
  Kartex mcs;

  ValidateArgs(argc);
  // Redirects the streams before ParseArguments writes its first trace.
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
  // Without -r, PrintRes returns before its own check, so only this one catches a failed report.
  CheckOutputWritten(mcs);
  return 0;
}

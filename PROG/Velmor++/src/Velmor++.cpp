#include <iostream>

#include "VelmorPP.h"
#include "functions/OutputFile.h"

int main(int argc, char const** argv)
{
  // Every report line goes through std::cout and std::cerr: without the C streams beside
  // them the report is written through the stream's own buffer, not field by field.
  std::ios::sync_with_stdio(false);
  OpenClosedStandardStreams();  // after the streams got their own buffers
  VelmorPP spp;  // a fatal error ends the process without destroying it
  spp.GetInputData(argc, argv);
  ReadFile(spp);
  for (int run = 0; run < 2; ++run) {
    EstimateParameters(spp);
    PrintParameters(spp);
    ReduceToCentre(spp);
    PrintCoordDiff(spp);
    if (!spp.RepeatAdjustment()) break;
  }
  spp.EndProg();
  return 0;
}

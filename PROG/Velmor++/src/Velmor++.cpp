#include "VelmorPP.h"

int main(int argc, char const** argv)
{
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

// Placeholders of the adjustment and report phases; each goes when its own source arrives.
#include "VelmorPP.h"

void EstimateParameters(VelmorPP&) {}
void PrintParameters(VelmorPP&) {}
void ReduceToCentre(VelmorPP&) {}

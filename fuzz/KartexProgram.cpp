// The program of the Kartex fuzz targets.
#include "FuzzHarness.h"

// Kartex's entry, compiled under this name into the fuzz targets.
int KartexMain(int argc, char* argv[]);

const fuzz::Program fuzz::kProgram = {"Kartex", KartexMain, fuzz::NumberType::Double,
                                      fuzz::ExceptionRule::kNone};

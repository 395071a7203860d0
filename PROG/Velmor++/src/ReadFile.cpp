#include "VelmorPP.h"

void ReadFile(VelmorPP&) {}

// Placeholders for the scan, statistics and report phases until their sources arrive; weak, so
// that the real definitions replace them as soon as they are built.  Delete this file then.
#include "Tabulo.h"

__attribute__((weak)) void Tabulo::ScanFile() {}
__attribute__((weak)) void Tabulo::PrintArguments() {}
__attribute__((weak)) void Tabulo::ProcData() {}
__attribute__((weak)) void Tabulo::PrintResults() {}
__attribute__((weak)) void Tabulo::PrintStat(const matrix<long double>&, int) {}

// Title block, section titles and verbose trace lines of the reports.
#pragma once

#include <iomanip>
#include <iostream>

// Title texts, filled by a program just before it prints its title block.
namespace POut {
extern char ProgramName[128];
extern char ProgramDescription[128];
extern char Author[64];
extern char ValidationDate[64];
extern char Release[64];
}  // namespace POut

void ProgramTitle();
void ProgramSubTitle(const char* subtitle, int nblak);
void ProgramSubSubTitle(const char* subtitle, int nblak);
void ProgramSubSubTitleOver(const char* subtitle, int nblak);
void ProgramSubSubSubTitle(const char* subtitle, int nblak);
void TableLabelLine(const char* subtitle);
void TableLabelLine(const char* subtitle, int nblak);

// "<pgm> <dlm><dlm> <fun>() <dlm> <prt> " on standard error.
void ProgramCerrPrint(const char* pgm, const char* fun, const char* prt, char dlm);

// "<pgm> :: <fun>() : <prt> <Item>" on standard error, the item right-aligned in `nw`
// characters with precision `nd`; standard error is left in fixed notation.
template <class T>
void ProgramCerrPrintItem(const char* pgm, const char* fun, const char* prt, T& Item, int nw,
                          int nd) {
  std::cerr << std::fixed << pgm << " :: " << fun << "() : " << prt << " " << std::right
            << std::setw(nw) << std::setprecision(nd) << Item << std::endl;
}

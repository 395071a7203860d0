/*
 * Writes the report headings to standard output: a title block built from the POut texts, section
 * titles with rules as long as their text, and table labels. PrintChar draws the rules and Indent
 * shifts the text by the same number of blanks, so both start in one column. ProgramCerrPrint
 * writes its trace line to standard error instead.
 */
#include "pgminc/ProgramOutput.h"

#include <cstdio>
#include <cstring>

#include "functions/CppCas.h"
#include "pgminc/VarCout.h"

namespace POut {
// Has room for 127 characters and the terminating null; ProgramTitle reads it as a C string.
char ProgramName[128] = "";
char ProgramDescription[128] = "";
char Author[64] = "";
char ValidationDate[64] = "";
char Release[64] = "";
}  // namespace POut

namespace {

constexpr int kRule = 110;

void Indent(int nblak) {
  if (nblak > 0) std::cout << std::setw(nblak) << "";
}

void TitleRow(const char* label, const char* left, const char* right) {
  // The labels passed in are 30 characters wide, and 30 + 35 + 45 = 110 matches kRule. setw only
  // pads, so a longer text pushes the row past the rules.
  std::cout << label << std::left << std::setw(35) << left << std::right << std::setw(45) << right
            << "\n";
}

int Length(const char* text) { return static_cast<int>(std::strlen(text)); }

}  // namespace

void ProgramTitle() {
  CppCas now;
  char date[128];
  std::snprintf(date, sizeof date, "DATE: %s", now.Ascii());
  // Stays in force after the title block, so later floating-point output on this stream is in
  // fixed notation too.
  std::cout << std::fixed;
  PrintChar('_', kRule, 0);
  PrintChar('*', kRule, 0);
  TitleRow("          PROGRAM:            ", POut::ProgramName, POut::ProgramDescription);
  TitleRow("          AUTHOR:             ", POut::Author, POut::ValidationDate);
  TitleRow("          RELEASE:            ", POut::Release, date);
  PrintChar('_', kRule, 0);
  PrintChar('*', kRule, 0);
  std::cout << "\n\n";
}

void ProgramSubTitle(const char* subtitle, int nblak) {
  PrintChar('=', kRule, nblak);
  Indent(nblak);
  std::cout << subtitle << "\n";
  PrintChar('=', kRule, nblak);
  std::cout << "\n";
}

void ProgramSubSubTitle(const char* subtitle, int nblak) {
  Indent(nblak);
  std::cout << subtitle << "\n";
  PrintChar('=', Length(subtitle), nblak);
  std::cout << "\n";
}

void ProgramSubSubTitleOver(const char* subtitle, int nblak) {
  PrintChar('=', Length(subtitle), nblak);
  Indent(nblak);
  std::cout << subtitle << "\n";
  PrintChar('=', Length(subtitle), nblak);
  std::cout << "\n";
}

void ProgramSubSubSubTitle(const char* subtitle, int nblak) {
  Indent(nblak);
  std::cout << subtitle << "\n";
  PrintChar('-', Length(subtitle), nblak);
  std::cout << "\n";
}

void TableLabelLine(const char* subtitle) { TableLabelLine(subtitle, 0); }

// No empty line follows the dashes, unlike the section titles, so a table row can come directly
// below.
void TableLabelLine(const char* subtitle, int nblak) {
  Indent(nblak);
  std::cout << subtitle << "\n";
  PrintChar('-', Length(subtitle), nblak);
}

void ProgramCerrPrint(const char* pgm, const char* fun, const char* prt, char dlm) {
  std::cerr << std::right << pgm << " " << dlm << dlm << " " << fun << "() " << dlm << " " << prt
            << " " << std::endl;
}

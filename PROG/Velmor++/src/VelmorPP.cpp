#include "VelmorPP.h"

#include <cstdlib>
#include <iomanip>
#include <iostream>

#include "functions/CppCas.h"
#include "functions/cfilef.h"
#include "PROGINC/ProgramError.h"

// RotScale is 180 * 3600 / pi, so 1e-6 rad becomes about 0.206 arc-seconds. The limits for height
// are twice those for north and east: 20 against 10 mm, 4 against 2 mm/yr.
VelmorPP::VelmorPP()
    : isTransPosFile(false),
      isTRef(false),
      isELL(false),
      isVel(false),
      isMaxIter(false),
      isIterThres(false),
      nA(0),
      nB(0),
      nAB(0),
      NetScale(0),
      RotScale(206264.80624709636),
      ScScale(1000000),
      TRef(2020),
      IdPointName(true),
      IdPointManual(false),
      nPTId(0),
      iTX(true), iTY(true), iTZ(true), iD(true), iRX(true), iRY(true), iRZ(true),
      idTX(true), idTY(true), idTZ(true), idD(true), idRX(true), idRY(true), idRZ(true),
      nTransPar(0),
      nTransParElim(0),
      s0(0),
      s0I(0),
      NObs(0), NObsCrd(0), NObsVel(0),
      NTrPar(0), NTrParCrd(0), NTrParVel(0),
      NPosPar(0), NPosParCrd(0), NPosParVel(0),
      NRed(0),
      isMaxResDNEU(false),
      maxDN(10), maxDE(10), maxDU(20),
      isMaxResDvNEU(false),
      maxDvN(2), maxDvE(2), maxDvU(4),
      NRejectStat(0),
      RepeatAdj(false),
      MaxIter(3),
      IterDone(0),
      IterThres(1e-12),
      IterThresFin(0)
{
  ELL.Set(0);
}

VelmorPP::~VelmorPP() {}

void VelmorPP::StartProg() {}

void VelmorPP::EndProg() { EndIfReportNotWritten("Velmor++"); }

// Starts as false; main asks after PrintCoordDiff and adjusts again if it is true, but its loop
// ends after two runs whatever the answer.
bool VelmorPP::RepeatAdjustment() { return RepeatAdj; }

void VelmorPP::GetInputData(int nargc, char const** cargv)
{
  if (nargc > 2) {
    std::cerr << "\n\n **** ERROR USING PROGRAM VELMOR++ - WRONG NUMBER OF INPUT PARAMETERS ****\n\n"
              << " USE AS:\n"
              << "   - Velmor++.exe input_file_name > output_file_name\n"
              << "   - Velmor++.exe                 > output_file_name\n\n"
              << " **** ABORTING PROGRAM EXECUTION ****\n\n";
    std::cerr.flush();
    std::exit(1);
  }
  // Neither standard stream may go into the file read; checked before the title.
  if (nargc == 2) {
    InputFile = cargv[1];
    RefuseInputOfStandardStreams("Velmor++", InputFile);
    TitleVelmorPP(std::cout);
    StartProg();
  } else {
    TitleVelmorPP(std::cerr);
    std::cerr << "Input file name -> ";
    std::cerr.flush();
    InputFile.clear();
    std::cin >> InputFile;
    RefuseInputOfStandardStreams("Velmor++", InputFile);
  }
  // The file is read twice (keywords and counts, then the points): a pipe, a FIFO or a
  // terminal would give its data to the first reading only, and a FIFO would wait for another
  // writer at each opening.
  if (IsStreamFile(InputFile))
    ProgramError("Velmor++", "INPUT DATA FILE CAN NOT BE READ TWICE (NOT A REGULAR FILE)!");
  if (!FileExists(InputFile)) ProgramError("Velmor++", "INPUT DATA FILE CAN NOT BE OPENED!");
}

namespace {

const int kTitleWidth = 90;

// Pads with blanks so that text ends at column 90: "    Release:" (12) and the date (11) get 67
// blanks between them. Parts that together reach 90 or more are joined without a blank.
std::string RightAligned(std::string row, const std::string& text)
{
  if (static_cast<int>(row.size() + text.size()) < kTitleWidth)
    row.append(kTitleWidth - row.size() - text.size(), ' ');
  return row + text;
}

}  // namespace

void TitleVelmorPP(std::ostream& out)
{
  const std::string name = "Velmor++";
  const std::string gap = "  -  ";
  const std::string words[] = {"14 Parameters", "Similarity", "Transformation"};
  std::string description;
  // Grows in step with description, so each dash run lies under its word and the blanks between
  // words stay open.
  std::string underline = "    " + std::string(name.size(), '=') + std::string(gap.size(), ' ');
  for (const std::string& w : words) {
    if (!description.empty()) {
      description += ' ';
      underline += ' ';
    }
    description += w;
    underline += std::string(w.size(), '-');
  }

  std::string row3 = "    " + name + gap + description;
  // 80 columns plus the 10 characters of the version text give the 90 of the rules; a longer
  // version text would stick out.
  row3.resize(80, ' ');
  row3 += "Ver.   3.0";

  out << std::string(kTitleWidth, '_') << '\n'
      << std::string(kTitleWidth, '*') << '\n'
      << row3 << '\n'
      << RightAligned(underline, "GEODETIC SUITE DEVELOPERS") << '\n'
      << RightAligned("    Copyright (C) 2019-2024 Geodetic Suite Developers", "GSD") << '\n'
      << RightAligned("    Release:", "18 DEC 2024") << '\n'
      << std::string(kTitleWidth, '_') << '\n'
      << std::string(kTitleWidth, '*') << '\n';
  CppCas cas;
  out << std::setw(kTitleWidth) << cas.Ascii() << '\n' << '\n';
}

std::ostream& SubTitleVelmorPP(std::ostream& out, char const* title)
{
  out << '\n'
      << std::string(kTitleWidth, '=') << '\n'
      << ' ' << title << '\n'
      << std::string(kTitleWidth, '=') << '\n'
      << '\n';
  return out;
}

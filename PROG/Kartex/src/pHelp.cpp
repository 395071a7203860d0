/*
 * Writes a fixed usage page in Slovenian to standard output: a title with the program name, a
 * short description, two lines of command syntax and the list of options. Only the name varies; it
 * is taken from prgutil::ProgName, which must therefore be filled before the call. The options are
 * plain text with no link to the code that parses them, so a changed option has to be changed here
 * by hand as well. The function returns normally, which leaves ending the run to its caller.
 */
#include "pHelp.h"

#include <iomanip>
#include <iostream>

#include "pgminc/ProgramUtil.h"
#include "pgminc/VarCout.h"

void pHelp() {
  std::cout << std::endl;
  PrintChar('=', 74, 0);
  std::cout << "PROGRAM: " << prgutil::ProgName << std::endl;
  std::cout << "NAMEN:   14 PARAMETRICNA TRANSFORMACIJA (ITRF/ETRF)." << std::endl;
  PrintChar('=', 74, 0);
  std::cout << std::endl;
  std::cout << "UPORABA:" << std::endl;
  std::cout << "========" << std::endl;
  std::cout << "Program izvede 14-parametricno transformacijo, prvotno namenjen transformi-"
            << std::endl;
  std::cout << "ranju dnevnih koordinat PPP (program Rovan, Prindel) iz ITRFyy v ETRFyy."
            << std::endl;
  std::cout << "Program deluje tako, da se ga klice iz ukazne vrstice DOS-a s podanimi"
            << std::endl;
  std::cout << "parametri. V izogib klicanju programa iz DOS-a je mozno napisati datoteko"
            << std::endl;
  // The help is in Slovenian, in the Windows-1250 code page: 0xE8 is the letter c-caron.
  std::cout << "s kon" "\xE8" "nico *.bat (angl. batch file), kamor vnesemo vse ukaze."
            << std::endl;
  std::cout << std::endl;
  std::cout << "UPORABA PROGRAMA:" << std::endl;
  // A name shorter than 12 characters is padded on the left, and a longer one is printed whole and
  // pushes the options to the right. std::right stays set on std::cout after the return, while
  // setw holds for one item only.
  std::cout << std::right << std::setw(12) << prgutil::ProgName
            << " -[p|b|n|g]CRD[VEL]_KOORD -tTRANS_PAR -dfIZH_KS -dtKON_KS" << std::endl;
  // The empty string in a field of 12 gives 12 blanks, which puts the continued options under
  // those of the line above.
  std::cout << std::setw(12) << "" << " -rTRANS_DAT -v -h > IZHOD" << std::endl;
  std::cout << std::endl;
  std::cout << "PARAMETRI:" << std::endl;
  std::cout << "==========" << std::endl;
  std::cout << "-p   Datoteka s koordinatami PPP ( -pCRD_PPP.txt )" << std::endl;
  std::cout << "-b   Datoteka s koordinatami BSW ( -bCRD_BSW.txt )" << std::endl;
  std::cout << "-n   Datoteka s koordinatami NEQ ( -nCRD_NEQ.txt )" << std::endl;
  std::cout << "-g   Datoteka s koordinatami in hitrostmi - rezultat Zolva ( -gZolvaR.cv )"
            << std::endl;
  std::cout << "-t   Datoteka s transformacijskimi parametri - oblika ITRFyy>ETRFyy" << std::endl;
  std::cout << "     ( -tITRFyy2ETRFyy.tps )" << std::endl;
  std::cout << "-df  Podaja izhodiscni datum/koordinatni sestav ( -dfITRF2014 )" << std::endl;
  std::cout << "-dt  Podaja koncni datum/koordinatni sestav ( -dtETRF2014 )" << std::endl;
  std::cout << "-r   Datoteka s transformiranimi koordinatami ( -rPOS[VEL]_TRANS.txt )"
            << std::endl;
  std::cout << "-e   Podaja referencni elipsoid ( -e[GRS80|WGS84|BESSEL|PZ90|SPHERE] )"
            << std::endl;
  std::cout << "-v   Izpisni nacin na ekran \"Verbose mode\"" << std::endl;
  std::cout << "-h   Izpisi pomoc programa" << std::endl;
  PrintChar('=', 74, 0);
  std::cout << std::endl;
}

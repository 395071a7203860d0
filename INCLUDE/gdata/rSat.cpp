/*
 * Checks, parses, compares and writes satellite identifiers. Values are stored first and then
 * tested by TestSys and TestPrn, which end the run through ProgramError, so its message shows the
 * rejected value. Text codes of the older files are turned into letters on assignment and back
 * into codes on output, both through the paired tables Letters and Codes. The list writer puts out
 * each element through the single-satellite writer, so rSns::StyleType governs lists as well.
 */
#include "gdata/rSat.h"

#include <cctype>
#include <cstdio>
#include <iomanip>

#include "pgminc/ProgramError.h"

namespace {

const char* const TestSatRoutine = "Function:   rSat::TestSat()";

// Case is folded for the test only: 'g' passes but stays 'g' in iSys, and so differs from 'G' in
// comparisons. The cast keeps a negative char out of toupper, where it would be undefined.
bool KnownSystem(char s) {
  switch (std::toupper(static_cast<unsigned char>(s))) {
    case 'G': case 'R': case 'E': case 'C': case 'S': case 'J': case 'I':
      return true;
    default:
      return false;
  }
}

// One-character system codes of the older files, in the order G R E C S J I.
const char* const Letters = "GRECSJI";
// Codes[k] belongs to Letters[k], so both strings must keep the same length and order: k = 1 pairs
// 'R' with '1'.
const char* const Codes = " 123456";

}  // namespace

// Copying a default-constructed satellite ends the run, because system 0 fails the test. A
// myList<rSat> that grows also copies its elements through here, so they must be set before that.
rSat::rSat(const rSat& other) : iSys(other.iSys), sPrn(other.sPrn) { TestSat(); }

rSat::rSat(char S, std::uint16_t NN) : iSys(S), sPrn(NN) { TestSat(); }

void rSat::TestSat() const {
  TestSys();
  TestPrn();
}

void rSat::TestSys() const {
  if (KnownSystem(iSys)) return;
  char msg[96];
  std::snprintf(msg, sizeof msg, "Satellite system identificator >%c< UNDEFINED!", iSys);
  ProgramError(TestSatRoutine, msg, false);
}

void rSat::TestPrn() const {
  if (sPrn >= 1 && sPrn <= 99) return;
  char msg[96];
  std::snprintf(msg, sizeof msg, "Satellite number (PRN/SLOT) >%d< UNDEFINED!",
                static_cast<int>(sPrn));
  ProgramError(TestSatRoutine, msg, false);
}

void rSat::Set(char S, std::uint16_t NN) {
  iSys = S;
  sPrn = NN;
  TestSat();
}

void rSat::SetISys(char S) {
  iSys = S;
  TestSys();
}

void rSat::SetSPrn(std::uint16_t NN) {
  sPrn = NN;
  TestPrn();
}

rSat& rSat::operator=(const rSat& other) {
  // Self-assignment returns before the test, so it is the one assignment an unset satellite
  // survives.
  if (this == &other) return *this;
  iSys = other.iSys;
  sPrn = other.sPrn;
  TestSat();
  return *this;
}

rSat& rSat::operator=(const char* chs) {
  // A code shorter than three characters reads its missing characters as NUL.
  char code[3] = {0, 0, 0};
  for (int i = 0; i < 3 && chs[i] != '\0'; ++i) code[i] = chs[i];
  iSys = code[0];
  if (code[1] != ' ')
    sPrn = static_cast<std::uint16_t>(10 * (code[1] - '0') + (code[2] - '0'));
  else
    sPrn = static_cast<std::uint16_t>(code[2] - '0');
  // Codes must become letters before TestSat, which knows letters only: "101" gives '1' and 1,
  // then 'R' and 1.
  for (int k = 0; Codes[k] != '\0'; ++k)
    if (iSys == Codes[k]) {
      iSys = Letters[k];
      break;
    }
  TestSat();
  return *this;
}

bool rSat::operator==(const rSat& other) const {
  return iSys == other.iSys && sPrn == other.sPrn;
}

bool rSat::operator==(const char* rs) const {
  return rs[0] == iSys && 10 * (rs[1] - '0') + (rs[2] - '0') == static_cast<int>(sPrn);
}

// Systems sort by character code, C E G I J R S, not in the order of Letters; the number decides
// only within one system, so G32 comes before R01.
bool rSat::operator>(const rSat& other) const {
  if (iSys != other.iSys) return iSys > other.iSys;
  return sPrn > other.sPrn;
}

bool rSat::operator<(const rSat& other) const {
  if (iSys != other.iSys) return iSys < other.iSys;
  return sPrn < other.sPrn;
}

std::ostream& operator<<(std::ostream& out, const rSat& s) {
  if (rSns::StyleType == rSns::NEWSTYLE) {
    out << s.iSys;
  } else {
    // A lower-case letter has no code and writes nothing.
    for (int k = 0; Letters[k] != '\0'; ++k)
      if (s.iSys == Letters[k]) {
        out << Codes[k];
        break;
      }
  }
  // The width lasts for one insertion but the fill character stays on the stream, hence the reset
  // to a blank.
  out << std::setfill('0') << std::setw(2) << s.sPrn << std::setfill(' ');
  return out;
}

std::ostream& operator<<(std::ostream& out, const myList<rSat>& list) {
  const long n = list.Length();
  const char* undefined = "\t... UNDEFINED ...";
  switch (iomlns::PrintType) {
    case iomlns::RAW:
      out << std::setw(3) << n << " > ";
      if (n == 0) out << '\n' << undefined;
      for (long i = 0; i < n; ++i) {
        if (i > 0) out << ' ';
        out << list(i);
      }
      break;
    case iomlns::EMPTY:
      if (n == 0) out << '\n' << undefined;
      for (long i = 0; i < n; ++i) out << list(i);
      break;
    case iomlns::ORIGINAL:
      out << "\nLIST: [ " << list.NRow() << " , " << list.NCol() << " ]-> " << iomlns::title
          << '\n';
      out << std::fixed << std::setprecision(iomlns::ndec);
      // Leaving here keeps a list of 3 rows and 0 columns from adding three empty lines.
      if (n == 0) {
        out << '\n' << undefined << '\n';
        break;
      }
      for (long i = 0; i < list.NRow(); ++i) {
        // The width reaches only the first character of a satellite: with width 10, G01 takes 9
        // blanks, 'G' and "01", 12 characters in all.
        for (long j = 0; j < list.NCol(); ++j)
          out << std::setw(iomlns::width) << list(i * list.NCol() + j);
        out << '\n';
      }
      break;
    default:
      break;
  }
  return out;
}

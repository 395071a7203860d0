/*
 * Keeps a satellite list both whole, in Rec, and split into one list and count for each of seven
 * systems. Parse and SetManually fill Rec and then call SplitBySystem, which rebuilds the split
 * from it; ExcludeSatellite instead removes one entry from both sides. SystemList is the single
 * place that maps a system letter to its list and count. Code that changes Rec directly has to
 * restore this agreement itself.
 */
#include "pgminc/pSats.h"

#include <cstdio>
#include <cstring>
#include <iomanip>
#include <string>

#include "pgminc/ProgramError.h"
#include "pgminc/ProgramOutput.h"
#include "pgminc/ProgramUtil.h"

namespace {

// Check and PrintAvailable call this when SystemList returns null, so past that test they can use
// the list freely.
[[noreturn]] void UnknownSystem(const char* routine, char sSys) {
  char msg[96];
  std::snprintf(msg, sizeof msg,
                "Input satellite system >%c< not defined i.e. from list [G|R|E|C|S|J|I]!", sSys);
  ProgramError(routine, msg, false);
}

struct SystemLabels {
  char sys;
  const char* list;
  const char* system;
  const char* available;
};

// Needs an entry for each letter that SystemList accepts: PrintAvailable searches this table
// without an end check and would run past it for a missing letter.
const SystemLabels Labels[] = {
    {'G', "  List of GPS satellites  : ", "  GPS satellites          : ",
     "  Available               :      "},
    {'R', "  List of GLONASS satellites  : ", "  GLONASS satellites          : ",
     "  Available                   :      "},
    {'E', "  List of GALILEO satellites  : ", "  GALILEO satellites          : ",
     "  Available                   :      "},
    {'C', "  List of BDS satellites  : ", "  BDS satellites          : ",
     "  Available               :      "},
    {'S', "  List of SBAS satellites  : ", "  SBAS satellites          : ",
     "  Available                :      "},
    {'J', "  List of QZSS satellites  : ", "  QZSS satellites          : ",
     "  Available                :      "},
    {'I', "  List of IRNSS satellites  : ", "  IRNSS satellites          : ",
     "  Available                :      "},
};

}  // namespace

// Hands back the members themselves, not copies, so callers change the object through the result
// and through `count`.
myList<rSat>* pSats::SystemList(char sSys, std::int32_t*& count) {
  switch (sSys) {
    case 'G': count = &nRecG; return &RecG;
    case 'R': count = &nRecR; return &RecR;
    case 'E': count = &nRecE; return &RecE;
    case 'C': count = &nRecC; return &RecC;
    case 'S': count = &nRecS; return &RecS;
    case 'J': count = &nRecJ; return &RecJ;
    case 'I': count = &nRecI; return &RecI;
    default: count = nullptr; return nullptr;
  }
}

// The per-system lists always hold exactly the satellites of `Rec`: they are
// rebuilt here, so that a second list given for the option replaces the first
// one in them too.  A lower-case letter belongs to no system.
void pSats::SplitBySystem() {
  // All lists are emptied before filling because PushBack only appends.
  for (char s : {'G', 'R', 'E', 'C', 'S', 'J', 'I'}) {
    std::int32_t* count;
    SystemList(s, count)->Resize(0, 0);
  }
  for (long k = 0; k < Rec.Length(); ++k) {
    rSat& sat = Rec(k);
    std::int32_t* count;
    myList<rSat>* list = SystemList(sat.GetISys(), count);
    // A satellite of another system stays in Rec but enters no system list, so the seven counts
    // can add up to less than nRec.
    if (list != nullptr) list->PushBack(sat);
  }
  // Counts are taken only after all satellites are distributed, and also reach 0 for systems that
  // have none.
  for (char s : {'G', 'R', 'E', 'C', 'S', 'J', 'I'}) {
    std::int32_t* count;
    myList<rSat>* list = SystemList(s, count);
    *count = static_cast<std::int32_t>(list->Length());
  }
}

void pSats::Parse(const char* line, int pos, bool V, const char* fun, const char* prt) {
  const std::size_t full = std::strlen(line);
  const std::string value =
      (pos >= 0 && static_cast<std::size_t>(pos) <= full) ? std::string(line + pos) : "";
  // n codes of three characters with n - 1 separators take 4n - 1 characters: "G01,G02,J12,R03"
  // has 15, and 16 / 4 = 4 codes. An empty value gives 1 and is refused.
  if ((value.size() + 1) % 4 != 0) {
    ProgramWarning("Function:   pSats::Parse(...)",
                   "Format of input LIST OF SATELLITES not defined correctly  - form as "
                   ">G01,G02,J12,R03<!");
  } else {
    const std::size_t n = (value.size() + 1) / 4;
    // nRec is a 32-bit count, so a larger number must be stopped before the cast.
    if (n > static_cast<std::size_t>(INT32_MAX))
      ProgramError("Function:   pSats::Parse(...)", "List of satellites too long", false);
    nRec = static_cast<std::int32_t>(n);
    Rec.Resize(nRec, 1);
    // Code k starts at 4k: for k = 2 the characters 8 to 10 of the example give "J12". The
    // separators are skipped unread.
    for (long k = 0; k < nRec; ++k) Rec(k) = value.substr(4 * k, 3).c_str();
    // The print type is shared state outside this class, so it is set before a list is written
    // here, in Print and in PrintAvailable.
    iomlns::PrintType = iomlns::RAW;
    if (V) ProgramCerrPrintItem(prgutil::ProgName, fun, prt, Rec, 0, 0);
    isSet = true;
  }
  // Also runs after a refused value; Rec is unchanged then, so the split comes out as before.
  SplitBySystem();
}

void pSats::SetManually(myList<rSat>& Sats) {
  nRec = static_cast<std::int32_t>(Sats.Length());
  Rec = Sats;
  SplitBySystem();
  isSet = true;
}

void pSats::Check(myList<rSat>& Sats, myList<bool>& isSat, char sSys) {
  std::int32_t* count;
  myList<rSat>* list = SystemList(sSys, count);
  if (list == nullptr) UnknownSystem("Function:   pSats::Check(...)", sSys);
  if (list->Length() == 0) return;
  // The loop below only ever writes true, so the entries have to start as false.
  isSat.Resize(list->Length(), 1, false);
  for (long k = 0; k < list->Length(); ++k)
    if (Sats.Find((*list)(k))) isSat(k) = true;
}

void pSats::Print(const char* desc, std::ostream& out) {
  out << desc;
  if (isSet) {
    iomlns::PrintType = iomlns::RAW;
    out << Rec;
  } else {
    out << " ---";
  }
  out << std::endl;
}

void pSats::PrintAvailable(const char* defined, myList<bool>& iss, char sSys,
                           std::ostream& out) {
  iomlns::PrintType = iomlns::RAW;
  std::int32_t* count;
  myList<rSat>* list = SystemList(sSys, count);
  if (list == nullptr) UnknownSystem("Function:   pSats::PrintAvailable(...)", sSys);
  const SystemLabels* labels = Labels;
  while (labels->sys != sSys) ++labels;
  out << labels->list << defined << std::endl;
  out << labels->system << *list << std::endl;
  out << labels->available;
  // The number of marks follows `iss`, not the satellite list, so the caller should pass the flags
  // that Check filled for the same system.
  for (long k = 0; k < iss.Length(); ++k) out << std::setw(4) << (iss(k) ? 'X' : '-');
  out << std::endl << std::endl;
}

void pSats::Reset() {
  isSet = false;
  Rec.Resize(0, 0);
  // With Rec already empty this clears the seven lists and their counts; nRec is not covered by it
  // and is set separately.
  SplitBySystem();
  nRec = 0;
}

void pSats::ExcludeSatellite(rSat& gS) {
  // Finds the first match only, so a satellite listed twice loses one entry per call.
  const long at = Rec.IndexFirst(gS);
  if (at < 0) return;
  Rec.Remove(at);
  --nRec;
  std::int32_t* count;
  myList<rSat>* list = SystemList(gS.GetISys(), count);
  if (list == nullptr) return;
  const long inSystem = list->IndexFirst(gS);
  if (inSystem < 0) return;
  list->Remove(inSystem);
  // Lowered together with the list so that the count stays equal to its length.
  --*count;
}

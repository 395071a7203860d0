// Satellite-list option: codes of three characters separated by one
// character each, such as G01,G02,J12,R03; the list is also kept per system.
#pragma once

#include <cstdint>
#include <ostream>

#include "gdata/myList.h"
#include "gdata/rSat.h"

class pSats {
 public:
  pSats() = default;
  ~pSats() = default;

  bool IsSet() const { return isSet; }

  // A value whose length + 1 is no multiple of 4 is refused with a warning.
  void Parse(const char* line, int pos, bool V, const char* fun, const char* prt);
  void SetManually(myList<rSat>& Sats);
  // For the system `sSys` (G, R, E, C, S, J, I): isSat(k) tells whether `Sats`
  // holds the k-th satellite of that system's list; an empty system list
  // leaves `isSat` as it was.
  void Check(myList<rSat>& Sats, myList<bool>& isSat, char sSys);
  void Print(const char* desc, std::ostream& out);
  void PrintAvailable(const char* defined, myList<bool>& iss, char sSys, std::ostream& out);
  void Reset();
  void ExcludeSatellite(rSat& gS);

 private:
  // The list and count of the system letter `sSys`; null for any other letter.
  myList<rSat>* SystemList(char sSys, std::int32_t*& count);
  // Builds the per-system lists and counts from `Rec`.
  void SplitBySystem();

  bool isSet = false;

 public:
  myList<rSat> Rec;
  myList<rSat> RecG, RecR, RecE, RecC, RecS, RecJ, RecI;
  std::int32_t nRec = 0;
  std::int32_t nRecG = 0, nRecR = 0, nRecE = 0, nRecC = 0, nRecS = 0, nRecJ = 0, nRecI = 0;
};

/*
 * Implements the text, switch and list-choice options. A Parse call cuts the value out of the
 * argument, by index through Rest or after a marker character, stores it, traces it in verbose
 * mode and marks the option as given; Print later shows the value only if that mark is set. A
 * pEnum needs its entries from SetList before SetDefault or Parse, since both end the program on
 * an empty list.
 */
#include "pgminc/pOptions.h"

#include <cctype>
#include <cstring>
#include <iostream>

#include "functions/cfilef.h"
#include "pgminc/ProgramError.h"
#include "pgminc/ProgramOutput.h"
#include "pgminc/ProgramUtil.h"

namespace {

// The rest of `line` from `pos`; a start beyond the end gives the empty text.
std::string Rest(const char* line, int pos) {
  const std::size_t len = std::strlen(line);
  // An index equal to the length is accepted and also gives the empty text, as for a key with no
  // value after it.
  if (pos < 0 || static_cast<std::size_t>(pos) > len) return std::string();
  return std::string(line + pos);
}

const char* Unset = " ---";

}  // namespace

// ---------------------------------------------------------------- pChars

void pChars::Store(const char* value, bool V, const char* fun, const char* prt,
                   const char* dsc) {
  // Rec takes its own copy, which matters because the index forms of Parse pass the text of a
  // temporary string that is gone after the call.
  Rec = value;
  if (V) {
    if (dsc == nullptr)
      ProgramCerrPrintItem(prgutil::ProgName, fun, prt, Rec, 0, 0);
    else
      ProgramCerrPrintItem(prgutil::ProgName, fun, prt, dsc, 0, 0);
  }
  isSet = true;
}

void pChars::Parse(const char* line, int pos, bool V, const char* fun, const char* prt) {
  Store(Rest(line, pos).c_str(), V, fun, prt, nullptr);
}

void pChars::Parse(const char* line, int pos, bool V, const char* fun, const char* prt,
                   const char* dsc) {
  Store(Rest(line, pos).c_str(), V, fun, prt, dsc);
}

void pChars::Parse(const char* line, char c, bool V, const char* fun, const char* prt) {
  const char* at = std::strchr(line, c);
  // strchr finds the terminating null when asked for '\0', and at + 1 would then point past the
  // end of the line.
  if (at == nullptr || c == '\0') return;
  Store(at + 1, V, fun, prt, nullptr);
}

void pChars::Parse(const char* line, char c, bool V, const char* fun, const char* prt,
                   const char* dsc) {
  const char* at = std::strchr(line, c);
  if (at == nullptr || c == '\0') return;
  Store(at + 1, V, fun, prt, dsc);
}

void pChars::Print(const char* desc, std::ostream& out) const {
  out << desc << (isSet ? Rec.c_str() : Unset) << std::endl;
}

void pChars::Print(const char* desc, std::ostream& out, const char* cnf) const {
  out << desc << (isSet ? cnf : Unset) << std::endl;
}

// Looks at Rec alone, not at the set mark.
bool pChars::IfExistF() const { return FileExists(Rec); }

void pChars::Reset() {
  isSet = false;
  Rec.clear();
}

// ---------------------------------------------------------------- pBool

void pBool::Set(bool V, const char* fun, const char* prt) {
  if (V) ProgramCerrPrintItem(prgutil::ProgName, fun, prt, " Y", 0, 0);
  isSet = true;
}

void pBool::Parse(const char*, int, bool V, const char* fun, const char* prt) {
  Set(V, fun, prt);
}

void pBool::Parse(const char* line, int pos, bool V, const char* fun, const char* prt,
                  const char* text) {
  // The search runs in `text`, not in the argument: "AB" is accepted for the text "XABY", "AC" is
  // not. An empty rest occurs in any text, so the bare key sets the switch.
  if (std::strstr(text, Rest(line, pos).c_str()) == nullptr) return;
  Set(V, fun, prt);
}

void pBool::Parse(const char* line, char c, bool V, const char* fun, const char* prt) {
  if (c == '\0' || std::strchr(line, c) == nullptr) return;
  Set(V, fun, prt);
}

void pBool::Parse(const char* line, char c, bool V, const char* fun, const char* prt,
                  const char* text) {
  // A null marker is turned into "not found" here, so at + 1 below stays inside the line.
  const char* at = c == '\0' ? nullptr : std::strchr(line, c);
  if (at == nullptr || std::strstr(text, at + 1) == nullptr) return;
  Set(V, fun, prt);
}

void pBool::Print(const char* desc, std::ostream& out) const {
  out << desc << (isSet ? " YES" : Unset) << std::endl;
}

// ---------------------------------------------------------------- pEnum

void pEnum::SetList(const char* tP, const char* tD) {
  // The three lists grow together, so one index addresses the code, description and token of the
  // same entry; the first entry gets code 0.
  Type.PushBack(nType);
  tDesc.PushBack(std::string(tD));
  tParse.PushBack(std::string(tP));
  ++nType;
}

void pEnum::SetDefault(const char* tP) {
  if (nType == 0)
    ProgramError("Function:   pEnum::SetDefault(...)",
                 "List of ENUM values has NOT been SET/DEFINED!", false);
  const std::size_t n = std::strlen(tP);
  for (int i = 0; i < nType; ++i) {
    // Compares only the first n characters of the token: "GP" picks "GPS". An empty tP therefore
    // picks entry 0.
    if (tParse(i).compare(0, n, tP) == 0) {
      Rec = i;
      return;
    }
  }
  const std::string text =
      std::string("Default type of ENUM >") + tP + "< data does not match any of predefined!";
  ProgramWarning("Function:   pEnum::SetDefault(...)", text.c_str());
}

bool pEnum::TestParse(const char* tp) const {
  // Guards the access below, as Rec is 0 even when the list is empty. A choice made by SetDefault
  // counts here too.
  if (nType == 0) return false;
  return tParse(Rec) == tp;
}

void pEnum::Parse(const char* line, int pos, bool V, const char* fun, const char* prt) {
  std::string value = Rest(line, pos);
  // Only the value is upper-cased, so a token with lower-case letters can never match. The cast to
  // unsigned char is needed because toupper is undefined for negative values other than EOF.
  for (char& ch : value) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  if (nType == 0)
    ProgramError("Function:   pEnum::Parse(...)", "List of ENUM values has NOT been SET/DEFINED!",
                 false);
  for (int i = 0; i < nType; ++i) {
    // The token may stand anywhere in the value and the first hit wins: with "IGS" listed before
    // "IGS14", the value "igs14" picks "IGS". List the longer token first.
    if (value.find(tParse(i)) != std::string::npos) {
      Rec = i;
      if (V) ProgramCerrPrintItem(prgutil::ProgName, fun, prt, tDesc(Rec), 0, 0);
      isSet = true;
      return;
    }
  }
  const std::string text =
      "Input type of ENUM >" + value + "< data does not match any of predefined!";
  // The earlier choice and the set mark stay unchanged after this warning.
  ProgramWarning("Function:   pEnum::Parse(...)", text.c_str());
}

void pEnum::Print(const char* desc, std::ostream& out) const {
  out << desc << (isSet ? tDesc(Rec).c_str() : Unset) << std::endl;
}

void pEnum::Reset() {
  // The entries go as well as the choice, so SetList has to run again before the next SetDefault
  // or Parse.
  nType = 0;
  Rec = 0;
  isSet = false;
  tParse.Resize(0, 0);
  tDesc.Resize(0, 0);
  Type.Resize(0, 0);
}

// Command-line option objects: a text, a switch and a choice out of a list.
//
// The program matches an option's key itself and hands the whole argument to
// `Parse` with `pos`, the index at which the value starts (2 after a one-letter
// key, 3 after a two-letter key).  In verbose mode `Parse` writes one trace line
// to standard error naming the program, the calling routine `fun` and the label
// `prt`; `Print` writes the settings echo: a label and the value, or " ---".
#pragma once

#include <ostream>
#include <string>

#include "gdata/myList.h"

// A text option (file name, frame name).  The value is held whole, however long.
class pChars {
 public:
  pChars() = default;
  ~pChars() = default;

  bool IsSet() const { return isSet; }

  // The value is the rest of `line` from index `pos`; the trace shows the value.
  void Parse(const char* line, int pos, bool V, const char* fun, const char* prt);
  // As above, the trace shows `dsc` in place of the value.
  void Parse(const char* line, int pos, bool V, const char* fun, const char* prt,
             const char* dsc);
  // The value is the text after the first `c` in `line`; without a `c` nothing changes.
  void Parse(const char* line, char c, bool V, const char* fun, const char* prt);
  void Parse(const char* line, char c, bool V, const char* fun, const char* prt,
             const char* dsc);

  void Print(const char* desc, std::ostream& out) const;
  // Shows the text `cnf` in place of the value of a given option.
  void Print(const char* desc, std::ostream& out, const char* cnf) const;

  // The file named by the value opens for reading.
  bool IfExistF() const;
  // The value is the empty text.
  bool CheckEmpty() const { return Rec.empty(); }
  void Reset();

  std::string Rec;

 private:
  void Store(const char* value, bool V, const char* fun, const char* prt, const char* dsc);

  bool isSet = false;
};

// A switch: its value is only its presence.
class pBool {
 public:
  pBool() = default;
  ~pBool() = default;

  bool IsSet() const { return isSet; }

  // Set by the key alone, whatever follows it.
  void Parse(const char* line, int pos, bool V, const char* fun, const char* prt);
  // Set only when the rest of `line` from `pos` occurs in `text`.
  void Parse(const char* line, int pos, bool V, const char* fun, const char* prt,
             const char* text);
  // Set only when `line` contains `c`.
  void Parse(const char* line, char c, bool V, const char* fun, const char* prt);
  // Set only when `line` contains `c` and the text after the first `c` occurs in `text`.
  void Parse(const char* line, char c, bool V, const char* fun, const char* prt,
             const char* text);

  void Print(const char* desc, std::ostream& out) const;
  void Reset() { isSet = false; }

 private:
  void Set(bool V, const char* fun, const char* prt);

  bool isSet = false;
};

// One choice out of a list of entries; entry i has the code i, a description
// (what the trace and the echo show) and a match token (what `Parse` looks for).
class pEnum {
 public:
  pEnum() = default;
  ~pEnum() = default;

  bool IsSet() const { return isSet; }

  void SetList(const char* tP, const char* tD);
  // Chooses the first entry whose token begins with `tP`, without marking the
  // option as given.
  void SetDefault(const char* tP);
  // The token of the chosen entry equals `tp`.
  bool TestParse(const char* tp) const;
  // Chooses the first entry whose token occurs in the upper-cased value.
  void Parse(const char* line, int pos, bool V, const char* fun, const char* prt);
  void Print(const char* desc, std::ostream& out) const;
  void Reset();

 private:
  bool isSet = false;

 public:
  int Rec = 0;
  int nType = 0;
  myList<int> Type;
  myList<std::string> tDesc;
  myList<std::string> tParse;
};

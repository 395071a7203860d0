// Date option: a calendar date, a time of day or both, given right after the
// option's key in one of three fixed-column forms.
#pragma once

#include <ostream>

#include "gdata/TimeClasses.h"

class pDate {
 public:
  pDate();
  ~pDate() = default;

  bool IsSet() const { return isSet; }
  // Second of the day of the value.
  long double GetDaySecs() const { return dRec.GetDaySecond(); }

  // `Format` is ymdhmsns::YMDHMS ("YYYY-MM-DD hh:mm:ss.s"), YMD ("YYYY-MM-DD",
  // the time of day stays) or HMS ("hh:mm:ss", the date stays); each field is
  // read at its fixed offset, so any one character separates the fields.
  void Parse(const char* line, int pos, bool V, const char* fun, const char* prt, int Format);
  // Shows the value in the form in which it was given.
  void Print(const char* desc, std::ostream& out) const;
  void SetManually(mjd inmjd);
  void Reset();

 private:
  bool isSet = false;
  int DFormat = 0;

 public:
  mjd Rec;
  ymdhms dRec;
};

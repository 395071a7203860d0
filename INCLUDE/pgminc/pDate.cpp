/*
 * Reads a date option from fixed columns and keeps it twice, as calendar fields in dRec and as a
 * day count in Rec. Parse fills dRec and derives Rec from it, while SetManually goes the other
 * way, so both describe the same instant. The form last given is remembered in DFormat and handed
 * to the ymdhmsns output setting before the value is printed.
 */
#include "pgminc/pDate.h"

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "gdata/TimeConversions.h"
#include "pgminc/ProgramError.h"
#include "pgminc/ProgramOutput.h"
#include "pgminc/ProgramUtil.h"

namespace {

// The whole number at `off` of the value `t` of length `len`; 0 at or beyond
// its end.  A number outside 0..65535 (a negative one included) becomes 65535,
// which no calendar field accepts, so it is never wrapped into a valid field.
std::uint16_t Field(const char* t, std::size_t len, std::size_t off) {
  if (off >= len) return 0;
  // strtol sets errno on overflow but does not clear it on success, so an old ERANGE would spoil a
  // good number.
  errno = 0;
  const long v = std::strtol(t + off, nullptr, 10);
  if (errno == ERANGE || v < 0 || v > UINT16_MAX) return UINT16_MAX;
  return static_cast<std::uint16_t>(v);
}

// Keeps the fraction that Field would drop: "08.5" gives 8.5.
long double Seconds(const char* t, std::size_t len, std::size_t off) {
  if (off >= len) return 0;
  return std::atof(t + off);
}

void Epoch2000(mjd& Rec, ymdhms& dRec) {
  // Modified Julian Date 51544 is 2000-01-01, the same day as the calendar value below.
  Rec.Set(51544, 0);
  dRec.Set(2000, 1, 1, 0, 0, 0);
}

}  // namespace

pDate::pDate() { Epoch2000(Rec, dRec); }

void pDate::Parse(const char* line, int pos, bool V, const char* fun, const char* prt,
                  int Format) {
  const std::size_t full = std::strlen(line);
  // A start outside the line gives the empty text, for which each field reads as 0.
  const char* t = (pos >= 0 && static_cast<std::size_t>(pos) <= full) ? line + pos : "";
  const std::size_t len = std::strlen(t);
  switch (Format) {
    case ymdhmsns::YMDHMS:
      // For "2024-03-05 06:07:08.5" the offsets 0, 5, 8, 11, 14 and 17 give 2024, 3, 5, 6, 7 and
      // 8.5; each number ends at the separator after it.
      dRec.SetYear(Field(t, len, 0));
      dRec.SetMonth(Field(t, len, 5));
      dRec.SetDay(Field(t, len, 8));
      dRec.SetHour(Field(t, len, 11));
      dRec.SetMinute(Field(t, len, 14));
      dRec.SetSecond(Seconds(t, len, 17));
      break;
    case ymdhmsns::YMD:
      dRec.SetYear(Field(t, len, 0));
      dRec.SetMonth(Field(t, len, 5));
      dRec.SetDay(Field(t, len, 8));
      break;
    case ymdhmsns::HMS:
      dRec.SetHour(Field(t, len, 0));
      dRec.SetMinute(Field(t, len, 3));
      dRec.SetSecond(Field(t, len, 6));
      break;
    default:
      ProgramWarning("Function:   pDate::Parse(...)",
                     "Format of input date not defined correctly  - from list [YMDHMS,YMD,HMS]!");
      break;
  }
  // An unknown format only warns: value, form and set mark stay as they were.
  if (Format == ymdhmsns::YMDHMS || Format == ymdhmsns::YMD || Format == ymdhmsns::HMS) {
    isSet = true;
    Rec = ymdhms2mjd(dRec);
    ymdhmsns::PrintFormat = static_cast<std::uint16_t>(Format);
    DFormat = Format;
  }
  if (V) ProgramCerrPrintItem(prgutil::ProgName, fun, prt, dRec, 0, 0);
}

void pDate::Print(const char* desc, std::ostream& out) const {
  // The output form is shared state that parsing another date may have changed, so it is set again
  // from this object.
  ymdhmsns::PrintFormat = static_cast<std::uint16_t>(DFormat);
  out << desc;
  if (isSet)
    out << dRec;
  else
    out << " ---";
  out << std::endl;
}

void pDate::SetManually(mjd inmjd) {
  isSet = true;
  Rec = inmjd;
  dRec = mjd2ymdhms(inmjd);
  DFormat = 0;
}

void pDate::Reset() {
  isSet = false;
  Epoch2000(Rec, dRec);
  DFormat = 0;
}

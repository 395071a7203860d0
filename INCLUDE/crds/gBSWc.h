// One station of a BSW coordinate list: epoch, position, its standard
// deviations and the marker name.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

#include "gdata/TimeClasses.h"
#include "gdata/xyz.h"

class gBSWc {
 public:
  std::string Pt;
  mjd eph;
  xyz Pos;
  xyz sPos;
  std::int32_t nValsInLine;

  gBSWc();
  gBSWc(std::string& pt, mjd& ep, xyz& pos, xyz& spos, std::int32_t nvals);
  gBSWc(const gBSWc&) = default;
  gBSWc& operator=(const gBSWc&) = default;
  ~gBSWc() = default;

  // Fills the record from one line of 9 words; a line that does not fit ends the run.
  void Parse(const char* line);

  // Whether the writer's columns hold the position and the sigmas.
  bool InLayout() const;

  std::int32_t GetNValsInLine() const { return nValsInLine; }
  std::string& ValPt() { return Pt; }
  mjd& ValEph() { return eph; }
  xyz& ValPos() { return Pos; }
  xyz& ValSPos() { return sPos; }

  friend std::ostream& operator<<(std::ostream& out, gBSWc& rc);
  friend std::istream& operator>>(std::istream& inp, gBSWc& rc);
};

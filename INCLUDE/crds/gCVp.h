// One station of a CV coordinate and velocity list: identifier, marker name,
// Cartesian position and velocity with their standard deviations, the
// ellipsoidal position with the sigmas of its components, the local velocity
// with its sigmas, and the epoch (calendar date and time in the file).
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

#include "gdata/TimeClasses.h"
#include "gdata/flh.h"
#include "gdata/neu.h"
#include "gdata/xyz.h"

class gCVp {
 public:
  std::int32_t Id;
  std::string Pt;
  xyz xPos;
  xyz sxPos;
  xyz xVel;
  xyz sxVel;
  flh gPos;
  neu sgPos;
  neu gVel;
  neu sgVel;
  mjd eph;
  std::int32_t nValsInLine;

  gCVp();
  gCVp(std::int32_t id, std::string& pt, xyz& xpos, xyz& sxpos, xyz& xvel, xyz& sxvel, flh& gpos,
       neu& sgpos, neu& gvel, neu& sgvel, mjd& ep, std::int32_t nvals);
  // Copies test the ellipsoidal position's range and the epoch.
  gCVp(const gCVp&) = default;
  gCVp& operator=(const gCVp& rc) = default;
  ~gCVp() = default;

  // Fills the record from one line of 28 words; a line that does not fit ends the run.
  void Parse(const char* line);

  // Whether the writer's columns hold every number of the record.
  bool InLayout() const;

  std::int32_t GetNValsInLine() const { return nValsInLine; }
  std::int32_t& ValId() { return Id; }
  std::string& ValPt() { return Pt; }
  xyz& ValXPos() { return xPos; }
  xyz& ValSXPos() { return sxPos; }
  xyz& ValXVel() { return xVel; }
  xyz& ValSXVel() { return sxVel; }
  flh& ValGPos() { return gPos; }
  neu& ValSGPos() { return sgPos; }
  neu& ValGVel() { return gVel; }
  neu& ValSGVel() { return sgVel; }
  mjd& ValEph() { return eph; }

  friend std::ostream& operator<<(std::ostream& out, gCVp& rc);
  friend std::istream& operator>>(std::istream& inp, gCVp& rc);
};

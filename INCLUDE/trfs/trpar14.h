// One set of the 14-parameter similarity transformation between two frames,
// and the process-wide settings of its writer.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

namespace trpar14ns {
enum : unsigned short { FILE = 0, OUT = 1 };
// Layout of the writer: FILE one line, OUT the report table.
extern unsigned short PrintType;
// The chosen set is used from its final to its starting frame (all fourteen
// values negated, the reference epoch kept).
extern bool InverseTPars;
}  // namespace trpar14ns

// Translations in m, scale in plain ratio, rotations in rad, rates per year;
// the parameter file holds mm, ppb and mas.
class trpar14 {
 public:
  std::string inFrame;
  std::string outFrame;
  long double eph;
  long double TX, TY, TZ;
  long double D;
  long double RX, RY, RZ;
  long double dTX, dTY, dTZ;
  long double dD;
  long double dRX, dRY, dRZ;
  std::int32_t nValsInLine;

  trpar14();
  trpar14(std::string& iF, std::string& oF, long double ep, long double tx, long double ty,
          long double tz, long double d, long double rx, long double ry, long double rz,
          long double dtx, long double dty, long double dtz, long double dd, long double drx,
          long double dry, long double drz, std::int32_t nvals);
  trpar14(const trpar14& tp) = default;
  trpar14& operator=(const trpar14& tp) = default;
  ~trpar14() = default;

  // Fills the set from one parameter-file line of 17 words: true when every
  // value read.  A line of another word count, or one with a value that does
  // not read, is warned about and leaves the set unchanged (false).
  bool Parse(const char* line);

  std::int32_t GetNValsInLine() const { return nValsInLine; }
  std::string& ValInFrame() { return inFrame; }
  std::string& ValOutFrame() { return outFrame; }
  long double& ValEph() { return eph; }
  long double& ValTX() { return TX; }
  long double& ValTY() { return TY; }
  long double& ValTZ() { return TZ; }
  long double& ValD() { return D; }
  long double& ValRX() { return RX; }
  long double& ValRY() { return RY; }
  long double& ValRZ() { return RZ; }
  long double& ValdTX() { return dTX; }
  long double& ValdTY() { return dTY; }
  long double& ValdTZ() { return dTZ; }
  long double& ValdD() { return dD; }
  long double& ValdRX() { return dRX; }
  long double& ValdRY() { return dRY; }
  long double& ValdRZ() { return dRZ; }

  friend std::ostream& operator<<(std::ostream& out, trpar14& tp);
  friend std::istream& operator>>(std::istream& inp, trpar14& tp);
};

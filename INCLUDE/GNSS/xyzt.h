// Cartesian vector in metres tied to a time offset dt in seconds.  Text
// layout under the process-wide settings of xyztns.
#pragma once

#include <cstdint>
#include <iosfwd>

#include "gdata/CoordOps.h"
#include "gdata/xyz.h"

namespace xyztns {
enum : unsigned { MM = 1000, CM = 100, M = 1 };
enum : unsigned { S = 1, MS = 1000, MCS = 1000000, NS = 1000000000 };

inline std::uint16_t NDec = 4;
inline std::uint16_t NDecT = 6;
inline std::uint16_t Width = 14;
inline std::uint16_t WidthT = 12;
// The writer appends dt when this is 1.
inline std::uint16_t PrintTime = 1;
// Text holds metres times Unit for CM and MM, metres divided by it otherwise.
inline long double Unit = 1;
// Text holds seconds times UnitT.
inline long double UnitT = 1;
}  // namespace xyztns

class flht;
class neut;
class flh;
class elipsoid;

class xyzt {
 public:
  xyzt() : x(0), y(0), z(0), dt(0) {}
  xyzt(long double xx, long double yy, long double zz, long double tt)
      : x(xx), y(yy), z(zz), dt(tt) {}
  xyzt(const xyzt& p) = default;
  ~xyzt() = default;

  xyzt& operator=(const xyzt& p) = default;

  xyzt& operator+=(const xyzt& p);
  xyzt& operator-=(const xyzt& p);
  // Scale x, y and z; dt stays.
  xyzt& operator*=(long double k);
  xyzt& operator/=(long double k);
  bool operator==(const xyzt& p) const;

  xyzt GetUnitVector(long double sign) const;
  xyzt RotateX(long double a) const;
  xyzt RotateY(long double a) const;
  xyzt RotateZ(long double a) const;

  friend xyzt operator+(const xyzt& p1, const xyzt& p2);
  friend xyzt operator-(const xyzt& p1, const xyzt& p2);
  friend std::istream& operator>>(std::istream& input, xyzt& pos);
  friend std::ostream& operator<<(std::ostream& output, const xyzt& pos);

  friend xyz& xyz::operator=(const xyzt& p);
  friend xyz& xyz::operator+=(const xyzt& p);
  friend xyz& xyz::operator-=(const xyzt& p);
  friend long double operator*(const xyz& p1, const xyzt& p2);

  friend xyzt flht2xyzt(const flht& pos, const elipsoid& elps);
  friend flht xyzt2flht(const xyzt& ecef, const elipsoid& elps);
  friend neut gt2lgt(const xyzt& vec, const flh& tcg);
  friend neut gt2lgt(const xyzt& vec, const flht& tcg);
  friend xyzt lgt2gt(const neut& vec, const flht& tcg);

 private:
  static coordops::Members<xyzt, 4> All() { return {&xyzt::x, &xyzt::y, &xyzt::z, &xyzt::dt}; }
  static coordops::Members<xyzt, 3> Components() { return {&xyzt::x, &xyzt::y, &xyzt::z}; }

  long double x, y, z, dt;
};

// An xyz with an xyzt: the components x, y and z; the dt of the xyzt takes
// no part, and the t of the result is that of the xyz operand (plus or minus
// as the operator says).
xyz operator+(const xyz& p1, const xyzt& p2);
xyz operator+(const xyzt& p1, const xyz& p2);
xyz operator-(const xyz& p1, const xyzt& p2);
xyz operator-(const xyzt& p1, const xyz& p2);
// Dot product of the components.
long double operator*(const xyz& p1, const xyzt& p2);

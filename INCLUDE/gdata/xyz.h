// Cartesian vector: a geocentric position in metres, a velocity in metres per
// year, a difference or three sigmas, with a time value t in seconds that
// travels with it.  Text layout under the process-wide settings of xyzns.
#pragma once

#include <cstdint>
#include <iosfwd>

#include "functions/ZeroBytes.h"
#include "gdata/CoordOps.h"

namespace xyzns {
enum : unsigned { MM = 1000, CM = 100, M = 1 };
enum : unsigned { S = 1, MS = 1000, MCS = 1000000, NS = 1000000000 };

inline std::uint16_t NDec = 4;
inline std::uint16_t NDecT = 6;
inline std::uint16_t Width = 14;
inline std::uint16_t WidthT = 12;
inline bool PrintTime = false;
inline bool ReadTime = false;
// Text holds metres times Unit for CM and MM, metres divided by it otherwise.
inline long double Unit = 1;
// Text holds seconds times UnitT.
inline long double UnitT = 1;
}  // namespace xyzns

class elipsoid;
class flh;
class xyzt;

class xyz {
 public:
  xyz() { ZeroBytes(x, y, z, t); }
  xyz(long double xx, long double yy, long double zz) : x(xx), y(yy), z(zz), t(0) {}
  xyz(long double xx, long double yy, long double zz, long double tt)
      : x(xx), y(yy), z(zz), t(tt) {}
  xyz(const xyz& p) = default;
  ~xyz() = default;

  xyz& operator=(const xyz& p) = default;
  // With an epoch-tagged vector: x, y and z only, its dt and our t untouched.
  xyz& operator=(const xyzt& p);
  xyz& operator+=(const xyzt& p);
  xyz& operator-=(const xyzt& p);

  void Set(long double xx, long double yy, long double zz);
  void SetX(long double xx) { x = xx; }
  void SetY(long double yy) { y = yy; }
  void SetZ(long double zz) { z = zz; }
  long double GetX() const { return x; }
  long double GetY() const { return y; }
  long double GetZ() const { return z; }

  long double GetLength() const;
  xyz GetUnitVector(long double sign) const;
  xyz RotateX(long double a) const;
  xyz RotateY(long double a) const;
  xyz RotateZ(long double a) const;

  xyz& operator+=(const xyz& p);
  xyz& operator-=(const xyz& p);
  xyz& operator*=(long double k);
  xyz& operator/=(long double k);
  bool operator==(const xyz& p) const;

  friend xyz operator+(const xyz& p1, const xyz& p2);
  friend xyz operator-(const xyz& p1, const xyz& p2);
  friend xyz operator*(const xyz& p1, long double a);
  friend xyz operator*(long double a, const xyz& p1);
  friend long double operator*(const xyz& p1, const xyz& p2);
  friend long double operator*(const xyz& p1, const xyzt& p2);
  friend xyz CrossP(const xyz& p1, const xyz& p2);
  friend xyz ElementP(const xyz& p1, const xyz& p2);
  friend xyz sqrt(const xyz& p1);
  friend std::istream& operator>>(std::istream& input, xyz& pos);
  friend std::ostream& operator<<(std::ostream& output, const xyz& pos);

  friend flh xyz2flh(const xyz& ecef, const elipsoid& elps);

 private:
  static coordops::Members<xyz, 4> All() { return {&xyz::x, &xyz::y, &xyz::z, &xyz::t}; }
  static coordops::Members<xyz, 3> Components() { return {&xyz::x, &xyz::y, &xyz::z}; }

  long double x, y, z, t;
};

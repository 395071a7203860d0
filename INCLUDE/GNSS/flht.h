// Ellipsoidal position tied to a time offset: latitude f and longitude l in
// radians, ellipsoidal height h in metres, dt in seconds.  Construction from
// values, copying, assignment, += and -= keep -pi/2 <= f <= pi/2 and
// -pi <= l <= pi (the library's pi, bounds inclusive) and end the run
// otherwise; the default constructor, Set and the reader do not test.  Text
// layout under the process-wide settings of flhtns.
#pragma once

#include <cstdint>
#include <iosfwd>

#include "gdata/CoordOps.h"

namespace flhtns {
// Angle formats of latitude and longitude in text.
enum : unsigned { RAD = 0, DEG = 1, DMS = 2, DMSV = 3 };
enum : unsigned { S = 1, MS = 1000, NS = 1000000000 };

inline std::uint16_t NDecFL = 8;
inline std::uint16_t NDecH = 4;
inline std::uint16_t NDecT = 6;
inline std::uint16_t WidthFL = 12;
inline std::uint16_t WidthH = 10;
inline std::uint16_t WidthT = 12;
inline std::uint16_t Unit = RAD;
// Text holds seconds times UnitT.
inline std::uint16_t UnitT = 1;
}  // namespace flhtns

class xyzt;
class neut;
class flh;
class elipsoid;
template <class IT>
class matrix;

class flht {
 public:
  flht() : f(0), l(0), h(0), dt(0) {}
  flht(long double fi, long double la, long double hh, long double tt);
  flht(const flht& p);
  ~flht() {}

  flht& operator=(const flht& p);

  void Set(long double fi, long double la, long double hh, long double tt);

  flht& operator+=(const flht& p);
  flht& operator-=(const flht& p);
  bool operator==(const flht& p) const;

  friend flht operator+(const flht& p1, const flht& p2);
  friend flht operator-(const flht& p1, const flht& p2);
  friend std::istream& operator>>(std::istream& input, flht& pos);
  friend std::ostream& operator<<(std::ostream& output, const flht& pos);

  friend xyzt flht2xyzt(const flht& pos, const elipsoid& elps);
  friend neut gt2lgt(const xyzt& vec, const flht& tcg);
  friend xyzt lgt2gt(const neut& vec, const flht& tcg);
  friend void g2lg(const matrix<long double>& S, const flht& tcg, matrix<long double>& Syy);

 private:
  static coordops::Members<flht, 4> All() { return {&flht::f, &flht::l, &flht::h, &flht::dt}; }
  bool TestFi() const;
  bool TestLa() const;
  void TestPos() const;
  [[noreturn]] void Error(const char* error) const;

  long double f, l, h, dt;
};

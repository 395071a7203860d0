// Ellipsoidal position: latitude f and longitude l in radians, ellipsoidal
// height h in metres, with a time value t in seconds.  Construction from
// values, copying, assignment, += and -= and reading keep
// -pi/2 <= f <= pi/2 and -pi <= l <= pi (the library's pi, bounds inclusive)
// and end the run otherwise; the default constructor and Set do not test.
// Text layout under the process-wide settings of flhns.
#pragma once

#include <cstdint>
#include <iosfwd>

#include "gdata/CoordOps.h"

namespace flhns {
enum : unsigned { RAD = 0, DEG = 1, GON = 2, DMS = 3, DMSV = 4, SINEX = 5 };
enum : unsigned { S = 1, MS = 1000, NS = 1000000000 };

inline std::uint16_t NDecFL = 8;
inline std::uint16_t NDecH = 4;
inline std::uint16_t NDecT = 6;
inline std::uint16_t WidthFL = 14;
inline std::uint16_t WidthH = 14;
inline std::uint16_t WidthT = 12;
inline bool PrintTime = false;
inline bool ReadTime = false;
// Angle format of latitude and longitude in text.
inline std::uint16_t Unit = RAD;
inline std::uint16_t UnitT = 1;
}  // namespace flhns

class xyz;
class neu;
class elipsoid;
template <class IT>
class matrix;

class flh {
 public:
  flh() : f(0), l(0), h(0), t(0) {}
  flh(long double fi, long double la, long double hh);
  flh(const flh& p);
  ~flh() {}

  flh& operator=(const flh& p);

  void Set(long double fi, long double la, long double hh);
  void Set(long double fi, long double la, long double hh, long double tt);

  long double GetF() const { return f; }
  long double GetL() const { return l; }
  long double GetH() const { return h; }

  flh& operator+=(const flh& p);
  flh& operator-=(const flh& p);
  bool operator==(const flh& p) const;

  friend flh operator+(const flh& p1, const flh& p2);
  friend flh operator-(const flh& p1, const flh& p2);
  friend std::istream& operator>>(std::istream& input, flh& pos);
  friend std::ostream& operator<<(std::ostream& output, const flh& pos);

  friend xyz flh2xyz(const flh& pos, const elipsoid& elps);
  friend neu g2lg(const xyz& vec, const flh& tcg);
  friend xyz lg2g(const neu& vec, const flh& tcg);
  friend void g2lg(const matrix<long double>& S, const flh& tcg, matrix<long double>& Syy);
  friend void lg2g(const matrix<long double>& S, const flh& tcg, matrix<long double>& Syy);

 private:
  static coordops::Members<flh, 4> All() { return {&flh::f, &flh::l, &flh::h, &flh::t}; }
  bool TestFi() const;
  bool TestLa() const;
  void TestPos() const;

  long double f, l, h, t;
};

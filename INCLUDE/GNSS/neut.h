// Local topocentric vector: north, east and up in metres, tied to a time
// offset dt in seconds.  Text layout under the process-wide settings of
// neutns; the text is always in metres.
#pragma once

#include <cstdint>
#include <iosfwd>

#include "gdata/CoordOps.h"

namespace neutns {
enum : unsigned { S = 1, MS = 1000, NS = 1000000000 };

inline std::uint16_t NDecNE = 4;
inline std::uint16_t NDecU = 4;
inline std::uint16_t NDecT = 6;
inline std::uint16_t WidthNE = 12;
inline std::uint16_t WidthU = 10;
inline std::uint16_t WidthT = 10;
// Text holds seconds times UnitT.
inline std::uint16_t UnitT = 1;
}  // namespace neutns

class xyzt;
class flht;
class flh;

class neut {
 public:
  neut() : n(0), e(0), u(0), dt(0) {}
  neut(long double nn, long double ee, long double uu, long double tt)
      : n(nn), e(ee), u(uu), dt(tt) {}
  neut(const neut& p) = default;
  ~neut() = default;

  neut& operator=(const neut& p) = default;

  neut& operator+=(const neut& p);
  neut& operator-=(const neut& p);
  bool operator==(const neut& p) const;

  friend neut operator+(const neut& p1, const neut& p2);
  friend neut operator-(const neut& p1, const neut& p2);
  friend std::istream& operator>>(std::istream& input, neut& pos);
  friend std::ostream& operator<<(std::ostream& output, const neut& pos);

  friend xyzt lgt2gt(const neut& vec, const flht& tcg);

 private:
  static coordops::Members<neut, 4> All() { return {&neut::n, &neut::e, &neut::u, &neut::dt}; }

  long double n, e, u, dt;
};

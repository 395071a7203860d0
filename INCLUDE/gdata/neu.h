// Local topocentric vector: north, east and up in metres, with a time value t
// in seconds.  Text layout under the process-wide settings of neuns.
#pragma once

#include <cstdint>
#include <iosfwd>

#include "gdata/CoordOps.h"

namespace neuns {
enum : unsigned { MM = 1000, CM = 100, M = 1 };
enum : unsigned { S = 1, MS = 1000, NS = 1000000000 };
// RINEX is 0 but PrintType starts as NORINEX, so the antenna layout must be asked for; a value
// other than RINEX gives the north, east, up layout.
enum : unsigned { RINEX = 0, NORINEX = 1 };

// NDecNE, NDecU, WidthNE and WidthU act on the NORINEX layout only; the RINEX layout fixes its own
// width and decimals.
inline std::uint16_t NDecNE = 4;
inline std::uint16_t NDecU = 4;
inline std::uint16_t NDecT = 6;
inline std::uint16_t WidthNE = 14;
inline std::uint16_t WidthU = 14;
inline std::uint16_t WidthT = 10;
inline std::uint16_t Unit = 1;
inline std::uint16_t UnitT = 1;
inline std::uint16_t PrintType = NORINEX;
// Acts on both layouts, since the time follows the vector through one shared call.
inline bool PrintTime = false;
inline bool ReadTime = false;
}  // namespace neuns

class flh;
class xyz;

class neu {
 public:
  neu() : n(0), e(0), u(0), t(0) {}
  neu(long double nn, long double ee, long double uu) : n(nn), e(ee), u(uu), t(0) {}
  neu(long double nn, long double ee, long double uu, long double tt)
      : n(nn), e(ee), u(uu), t(tt) {}
  neu(const neu& p) = default;
  ~neu() = default;

  neu& operator=(const neu& p) = default;

  void Set(long double nn, long double ee, long double uu);
  long double GetN() const { return n; }
  long double GetE() const { return e; }
  long double GetU() const { return u; }

  neu& operator+=(const neu& p);
  neu& operator-=(const neu& p);
  neu& operator/=(long double k);
  bool operator==(const neu& p) const;

  friend neu operator+(const neu& p1, const neu& p2);
  friend neu operator-(const neu& p1, const neu& p2);
  friend neu operator*(const neu& p1, long double a);
  friend neu operator*(long double a, const neu& p1);
  friend neu ElementP(const neu& p1, const neu& p2);
  friend neu sqrt(const neu& p1);
  friend std::istream& operator>>(std::istream& input, neu& pos);
  friend std::ostream& operator<<(std::ostream& output, const neu& pos);

  friend xyz lg2g(const neu& vec, const flh& tcg);

 private:
  // The fields in declaration order. Sums, differences, scaling and comparison work through this
  // list, so a new field takes part in them only when it is added here and the count 4 is raised.
  static coordops::Members<neu, 4> All() { return {&neu::n, &neu::e, &neu::u, &neu::t}; }

  long double n, e, u, t;
};

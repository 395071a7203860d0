// Angle conversions between radians, degrees, gons, arc-seconds and the
// packed sexagesimal form D.MMSS (45.302512 = 45 deg 30 min 25.12 sec; the
// sign of the number is the sign of the angle).  Every product and quotient
// is formed in the order written, in the precision of itemType, with the
// library's `pi`.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>

#include "functions/FunConst.h"

namespace kotne_detail {

// Splits a non-negative packed D.MMSS number into its parts.  A packed value
// such as 45.30 is held slightly below its decimal value, so its seconds come
// out just under 100 with one minute too few: seconds within 1e-13 of 100
// carry into the minutes.
template <typename itemType>
void SplitPacked(itemType a, std::int32_t& D, std::int32_t& M, itemType& S)
{
  D = static_cast<std::int32_t>(std::floor(a));
  M = static_cast<std::int32_t>(std::floor(100 * (a - D)));
  S = 100 * (100 * (a - D) - M);
  if (std::fabs(S - 100) < 1e-13) {
    S = 0;
    ++M;
  }
}

// The magnitude of a packed D.MMSS number in degrees.
template <typename itemType>
itemType PackedDegrees(itemType x)
{
  std::int32_t D, M;
  itemType S;
  SplitPacked(static_cast<itemType>(std::fabs(x)), D, M, S);
  return D + static_cast<itemType>(M) / 60 + S / 3600;
}

}  // namespace kotne_detail

template <typename itemType>
itemType rad2deg(itemType x)
{
  return x * 180 / pi;
}

template <typename itemType>
itemType deg2rad(itemType x)
{
  return x * pi / 180;
}

// The older library's order, x / 180 * pi: it can differ from deg2rad in the
// last bit.  The epoch-tagged ellipsoidal position reads its angles with it.
template <typename itemType>
itemType deg2radOld(itemType x)
{
  return x / 180 * pi;
}

template <typename itemType>
itemType rad2sec(itemType x)
{
  return x * 180 * 3600 / pi;
}

template <typename itemType>
itemType sec2rad(itemType x)
{
  return x * pi / 180 / 3600;
}

// 200/180 rounded to double precision, widened.
template <typename itemType>
itemType deg2gon(itemType x)
{
  return x * static_cast<itemType>(1.1111111111111112);
}

template <typename itemType>
itemType rad2gon(itemType x)
{
  return deg2gon(rad2deg(x));
}

template <typename itemType>
itemType rad2dms(itemType x)
{
  itemType d = rad2deg(x);
  itemType a = std::fabs(d);
  std::int32_t D = static_cast<std::int32_t>(std::floor(a));
  std::int32_t M = static_cast<std::int32_t>(std::floor(60 * (a - D)));
  itemType S = 60 * (60 * (a - D) - M);
  CarrySexagesimal(S, M, D, itemType(60), 1e-13);
  itemType r = D + static_cast<itemType>(M) / 100 + S / 10000;
  return d < 0 ? -r : r;
}

template <typename itemType>
itemType dms2rad(itemType x)
{
  itemType r = deg2rad(kotne_detail::PackedDegrees(x));
  return x < 0 ? -r : r;
}

// dms2rad with the older library's deg2radOld.
template <typename itemType>
itemType dms2radOld(itemType x)
{
  itemType r = deg2radOld(kotne_detail::PackedDegrees(x));
  return x < 0 ? -r : r;
}

// Text of a packed D.MMSS number: degrees in 3 characters, minutes in 3,
// seconds with ndec decimals in ndec + 4 (" 45 30 25.12000").  A negative
// angle above -1 degree shows " -0" so that the sign is kept.
std::string dms2dms(long double dms, int ndec);

// Degrees, minutes and seconds given apart, to radians; the sign comes from
// the degrees alone.
double dms2deg(short d, short m, double s);

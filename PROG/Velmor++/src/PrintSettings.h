// Writer settings of the xyz and neu values of the point tables, shared by the report of the
// transformed points and the result file.
#pragma once

#include <cstdint>
#include <ostream>

#include "functions/FixedText.h"
#include "gdata/CoordUnits.h"
#include "gdata/neu.h"
#include "gdata/xyz.h"

// Width, decimals and unit of the next xyz values.
inline void SetXyzPrint(std::uint16_t width, std::uint16_t ndec, long double unit)
{
  xyzns::Width = width;
  xyzns::NDec = ndec;
  xyzns::Unit = unit;
}

// The same for neu values: one width and one number of decimals for all three components.
inline void SetNeuPrint(std::uint16_t width, std::uint16_t ndec, std::uint16_t unit)
{
  neuns::NDecNE = ndec;
  neuns::NDecU = ndec;
  neuns::WidthU = width;
  neuns::WidthNE = width;
  neuns::Unit = unit;
}

// What out << v writes for an xyz and a neu value with these settings, composed into line (a
// line of out, with out in fixed notation as operator<< sets it); the forms with a time field
// or RINEX offsets through out itself.
template <class V>
void PutByStream(FieldLine& line, std::ostream& out, const V& v)
{
  line.Flush();
  out << v;
}

inline void PutXyz(FieldLine& line, std::ostream& out, const xyz& v)
{
  if (xyzns::PrintTime) return PutByStream(line, out, v);
  coordunits::WriteVector(line, v.GetX(), v.GetY(), v.GetZ(), xyzns::Unit, xyzns::Width,
                          xyzns::NDec);
}

inline void PutNeu(FieldLine& line, std::ostream& out, const neu& v)
{
  if (neuns::PrintTime || neuns::PrintType == neuns::RINEX) return PutByStream(line, out, v);
  coordunits::WriteNorthEastUp(line, v.GetN(), v.GetE(), v.GetU(), neuns::Unit, neuns::WidthNE,
                               neuns::NDecNE, neuns::WidthU, neuns::NDecU);
}

inline void PutValue(FieldLine& line, std::ostream& out, const xyz& v) { PutXyz(line, out, v); }
inline void PutValue(FieldLine& line, std::ostream& out, const neu& v) { PutNeu(line, out, v); }

// The composed lines of a large table go out in pieces of about this size.
constexpr std::size_t kTablePiece = 1 << 16;

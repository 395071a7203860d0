// Writer settings of the xyz and neu values of the point tables, shared by the report of the
// transformed points and the result file.
#pragma once

#include <cstdint>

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

// Expected texts of the framed reports, as the coordinate-file tests see them.
#pragma once

#include <string>

namespace crdtest {

inline std::string Warning(const std::string& prog, const std::string& text)
{
  return "\n#### " + prog + ": Warning -> " + text + " ####\n     Continuing " + prog +
         " ... \n\n";
}

inline std::string Error(const std::string& prog, const std::string& text)
{
  return "\n**** " + prog + ": Error -> " + text + " ****\n     Exiting " + prog + " ... \n\n";
}

}  // namespace crdtest

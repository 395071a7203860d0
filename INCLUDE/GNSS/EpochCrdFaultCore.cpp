/*
 * Puts "Input " before the error text and reports it through ProgramError.
 */
#include "GNSS/EpochCrdFault.h"

#include <string>

#include "pgminc/ProgramError.h"

void EpochPositionFault(const char* error)
{
  const std::string text = std::string("Input ") + error;
  ProgramError("Function:   flht::TestPos()", text.c_str(), false);
}

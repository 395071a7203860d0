// Error reports of the estimation programs' library: the fatal report takes no wait flag.
// The warnings are those of the program frame.
#pragma once

#include "pgminc/ProgramError.h"

// A line end, "**** <prog>: Error -> <error> ****", "     Exiting <prog> ... " and an
// empty line on standard error (standard output for the Cout form); exit code 1.
[[noreturn]] void ProgramError(const char* prog, const char* error);
[[noreturn]] void ProgramErrorCout(const char* prog, const char* error);

/*
 * Both two-argument fatal reports forward to the three-argument overloads with false as the flag.
 */
#include "PROGINC/ProgramError.h"

void ProgramError(const char* prog, const char* error) { ProgramError(prog, error, false); }

void ProgramErrorCout(const char* prog, const char* error) { ProgramErrorCout(prog, error, false); }

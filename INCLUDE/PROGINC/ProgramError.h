// Error reports of the estimation programs' library: the fatal report takes no wait flag.
// The warnings are those of the program frame.
#pragma once

#include <string>

#include "pgminc/ProgramError.h"

// A line end, "**** <prog>: Error -> <error> ****", "     Exiting <prog> ... " and an
// empty line on standard error (standard output for the Cout form); exit code 1.
[[noreturn]] void ProgramError(const char* prog, const char* error);
[[noreturn]] void ProgramErrorCout(const char* prog, const char* error);

// Ends the run when the input data file is the regular file that standard output or standard
// error goes to: appended, the report or the messages would change the input, and an input
// the shell emptied for the report would be read back with the report's own lines.  The error
// about standard error goes to standard output.
void RefuseInputOfStandardStreams(const char* prog, const std::string& file);

// Ends the run when the report on standard output could not be written completely.
void EndIfReportNotWritten(const char* prog);

// Framed fatal error and warning reports of the suite.
#pragma once

#include <string>

// A line end, "**** <prog>: Error -> <error> ****", "     Exiting <prog> ... " and an
// empty line on standard error; with `wait` one key press is awaited first.  Never returns:
// the process ends with exit code 1.
[[noreturn]] void ProgramError(const char* prog, const char* error, bool wait);
[[noreturn]] void ProgramErrorCout(const char* prog, const char* error, bool wait);

// The same frame with "####", "Warning" and "Continuing"; the run goes on.
void ProgramWarning(const char* prog, const char* warn);
void ProgramWarningCout(const char* prog, const char* warn);

// From now on a failed allocation ends the run in the error frame of `prog`
// ("NOT ENOUGH MEMORY TO CONTINUE!", exit code 1) instead of aborting.
void ProgramErrorOnMemoryExhaustion(const char* prog);

// Ends the run in the error frame of `prog` with "<what>: <file> CAN NOT BE
// OPENED!" when `file` does not open for reading.
void RequireReadableFile(const char* prog, const char* what, const std::string& file);

/*
 * Stops a program with a fatal report, directly or after a check of its input file or finished
 * report.
 */
#include "PROGINC/ProgramError.h"

#include <unistd.h>

#include "functions/OutputFile.h"

// The third argument selects the program frame's overload, so this does not call itself.
void ProgramError(const char* prog, const char* error) { ProgramError(prog, error, false); }

void ProgramErrorCout(const char* prog, const char* error) { ProgramErrorCout(prog, error, false); }

void RefuseInputOfStandardStreams(const char* prog, const std::string& file)
{
  if (IsFileOfDescriptor(file, STDOUT_FILENO))
    ProgramError(prog, "INPUT DATA FILE IS THE FILE OF STANDARD OUTPUT!");
  // Standard error would put the message into the input file itself.
  if (IsFileOfDescriptor(file, STDERR_FILENO))
    ProgramErrorCout(prog, "INPUT DATA FILE IS THE FILE OF STANDARD ERROR!");
}

void EndIfReportNotWritten(const char* prog)
{
  // Standard output has already failed here, so the error goes to standard error.
  if (!ReportWritten())
    ProgramError(prog, "REPORT ON STANDARD OUTPUT COULD NOT BE WRITTEN COMPLETELY!");
}

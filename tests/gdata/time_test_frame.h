// Shared by the time tests: a fatal time-field report as a process.
#pragma once

#include <functional>
#include <string>

#include "TestSupport.h"

namespace timetest {

// The framed report of a failed time field on standard error.
inline std::string Frame(const std::string& routine, const std::string& message)
{
  return "\n**** " + routine + ": Error -> " + message + " ****\n     Exiting " + routine +
         " ... \n\n";
}

struct FatalCase {
  const char* name;
  std::function<void()> body;
  const char* routine;
  const char* message;
};

// Each body must end the process with the framed report and exit code 1.
inline void ExpectFatal(const FatalCase& c)
{
  EXPECT_TRUE(testsupport::EndsFatally(c.body, "", Frame(c.routine, c.message))) << c.name;
}

}  // namespace timetest

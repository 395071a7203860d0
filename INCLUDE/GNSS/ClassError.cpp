/*
 * Ends the run with a framed message on standard output, and splits a second of the day into clock
 * fields.
 */
#include "GNSS/ClassError.h"

#include <cmath>
#include <cstdlib>
#include <iostream>

#include "functions/FixedText.h"

namespace classerror {

void Error(const char* cls, const char* text)
{
  FlushPendingLines();  // the lines composed before the fault first
  std::cout << "\n**** " << cls << ": Error -> " << text << " ****\n"
            << "     Exiting class " << cls << " ... \n";
  std::cout.flush();
  // Destructors of the callers' local objects do not run; those of static objects do.
  std::exit(1);
}

void GPSwsSec2HMS(long double daySecond, std::uint16_t& h, std::uint16_t& m, long double& sec)
{
  const long double hours = daySecond / 3600;
  h = static_cast<std::uint16_t>(std::floor(hours));
  // For 3725.5, h is 1, the remaining 0.03486 hours give 2.0917 minutes, so m is 2 and sec about
  // 5.5.
  const long double minutes = 60 * (hours - h);
  m = static_cast<std::uint16_t>(std::floor(minutes));
  sec = 60 * (minutes - m);
}

}  // namespace classerror

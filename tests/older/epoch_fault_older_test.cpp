#include <string>

#include <gtest/gtest.h>

#include "GNSS/flht.h"
#include "TestSupport.h"

namespace {

// The older form reports a bad flht on standard output in the frame of its
// class; standard error stays empty.
TEST(FlhtOlder, RangeFaultsInTheClassFrame)
{
  struct Case {
    void (*run)();
    const char* out;
  };
  const Case cases[] = {
      {[] { flht(2, 0, 0, 0); },
       "\n**** flht: Error -> LATITUDE not valid ****\n     Exiting class flht ... \n"},
      {[] { flht(0, 4, 0, 0); },
       "\n**** flht: Error -> LONGITUDE not valid ****\n     Exiting class flht ... \n"},
      {[] { flht p(1, 0, 0, 0); p += flht(1, 0, 0, 0); },
       "\n**** flht: Error -> LATITUDE not valid ****\n     Exiting class flht ... \n"},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(testsupport::EndsFatally(c.run, c.out, ""));
  }
}

}  // namespace

// The command-line value parsers in the estimation programs' library: a bad date field and a
// list too short for its numbers end the run with that library's frames on standard output.
#include <string>

#include "PROGINC/ParseArgument.h"
#include "TestSupport.h"

namespace {

using testsupport::EndsFatally;
using testsupport::RunInChild;

TEST(ParseArgumentOlder, BadDateFieldEndsInTheClassFrame)
{
  // `withTime` selects the parser: ParseDate reads date and time, ParseYMD the date alone. The 2
  // passed to both is the offset of the value behind "-d". 2023 is no leap year, so 29 February
  // fails on the day.
  struct Case {
    const char* arg;
    bool withTime;
    const char* text;
  } cases[] = {
      {"-d2024-13-01", false, "MONTH not valid"},
      {"-d2023-02-29", false, "DAY not valid"},
      {"-d2024-01-01 12:00:61", true, "SECOND not valid"},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(EndsFatally(
        [&] {
          ymdhms t;
          if (c.withTime)
            ParseDate(c.arg, t, 2);
          else
            ParseYMD(c.arg, t, 2);
        },
        std::string("\n**** ymdhms: Error -> ") + c.text +
            " ****\n     Exiting class ymdhms ... \n",
        ""))
        << c.arg;
  }
}

// The parsers do not size the list themselves: the caller must do it, and a wrong size shows up as
// a fault of the matrix access.
TEST(ParseArgumentOlder, RealListTooShortOrUnsetEndsInTheMatrixFrame)
{
  const std::string stars(60, '*');
  auto tooShort = RunInChild([] {
    // Two elements allow the indices 0 and 1, so the third number of "-l1,2,3" is the one that
    // fails, at index 2.
    matrix<double> list(2, 1, 0);
    long n = 0;
    ParseListofDbls("-l1,2,3", n, list, 2);
  });
  EXPECT_EQ(tooShort.code, 1);
  EXPECT_EQ(tooShort.err, "");
  EXPECT_EQ(tooShort.out, "\n" + stars + "\nMATRIX::ERROR:\n\n\tOperator:   ()\n"
                          "Matrix index not in range:     2 -> [    0,    1]\n\n" +
                              stars + "\nExiting program...\n\n");

  // With no dimensions at all, the very first number ends the run, and the message is the one for
  // an unset matrix, not for a bad index.
  auto unset = RunInChild([] {
    matrix<long double> list;
    long n = 0;
    ParseListofLongDbls("-l7", n, list, 2);
  });
  EXPECT_EQ(unset.code, 1);
  EXPECT_EQ(unset.out, "\n" + stars + "\nMATRIX::ERROR:\n\n\tOperator:   ()\n"
                       "Matrix is not set:  [    0,    0]\n\n" +
                           stars + "\nExiting program...\n\n");
}

}  // namespace

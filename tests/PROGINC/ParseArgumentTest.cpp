/*
 * Runs tables of argument strings through the option parsers and compares the values each parser
 * leaves behind. Where a call passes an index, the value starts there, so "-n4" with index 2 is
 * read from the '4'. Output variables and matrices are preset to markers such as -1 or 99, which
 * shows both a missing write and an unwanted one. Inputs that end the process are run apart from
 * the test process, and their error text is compared with ErrorFrame character for character.
 */
#include "PROGINC/ParseArgument.h"

#include <climits>
#include <cstring>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "TestSupport.h"

namespace {

using testsupport::EndsFatally;
using testsupport::RunInChild;

// The fatal frame of the program library on standard error.
std::string ErrorFrame(const std::string& prog, const std::string& error)
{
  return "\n**** " + prog + ": Error -> " + error + " ****\n     Exiting " + prog + " ... \n\n";
}

// Flattens a matrix through its single-index operator, so that a whole list is compared at once.
// With zero rows the loop never runs and the result is empty, which the ParseSatList cases without
// a complete group rely on.
template <class T>
std::vector<T> Elements(const matrix<T>& m)
{
  std::vector<T> v;
  for (long i = 0; i < m.NRow() * m.NCol(); ++i) v.push_back(m(i));
  return v;
}

TEST(ParseNumber, IntegerAsAtoiWithClampedOverflow)
{
  struct Case {
    const char* arg;
    int value;
  } cases[] = {
      {"-n4", 4},           {"-n", 0},        {"-nx", 0},
      {"-n-3", -3},         {"-n  12abc", 12}, {"-n+7", 7},
      {"-n99999999999", INT_MAX}, {"-n-99999999999", INT_MIN},
  };
  // Index 2 skips the dash and the option letter. "-n  12abc" gives 12 because leading blanks are
  // passed over and the scan stops at 'a'. Eleven nines do not fit an int and give INT_MAX instead
  // of a wrapped value.
  for (const Case& c : cases) EXPECT_EQ(ParseInteger(c.arg, 2), c.value) << c.arg;
  // A start index beyond the argument is an empty value.
  EXPECT_EQ(ParseInteger("-", 2), 0);
}

TEST(ParseNumber, FloatAndDoubleAsAtof)
{
  EXPECT_EQ(ParseDouble("-v1.25", 2), 1.25);
  // The exponent belongs to the number, so 2.5e1 is 25, and the 'x' ends the scan.
  EXPECT_EQ(ParseDouble("-v 2.5e1x", 2), 25.0);
  EXPECT_EQ(ParseDouble("-vabc", 2), 0.0);
  // 0.1 has no exact binary form, so the expected value has to be rounded to float as well;
  // comparing with the plain double 0.1 would fail.
  EXPECT_EQ(ParseFloat("-v0.1", 2), static_cast<float>(0.1));
  EXPECT_EQ(ParseFloat("-v", 2), 0.0f);
}

TEST(ParsePrintOpt, WidthAndDecimals)
{
  struct Case {
    const char* arg;
    short nA, nD;
  } cases[] = {
      {"-s14,3,FIX", 14, 3}, {"-s14", 14, 0},   {"-sFIX", 0, 0},  {"-s8.2", 8, 2},
      {"-s,5", 0, 5},        {"-s14,", 14, 0}, {"-s", 0, 0},     {"-s99999,3", SHRT_MAX, 3},
  };
  for (const Case& c : cases) {
    // Both outputs must be written even when the argument holds no number: "-s" turns -1 into 0.
    // In "-s99999,3" the width stops at SHRT_MAX, where a plain 16-bit conversion would give 99999
    // - 2 * 65536 = -31073.
    short nA = -1, nD = -1;
    ParsePrintOpt(c.arg, nA, nD, 2);
    EXPECT_EQ(nA, c.nA) << c.arg;
    EXPECT_EQ(nD, c.nD) << c.arg;
  }
}

// A minus sign and a decimal point are separators too, so "-x-5" gives 5 and "-x2.5" gives 2 and
// 5. A leading zero does not mean octal: "034" is 34. Values are clamped to INT_MAX although the
// elements are long.
TEST(ParseListofLInts, EveryNonDigitSeparates)
{
  struct Case {
    const char* arg;
    std::vector<long> values;
  } cases[] = {
      {"-x1,2,3,5,6", {1, 2, 3, 5, 6}},
      {"-x,4", {4}},
      {"-x1;2 3", {1, 2, 3}},
      {"-x-5", {5}},
      {"-x2.5", {2, 5}},
      {"-x  7  ", {7}},
      {"-x,1,2", {1, 2}},
      {"-x12\t034", {12, 34}},
      {"-x99999999999,1", {INT_MAX, 1}},
  };
  for (const Case& c : cases) {
    // Five rows by two columns of 99 are neither the shape nor the content of any expected result,
    // so the parser has to resize the list to n by 1 and fill it.
    matrix<long> list(5, 2, 99);
    long n = -1;
    ParseListofLInts(c.arg, n, list, 2);
    EXPECT_EQ(n, static_cast<long>(c.values.size())) << c.arg;
    EXPECT_EQ(list.NRow(), n) << c.arg;
    EXPECT_EQ(list.NCol(), 1) << c.arg;
    EXPECT_EQ(Elements(list), c.values) << c.arg;
  }
}

TEST(ParseListofLInts, NoNumberLeavesTheList)
{
  for (const char* arg : {"-x", "-x  ", "-x,;.-"}) {
    // Without a number only n changes, to 0; the list keeps its old shape and its nines. A caller
    // therefore has to look at n before it uses the list.
    matrix<long> list(2, 1, 9);
    long n = -1;
    ParseListofLInts(arg, n, list, 2);
    EXPECT_EQ(n, 0) << arg;
    EXPECT_EQ(list.NRow(), 2) << arg;
    EXPECT_EQ(Elements(list), (std::vector<long>{9, 9})) << arg;
  }
}

// Unlike the integer list, this parser neither resizes the list nor writes n, which stays -7. In
// "1e5" the whole text is read as 100000, and the digit after the 'e' then starts a second number,
// 5. In "3-4" the minus directly after a digit starts no number, so only 3 is stored.
TEST(ParseListofDbls, NumberStarts)
{
  struct Case {
    const char* arg;
    std::vector<double> values;  // the first elements; the rest keep 99
  } cases[] = {
      {"5", {5}},
      {"1.5,-2,.25", {1.5, -2, 0.25}},
      {"1e5", {100000, 5}},
      {"-.5", {}},
      {"", {}},
      {"a", {}},
      {"-", {}},
      {"3-4", {3}},
      {"x-1 y2", {-1, 2}},
  };
  for (const Case& c : cases) {
    matrix<double> list(4, 1, 99);
    long n = -7;
    ParseListofDbls((std::string("-l") + c.arg).c_str(), n, list, 2);
    EXPECT_EQ(n, -7) << c.arg;
    EXPECT_EQ(list.NRow(), 4) << c.arg;
    std::vector<double> expected = c.values;
    // Elements behind the parsed ones must keep their preset: "5" expects {5, 99, 99, 99}.
    expected.resize(4, 99);
    EXPECT_EQ(Elements(list), expected) << c.arg;
  }
}

TEST(ParseListofDbls, LongDoublesAreReadInDoublePrecision)
{
  matrix<long double> list(2, 1, 0);
  long n = 0;
  // The text passes through a double before it is widened, so the element equals the widened
  // double 0.1 and differs from 0.1L wherever long double is the wider type. The 2 is exact in
  // both.
  ParseListofLongDbls("-l0.1,2", n, list, 2);
  EXPECT_EQ(list(0), static_cast<long double>(0.1));
  EXPECT_NE(list(0), 0.1L);
  EXPECT_EQ(list(1), 2.0L);
}

TEST(ParseListofDbls, TooShortOrUnsetListEndsTheRun)
{
  auto tooShort = RunInChild([] {
    // The list has room for index 0 only. The second number goes to i=1, and the range check of
    // the matrix ends the run, since the parser does not enlarge the list.
    matrix<double> list(1, 1, 0);
    long n = 0;
    ParseListofDbls("-l1,2", n, list, 2);
  });
  EXPECT_EQ(tooShort.code, 1);
  EXPECT_EQ(tooShort.out, "");
  EXPECT_EQ(tooShort.err,
            ErrorFrame("Operator:   matrix::()", "Matrix index not in range: i=1 not in [0,0]"));

  auto unset = RunInChild([] {
    matrix<long double> list;
    long n = 0;
    ParseListofLongDbls("-l7", n, list, 2);
  });
  EXPECT_EQ(unset.code, 1);
  EXPECT_EQ(unset.err, ErrorFrame("Operator:   matrix::()", "Matrix is not set: dim = (0,0)"));
}

// The argument is cut into groups of three characters: a system letter and two digits. G and J add
// 0, R adds 100 and E adds 200, so "R12" is 112. No separator is skipped: after "G01" the next
// group of "-sG01,G02" is ",G0", which gives (71 - 48) * 10 + 0 = 230. An incomplete last group is
// dropped.
TEST(ParseSatList, GroupsOfThreeByPosition)
{
  struct Case {
    const char* arg;
    std::vector<unsigned short> prns;
  } cases[] = {
      {"-sG01R12E05", {1, 112, 205}},
      {"-sG01,G02", {1, 230}},  // ",G0": the codes of 'G' and '0' taken as digits
      {"-sR24x", {124}},
      {"-sJ07", {7}},
      {"-sG1", {}},
      {"-s", {}},
  };
  for (const Case& c : cases) {
    matrix<unsigned short> u(3, 3, 0);
    ParseSatList(c.arg, u, 2);
    EXPECT_EQ(u.NRow(), static_cast<long>(c.prns.size())) << c.arg;
    EXPECT_EQ(u.NCol(), 1) << c.arg;
    EXPECT_EQ(Elements(u), c.prns) << c.arg;

    // An unset matrix is enough here, because ParseSatList sizes the list itself.
    matrix<short> s;
    ParseSatList(c.arg, s, 2);
    std::vector<short> expected(c.prns.begin(), c.prns.end());
    EXPECT_EQ(Elements(s), expected) << c.arg;
  }
}

// Hours, minutes and seconds are summed: 12:30:15.5 is 43200 + 1800 + 15.5 = 45015.5. Missing
// parts count as zero. In "2x:30" the 'x' stops the scan, so the minutes are lost and 7200
// remains.
TEST(ParseHMS, SecondsOfDay)
{
  struct Case {
    const char* arg;
    long double seconds;
  } cases[] = {
      {"12:30:15.5", 45015.5L}, {"12", 43200}, {"12:30", 45000}, {"1:2:3.25", 3723.25L},
      {"", 0},                   {"x", 0},     {"2x:30", 7200},  {"0:0:59.5", 59.5L},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseHMS(c.arg, 0), c.seconds) << c.arg;
  EXPECT_EQ(ParseHMS("-t12:00:01", 2), 43201.0L);
  // The seconds keep extended precision.
  EXPECT_EQ(ParseHMS("0:0:0.1", 0), 0.1L);
}

TEST(ParseTwoNumbers, SigPpmAndIncXY)
{
  struct Case {
    const char* arg;
    float sig, ppm;
  } cases[] = {
      {"-s3.5,2", 3.5f, 2.0f},
      {"-s3", 3.0f, 0.0f},
      {"-s3,", 3.0f, 0.0f},
      {"-s1.5e3,2", 1.5f, 3.0f},  // the run ends at 'e', which is the separator
      {"-s", 0.0f, 0.0f},
  };
  for (const Case& c : cases) {
    float sig = -1, ppm = -1;
    // Without an index the value starts behind the two characters of the option. A missing second
    // number must overwrite the -1 with 0.
    ParseSigPpm(c.arg, sig, ppm);
    EXPECT_EQ(sig, c.sig) << c.arg;
    EXPECT_EQ(ppm, c.ppm) << c.arg;
  }
  long double sig = -1, ppm = -1;
  // The longer option "-sp" needs index 3, and here a slash separates the numbers. The long double
  // results still carry only double precision.
  ParseSigPpm("-sp0.1/0.2", sig, ppm, 3);
  EXPECT_EQ(sig, static_cast<long double>(0.1));
  EXPECT_EQ(ppm, static_cast<long double>(0.2));

  double ix = -1, iy = -1;
  ParseIncXY("-i0.5x0.25", ix, iy);
  EXPECT_EQ(ix, 0.5);
  EXPECT_EQ(iy, 0.25);
}

// Empty or missing fields become 0, and a fourth field is ignored. A minus does not separate
// fields: in "-x1-2,3" the first field is "1-2", which reads as 1, and 3 becomes xn.
TEST(ParseTwoNumbers, OneDimensionalNodes)
{
  struct Case {
    const char* arg;
    double x0, xn, dx;
  } cases[] = {
      {"-x0,10,0.5", 0, 10, 0.5}, {"-x-5:5", -5, 5, 0}, {"-x", 0, 0, 0},
      {"-x1-2,3", 1, 3, 0},       {"-x,,4", 0, 0, 4},   {"-x1,2,3,4", 1, 2, 3},
  };
  for (const Case& c : cases) {
    double x0 = -1, xn = -1, dx = -1;
    Parse1DNodes(c.arg, x0, xn, dx);
    EXPECT_EQ(x0, c.x0) << c.arg;
    EXPECT_EQ(xn, c.xn) << c.arg;
    EXPECT_EQ(dx, c.dx) << c.arg;
  }
}

TEST(ParseText, FileNameAndString)
{
  char file[32] = "old";
  ParseFileName("-fdata.txt", file, 2);
  EXPECT_STREQ(file, "data.txt");
  ParseFileName("-f", file, 2);
  EXPECT_STREQ(file, "");
  // The index lies beyond the end of this one-character argument; the result is an empty name.
  ParseFileName("-", file, 2);
  EXPECT_STREQ(file, "");

  struct Case {
    const char* arg;
    char c;
    const char* result;
  } cases[] = {
      {"key=value", '=', "value"}, {"a=b=c", '=', "b=c"}, {"key=", '=', ""},
      {"novalue", '=', "keep"},    {"abc", '\0', "keep"},
  };
  // The text is split at the first separator, so "a=b=c" gives "b=c". Without a separator the
  // output keeps its old content, and the terminating NUL does not count as one.
  for (const Case& c : cases) {
    char out[32] = "keep";
    ParseString(c.arg, out, c.c);
    EXPECT_STREQ(out, c.result) << c.arg;
  }
}

TEST(ParseText, GetFileNameTellsTheNameWhenVerbose)
{
  std::ostringstream err;
  auto* old = std::cerr.rdbuf(err.rdbuf());
  char file[32];
  bool isFile = false, verbose = true;
  GetFileName("-fdata.txt", file, isFile, verbose, 2, "Input file: ");
  bool isFile2 = false, quiet = false;
  GetFileName("-gsecond", file, isFile2, quiet, 2, "never shown");
  // The old buffer goes back before err leaves scope; otherwise std::cerr would be left with a
  // dangling buffer.
  std::cerr.rdbuf(old);
  EXPECT_TRUE(isFile);
  EXPECT_TRUE(isFile2);
  EXPECT_STREQ(file, "second");
  EXPECT_EQ(err.str(), "Input file: data.txt!\n");
}

struct DateCase {
  const char* arg;
  int year, month, day, hour, minute;
  long double second;
};

void ExpectDate(const ymdhms& t, const DateCase& c)
{
  EXPECT_EQ(t.GetYear(), c.year) << c.arg;
  EXPECT_EQ(t.GetMonth(), c.month) << c.arg;
  EXPECT_EQ(t.GetDay(), c.day) << c.arg;
  EXPECT_EQ(t.GetHour(), c.hour) << c.arg;
  EXPECT_EQ(t.GetMinute(), c.minute) << c.arg;
  EXPECT_EQ(t.GetSecond(), c.second) << c.arg;
}

TEST(ParseDate, FixedColumnsAnySeparators)
{
  const DateCase ymd[] = {
      {"-d2024-02-29", 2024, 2, 29, 0, 0, 0},
      {"-d2024/12/31 23:59:59", 2024, 12, 31, 0, 0, 0},
      {"-d1999x01x05", 1999, 1, 5, 0, 0, 0},
  };
  for (const DateCase& c : ymd) {
    // The preset time of 11:22:33.5 shows that ParseYMD resets the clock to midnight, even when
    // the argument has a time behind the date.
    ymdhms t(2000, 6, 15, 11, 22, 33.5L);
    ParseYMD(c.arg, t, 2);
    ExpectDate(t, c);
  }
  const DateCase full[] = {
      {"-d2024-02-29 13:45:07.25", 2024, 2, 29, 13, 45, 7.25L},
      {"-d2024-02-29_13-45", 2024, 2, 29, 13, 45, 0},
      {"-d2024-02-29T01:02:03.123456789", 2024, 2, 29, 1, 2, static_cast<long double>(3.123456789)},
  };
  for (const DateCase& c : full) {
    ymdhms t;
    ParseDate(c.arg, t, 2);
    ExpectDate(t, c);
  }
}

// The routine named in the frame tells how far the parser came. "2024" passes the year and fails
// at the missing month; "2024-1" passes the month and fails at the missing day. 2023-02-29 is
// refused because 2023 is no leap year.
TEST(ParseDate, InvalidFieldEndsTheRun)
{
  struct Case {
    const char* arg;
    bool withTime;
    const char* routine;
    const char* error;
  } cases[] = {
      {"2024-13-01", false, "Function:   ymdhms::SetMonth()", "Input MONTH not valid!"},
      {"2023-02-29", false, "Function:   ymdhms::SetDay()", "Input DAY not valid!"},
      {"1899-01-01", false, "Function:   ymdhms::SetYear()", "Input YEAR not valid!"},
      {"2024", false, "Function:   ymdhms::SetMonth()", "Input MONTH not valid!"},
      {"2024-1", false, "Function:   ymdhms::SetDay()", "Input DAY not valid!"},
      {"2024-01-01 24:00:00", true, "Function:   ymdhms::SetHour()", "Input HOUR not valid!"},
      {"2024-01-01 -1:00:00", true, "Function:   ymdhms::SetHour()", "Input HOUR not valid!"},
      {"2024-01-01 23:60:00", true, "Function:   ymdhms::SetMinute()", "Input MINUTE not valid!"},
      {"2024-01-01 23:59:60", true, "Function:   ymdhms::SetSecond()", "Input SECOND not valid!"},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(EndsFatally(
        [&] {
          ymdhms t;
          if (c.withTime)
            ParseDate(c.arg, t, 0);
          else
            ParseYMD(c.arg, t, 0);
        },
        "", ErrorFrame(c.routine, c.error)))
        << c.arg;
  }
}

}  // namespace

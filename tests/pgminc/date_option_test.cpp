// Date option: the three fixed-column forms, the faults of a bad field or an
// unknown form, the echo in the form given and the verbose trace lines.
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>

#include "TestSupport.h"
#include "../gdata/time_test_frame.h"
#include "gdata/TimeClasses.h"
#include "pgminc/pDate.h"

using testsupport::EndsFatally;
using testsupport::RunInChild;

namespace {

std::string Echo(const pDate& d) {
  std::ostringstream out;
  d.Print("  Epoch : ", out);
  return out.str();
}

const char* kFormatWarning =
    "\n#### Function:   pDate::Parse(...): Warning -> Format of input date not defined "
    "correctly  - from list [YMDHMS,YMD,HMS]! ####\n     Continuing Function:   "
    "pDate::Parse(...) ... \n\n";

void ExpectEpoch(const pDate& d, int y, int mo, int dd, int h, int mi, long double s,
                 unsigned day, long double sod) {
  EXPECT_EQ(d.dRec.GetYear(), y);
  EXPECT_EQ(d.dRec.GetMonth(), mo);
  EXPECT_EQ(d.dRec.GetDay(), dd);
  EXPECT_EQ(d.dRec.GetHour(), h);
  EXPECT_EQ(d.dRec.GetMinute(), mi);
  EXPECT_EQ(d.dRec.GetSecond(), s);
  EXPECT_EQ(d.Rec.GetMJDay(), day);
  EXPECT_EQ(d.Rec.GetSecond(), sod);
}

}  // namespace

TEST(pDate, NewObjectHoldsJanuaryFirst2000Unset) {
  pDate d;
  EXPECT_FALSE(d.IsSet());
  ExpectEpoch(d, 2000, 1, 1, 0, 0, 0, 51544, 0);
  EXPECT_EQ(Echo(d), "  Epoch :  ---\n");
}

// Every accepted form on a new object, with the fields read at their fixed
// offsets; the echo shows the value in the form in which it was given.
TEST(pDate, ParseForms) {
  struct Case {
    int format;
    const char* arg;
    int y, mo, d, h, mi;
    long double s;
    unsigned day;
    long double sod;
    const char* echo;
  };
  const Case cases[] = {
      {ymdhmsns::YMDHMS, "-d2024-03-05 07:08:09.5", 2024, 3, 5, 7, 8, 9.5L, 60374, 25689.5L,
       "  Epoch :  2024-03-05 07:08:09.5\n"},
      {ymdhmsns::YMDHMS, "-d2024-03-05T07:08:09.5", 2024, 3, 5, 7, 8, 9.5L, 60374, 25689.5L,
       "  Epoch :  2024-03-05 07:08:09.5\n"},
      {ymdhmsns::YMDHMS, "-d2024/03/05-07:08:09", 2024, 3, 5, 7, 8, 9, 60374, 25689,
       "  Epoch :  2024-03-05 07:08:09.0\n"},
      {ymdhmsns::YMDHMS, "-d1901-01-01 00:00:00", 1901, 1, 1, 0, 0, 0, 15385, 0,
       "  Epoch :  1901-01-01 00:00:00.0\n"},
      {ymdhmsns::YMDHMS, "-d2199-12-31 23:59:59.5", 2199, 12, 31, 23, 59, 59.5L, 124592,
       86399.5L, "  Epoch :  2199-12-31 23:59:59.5\n"},
      // The time fields lie beyond the end of the value and read as 0.
      {ymdhmsns::YMDHMS, "-d2024-03-05", 2024, 3, 5, 0, 0, 0, 60374, 0,
       "  Epoch :  2024-03-05 00:00:00.0\n"},
      {ymdhmsns::YMD, "-d2024-03-05", 2024, 3, 5, 0, 0, 0, 60374, 0, "  Epoch :  2024-03-05\n"},
      {ymdhmsns::YMD, "-d2020-02-29", 2020, 2, 29, 0, 0, 0, 58908, 0, "  Epoch :  2020-02-29\n"},
      {ymdhmsns::YMD, "-d2024-3-05", 2024, 3, 5, 0, 0, 0, 60374, 0, "  Epoch :  2024-03-05\n"},
      // Whole seconds in the time form; the date of the object stays.
      {ymdhmsns::HMS, "-d12:30:45.9", 2000, 1, 1, 12, 30, 45, 51544, 45045,
       "  Epoch :  12:30:45.0\n"},
      {ymdhmsns::HMS, "-d23.59.59", 2000, 1, 1, 23, 59, 59, 51544, 86399,
       "  Epoch :  23:59:59.0\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arg);
    pDate d;
    d.Parse(c.arg, 2, false, "F", "P: ", c.format);
    EXPECT_TRUE(d.IsSet());
    ExpectEpoch(d, c.y, c.mo, c.d, c.h, c.mi, c.s, c.day, c.sod);
    EXPECT_EQ(ymdhmsns::PrintFormat, c.format);
    EXPECT_EQ(Echo(d), c.echo);
    EXPECT_EQ(d.GetDaySecs(), c.sod);
  }
}

// The date form keeps the time of day, the time form keeps the date, and the
// echo of each object follows its own form whatever the other one set.
TEST(pDate, PartialFormsKeepTheOtherHalf) {
  pDate d;
  d.Parse("-t07:08:09", 2, false, "F", "P: ", ymdhmsns::HMS);
  d.Parse("-d2024-03-05", 2, false, "F", "P: ", ymdhmsns::YMD);
  ExpectEpoch(d, 2024, 3, 5, 7, 8, 9, 60374, 25689);

  pDate t;
  t.Parse("-d2021-06-30", 2, false, "F", "P: ", ymdhmsns::YMD);
  t.Parse("-t18:00:00", 2, false, "F", "P: ", ymdhmsns::HMS);
  ExpectEpoch(t, 2021, 6, 30, 18, 0, 0, 59395, 64800);

  EXPECT_EQ(Echo(d), "  Epoch :  2024-03-05\n");
  EXPECT_EQ(ymdhmsns::PrintFormat, ymdhmsns::YMD);
  EXPECT_EQ(Echo(t), "  Epoch :  18:00:00.0\n");
  EXPECT_EQ(ymdhmsns::PrintFormat, ymdhmsns::HMS);
}

TEST(pDate, SetManuallyAndReset) {
  pDate d;
  d.Parse("-t01:02:03", 2, false, "F", "P: ", ymdhmsns::HMS);
  mjd m(60374, 25689.5L);
  d.SetManually(m);
  EXPECT_TRUE(d.IsSet());
  EXPECT_EQ(d.Rec.GetMJDay(), 60374u);
  EXPECT_EQ(d.Rec.GetSecond(), 25689.5L);
  EXPECT_EQ(d.dRec.GetYear() * 10000 + d.dRec.GetMonth() * 100 + d.dRec.GetDay(), 20240305);
  EXPECT_EQ(d.dRec.GetHour() * 100 + d.dRec.GetMinute(), 708);
  EXPECT_NEAR(static_cast<double>(d.dRec.GetSecond()), 9.5, 1e-9);
  EXPECT_EQ(Echo(d), "  Epoch :  2024-03-05 07:08:09.5\n");

  d.Parse("-t01:02:03", 2, false, "F", "P: ", ymdhmsns::HMS);
  d.Reset();
  EXPECT_FALSE(d.IsSet());
  ExpectEpoch(d, 2000, 1, 1, 0, 0, 0, 51544, 0);
  EXPECT_EQ(ymdhmsns::PrintFormat, ymdhmsns::HMS);  // Reset leaves the print form alone
  EXPECT_EQ(Echo(d), "  Epoch :  ---\n");
  EXPECT_EQ(ymdhmsns::PrintFormat, ymdhmsns::YMDHMS);
}

// A bad field ends the run with the message of its setter; numbers too large
// for a field never wrap round into a valid one.
TEST(pDate, BadFieldEndsTheRun) {
  struct Case {
    int format;
    const char* value;
    const char* setter;
    const char* message;
  };
  const Case cases[] = {
      {ymdhmsns::YMD, "2021-02-29", "SetDay", "Input DAY not valid!"},
      {ymdhmsns::YMD, "2024-3-5", "SetDay", "Input DAY not valid!"},
      {ymdhmsns::YMD, "2024", "SetMonth", "Input MONTH not valid!"},
      {ymdhmsns::YMD, "2100-02-29", "SetDay", "Input DAY not valid!"},
      {ymdhmsns::YMD, "", "SetYear", "Input YEAR not valid!"},
      {ymdhmsns::YMDHMS, "1900-12-31 23:59:59", "SetYear", "Input YEAR not valid!"},
      {ymdhmsns::YMDHMS, "2200-01-01 00:00:00", "SetYear", "Input YEAR not valid!"},
      {ymdhmsns::YMDHMS, "67560-03-05 00:00:00", "SetYear", "Input YEAR not valid!"},
      {ymdhmsns::YMDHMS, "2024-13-01 00:00:00", "SetMonth", "Input MONTH not valid!"},
      {ymdhmsns::YMDHMS, "2024-04-31 00:00:00", "SetDay", "Input DAY not valid!"},
      {ymdhmsns::YMDHMS, "2024-03-05 24:00:00", "SetHour", "Input HOUR not valid!"},
      {ymdhmsns::YMDHMS, "2024-03-05 -1:00:00", "SetHour", "Input HOUR not valid!"},
      {ymdhmsns::YMDHMS, "2024-03-05 07:60:00", "SetMinute", "Input MINUTE not valid!"},
      {ymdhmsns::YMDHMS, "2024-03-05 07:08:60.0", "SetSecond", "Input SECOND not valid!"},
      {ymdhmsns::YMDHMS, "2024-03-05 07:08:-0.5", "SetSecond", "Input SECOND not valid!"},
      {ymdhmsns::HMS, "07:08:60", "SetSecond", "Input SECOND not valid!"},
      {ymdhmsns::HMS, "07:65601:00", "SetMinute", "Input MINUTE not valid!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_TRUE(EndsFatally(
        [&] {
          pDate d;
          const std::string arg = std::string("-d") + c.value;
          d.Parse(arg.c_str(), 2, true, "Main", "Epoch: ", c.format);
        },
        "", timetest::Frame(std::string("Function:   ymdhms::") + c.setter + "()", c.message)));
  }
}

// An unknown form warns and changes nothing; the trace line still follows.
TEST(pDate, UnknownFormWarns) {
  for (int format : {1, 2, 4, 5, 7, -1}) {
    SCOPED_TRACE(format);
    auto r = RunInChild([format] {
      pDate d;
      d.Parse("-d2024-03-05 07:08:09", 2, true, "Main", "Epoch: ", format);
      if (d.IsSet() || d.Rec.GetMJDay() != 51544 || d.dRec.GetYear() != 2000) std::exit(3);
      d.Print("  Epoch : ", std::cout);
    });
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.err,
              std::string(kFormatWarning) + "Kartex :: Main() : Epoch:   2000-01-01 00:00:00.0\n");
    EXPECT_EQ(r.out, "  Epoch :  ---\n");
  }
}

// Verbose trace lines on standard error, the value written in the form given.
TEST(pDate, TraceLines) {
  auto r = RunInChild([] {
    pDate d;
    d.Parse("-d2024-03-05 07:08:09.5", 2, false, "Quiet", "Epoch: ", ymdhmsns::YMDHMS);
    d.Parse("-d2024-03-05 07:08:09.5", 2, true, "ParseArguments", "Epoch: ", ymdhmsns::YMDHMS);
    d.Parse("-Dy2023-12-31", 3, true, "ParseArguments", "Day: ", ymdhmsns::YMD);
    d.Parse("-t06:05:04", 2, true, "ParseArguments", "Time: ", ymdhmsns::HMS);
    ymdhmsns::NDecSecond = 0;
    d.Parse("-d2024-03-05 07:08:09", 2, true, "Main", "Epoch: ", ymdhmsns::YMDHMS);
  });
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err,
            "Kartex :: ParseArguments() : Epoch:   2024-03-05 07:08:09.5\n"
            "Kartex :: ParseArguments() : Day:   2023-12-31\n"
            "Kartex :: ParseArguments() : Time:   06:05:04.0\n"
            "Kartex :: Main() : Epoch:   2024-03-05 07:08:09\n");
}

// GPS week and second to calendar time where the second of week lies a
// microsecond below a whole minute, hour, day, week, month or year: the
// second within the conversion's tolerance of 60 carries through minute and
// hour into the next day, against Python's datetime rounded to the second.
#include <cstdio>
#include <string>

#include "TestSupport.h"
#include "gdata/TimeConversions.h"

namespace {

struct Epoch {
  int week;
  const char* second;  // of week, as written for both sides
};

const Epoch kEpochs[] = {
    {0, "59.999999"},         // into the next minute
    {2300, "3599.999999"},    // into the next hour
    {2300, "43199.999999"},   // into noon
    {2300, "86399.999999"},   // into the next day
    {2294, "604799.999999"},  // into the next week, Sunday 2023-12-31
    {2295, "86399.999999"},   // into the next year, 2024-01-01
    {2303, "345599.999999"},  // into the leap day 2024-02-29
    {2303, "432000.000001"},  // just after a whole day: no carry
};

}  // namespace

TEST(GpsToCalendar, SecondsJustBelowAWholeHourOrDayCarryIntoIt)
{
  REQUIRE_TOOL("python3");
  std::string script =
      "import datetime as dt\n"
      "base = dt.datetime(1980, 1, 6)\n"
      "for w, s in [";
  for (const Epoch& e : kEpochs)
    script += "(" + std::to_string(e.week) + ", '" + e.second + "'), ";
  script +=
      "]:\n"
      "    whole, frac = s.split('.')\n"
      "    t = base + dt.timedelta(weeks=w, seconds=int(whole), microseconds=int(frac))\n"
      "    t = (t + dt.timedelta(microseconds=500000)).replace(microsecond=0)\n"
      "    print('%d-%d-%d %d:%d:%d' % (t.year, t.month, t.day, t.hour, t.minute, t.second))\n";
  const auto want = testsupport::RunCommand("python3 -", script);
  ASSERT_EQ(want.code, 0) << want.err;

  // In a process of its own: a minute or hour left at 60 or 24 ends the run.
  const auto got = testsupport::RunInChild([] {
    for (const Epoch& e : kEpochs) {
      const ymdhms t =
          GPSws2ymdhms(GPSws(static_cast<std::uint16_t>(e.week), std::stold(e.second)));
      std::printf("%u-%u-%u %u:%u:%.4f\n", unsigned(t.GetYear()), unsigned(t.GetMonth()),
                  unsigned(t.GetDay()), unsigned(t.GetHour()), unsigned(t.GetMinute()),
                  static_cast<double>(t.GetSecond()));
    }
    std::fflush(stdout);
  });
  EXPECT_EQ(got.code, 0);
  EXPECT_EQ(got.err, "");
  // Whole seconds on our side: the one after a whole day keeps its microsecond.
  std::string wantOut;
  std::size_t from = 0;
  for (std::size_t end; (end = want.out.find('\n', from)) != std::string::npos; from = end + 1)
    wantOut += want.out.substr(from, end - from) + ".0000\n";
  EXPECT_EQ(got.out, wantOut);
}

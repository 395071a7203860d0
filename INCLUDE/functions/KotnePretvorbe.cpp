/*
 * Writes a packed D.MMSS angle as text and converts separate degrees, minutes and seconds to
 * radians; the text is built from the magnitude, with carries settled before the sign is added.
 */
#include "functions/KotnePretvorbe.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

std::string FormatSeconds(double s, int ndec)
{
  // The first pass only measures the text; the extra byte holds the terminating zero.
  int n = std::snprintf(nullptr, 0, "%*.*f", ndec + 4, ndec, s);
  std::vector<char> buf(static_cast<std::size_t>(n) + 1);
  std::snprintf(buf.data(), buf.size(), "%*.*f", ndec + 4, ndec, s);
  return std::string(buf.data());
}

}  // namespace

std::string dms2dms(long double dms, int ndec)
{
  if (ndec < 0) ndec = 0;
  std::int32_t D, M;
  long double S;
  kotne_detail::SplitPacked(std::fabs(dms), D, M, S);
  // Seconds that round to 60 in print carry into the minutes, so that the
  // text reads back as the same angle.
  std::string sec = FormatSeconds(static_cast<double>(S), ndec);
  // With ndec 2, 59.996 prints as 60.00, so it becomes 0.00 and one more minute.
  if (S < 60 && std::strtod(sec.c_str(), nullptr) >= 60) {
    S = 0;
    ++M;
    sec = FormatSeconds(0.0, ndec);
  }
  if (M == 60) {
    M = 0;
    ++D;
  }
  char head[32];
  // An integer zero cannot carry a minus, so it is written literally.
  if (dms < 0 && D == 0)
    std::snprintf(head, sizeof head, " -0%3d", static_cast<int>(M));
  else
    std::snprintf(head, sizeof head, "%3d%3d", static_cast<int>(dms < 0 ? -D : D),
                  static_cast<int>(M));
  return std::string(head) + sec;
}

double dms2deg(short d, short m, double s)
{
  double sum = d >= 0 ? d + m / 60.0 + s / 3600.0 : d - m / 60.0 - s / 3600.0;
  return static_cast<double>(sum * pi / 180);
}

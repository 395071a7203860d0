// Running cct on a list of coordinate triples, for the tests that check the
// ellipsoid conversions against it.
#pragma once

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TestSupport.h"

namespace testsupport {

struct Triple {
  long double a, b, c;
};

// Runs cct with one "a b c" line per triple; returns the first three columns.
inline std::vector<Triple> Cct(const std::string& args, const std::string& input)
{
  auto r = RunCommand("cct -d 12 " + args, input);
  EXPECT_EQ(r.code, 0) << r.err;
  std::vector<Triple> out;
  std::istringstream lines(r.out);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream s(line);
    Triple t{};
    if (s >> t.a >> t.b >> t.c) out.push_back(t);
  }
  return out;
}

// One input line for cct, the three values with ndec decimals.
inline std::string Line(long double a, long double b, long double c, int ndec)
{
  char buf[160];
  std::snprintf(buf, sizeof buf, "%.*Lf %.*Lf %.*Lf\n", ndec, a, ndec, b, ndec, c);
  return buf;
}

}  // namespace testsupport

// Frame transformations against PROJ: the model at full precision with the
// published sets as PROJ's database states them (m, arc-seconds, ppm), and the
// numbers of the Kartex run cases' reports and result files.
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "gdata/xyz.h"
#include "trfs/tpModel.h"

using testsupport::RunCommand;
using testsupport::TestData;

namespace {

struct Published {
  const char* from;
  const char* to;
  const char* proj;  // the operation as PROJ gives it
};

// EPSG:8366, 8405 and 7951; the last row asks for a set of the file reversed.
const Published kSets[] = {
    {"ITRF2014", "ETRF2014",
     "+proj=helmert +x=0 +y=0 +z=0 +rx=0 +ry=0 +rz=0 +s=0 +dx=0 +dy=0 +dz=0 +drx=8.5e-05 "
     "+dry=0.000531 +drz=-0.00077 +ds=0 +t_epoch=1989 +convention=position_vector"},
    {"ITRF2014", "ETRF2000",
     "+proj=helmert +x=0.0547 +y=0.0522 +z=-0.0741 +rx=0.001701 +ry=0.01029 +rz=-0.016632 "
     "+s=0.00212 +dx=0.0001 +dy=0.0001 +dz=-0.0019 +drx=8.1e-05 +dry=0.00049 +drz=-0.000792 "
     "+ds=0.00011 +t_epoch=2010 +convention=position_vector"},
    {"ITRF2008", "ETRF2000",
     "+proj=helmert +x=0.0521 +y=0.0493 +z=-0.0585 +rx=0.000891 +ry=0.00539 +rz=-0.008712 "
     "+s=0.00134 +dx=0.0001 +dy=0.0001 +dz=-0.0018 +drx=8.1e-05 +dry=0.00049 +drz=-0.000792 "
     "+ds=8e-05 +t_epoch=2000 +convention=position_vector"},
    {"ETRF2000", "ITRF2014",
     "+proj=helmert +x=0.0547 +y=0.0522 +z=-0.0741 +rx=0.001701 +ry=0.01029 +rz=-0.016632 "
     "+s=0.00212 +dx=0.0001 +dy=0.0001 +dz=-0.0019 +drx=8.1e-05 +dry=0.00049 +drz=-0.000792 "
     "+ds=0.00011 +t_epoch=2010 +convention=position_vector +inv"},
};

struct Station {
  long double x, y, z, vx, vy, vz, t;
};

const Station kStations[] = {
    {4292611.2060L, 1113640.0172L, 4569213.7448L, -0.0187L, 0.0186L, 0.0111L, 2024.0013661L},
    {4641949.6490L, 1393045.5070L, 4133287.3177L, -0.0180L, 0.0193L, 0.0148L, 1997.5L},
    {3370658.5420L, 711877.1380L, 5349787.0060L, -0.0141L, 0.0148L, 0.0102L, 2010.0L},
};

std::vector<std::vector<double>> Cct(const std::string& proj, const std::string& input) {
  auto run = RunCommand("cct -d 10 " + proj, input);
  EXPECT_EQ(run.code, 0) << run.err;
  std::vector<std::vector<double>> rows;
  std::istringstream lines(run.out);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::vector<double> row;
    for (double v; words >> v;) row.push_back(v);
    if (!row.empty()) rows.push_back(row);
  }
  return rows;
}

TEST(KartexProjCrossCheck, PositionsAndVelocitiesOfThePublishedSets) {
  REQUIRE_TOOL("cct");
  tpModel model;
  model.SetFile(TestData("../examples/ITRF2ETRF.tps").c_str());
  model.ReadFile();
  ASSERT_EQ(model.GetNTPars(), 3);
  for (const Published& set : kSets) {
    SCOPED_TRACE(std::string(set.from) + " to " + set.to);
    std::string from = set.from, to = set.to;
    ASSERT_TRUE(model.SetParameters(from, to));
    model.SetTransMatrix();
    // Each station at its epoch, then moved by its velocity one year later.
    std::ostringstream in;
    in.precision(17);
    for (const Station& s : kStations) {
      in << static_cast<double>(s.x) << ' ' << static_cast<double>(s.y) << ' '
         << static_cast<double>(s.z) << ' ' << static_cast<double>(s.t) << '\n';
      in << static_cast<double>(s.x + s.vx) << ' ' << static_cast<double>(s.y + s.vy) << ' '
         << static_cast<double>(s.z + s.vz) << ' ' << static_cast<double>(s.t + 1) << '\n';
    }
    const auto out = Cct(set.proj, in.str());
    ASSERT_EQ(out.size(), 2 * std::size(kStations));
    for (std::size_t k = 0; k < std::size(kStations); ++k) {
      const Station& s = kStations[k];
      xyz p(s.x, s.y, s.z), v(s.vx, s.vy, s.vz);
      xyz pe = model.TransPosition(p, s.t);
      xyz ve = model.TransVelocity(v, p);
      const auto& a = out[2 * k];
      const auto& b = out[2 * k + 1];
      EXPECT_NEAR(static_cast<double>(pe.GetX()), a[0], 1e-6);
      EXPECT_NEAR(static_cast<double>(pe.GetY()), a[1], 1e-6);
      EXPECT_NEAR(static_cast<double>(pe.GetZ()), a[2], 1e-6);
      EXPECT_NEAR(static_cast<double>(ve.GetX()), b[0] - a[0], 1e-7);
      EXPECT_NEAR(static_cast<double>(ve.GetY()), b[1] - a[1], 1e-7);
      EXPECT_NEAR(static_cast<double>(ve.GetZ()), b[2] - a[2], 1e-7);
    }
  }
}

// The expected reports and result files of the end-to-end run cases, which
// the program must reproduce byte for byte, hold PROJ's numbers.
TEST(KartexProjCrossCheck, RunCaseReportsAndResultFiles) {
  REQUIRE_TOOL("cct");
  std::string python = testsupport::PythonCommand();
  if (python.empty()) python = "python3";
  auto run = RunCommand(python + " " + TestData("trfs/kartex_tables_cct.py") + " " +
                        TestData("e2e/Kartex"));
  EXPECT_EQ(run.code, 0) << run.out << run.err;
}

}  // namespace

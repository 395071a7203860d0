// Parameter sets: the file reader, the choice of a set, both writer layouts,
// and the transformation model checked against PROJ's helmert operation.
#include <array>
#include <cmath>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "gdata/xyz.h"
#include "trfs/tpModel.h"
#include "trfs/trpar14.h"

using testsupport::RunCommand;
using testsupport::RunInChild;

namespace {

// The tests compare the whole of standard error, so the blank lines and the trailing space count
// as much as the words.
std::string Warning(const std::string& prog, const std::string& text)
{
  return "\n#### " + prog + ": Warning -> " + text + " ####\n     Continuing " + prog +
         " ... \n\n";
}

std::string Error(const std::string& prog, const std::string& text)
{
  return "\n**** " + prog + ": Error -> " + text + " ****\n     Exiting " + prog + " ... \n\n";
}

// Every call writes into a new scratch folder, so the files of several models in one test never
// overwrite each other.
std::string ParFile(const std::string& content)
{
  std::string path = testsupport::ScratchDir() + "/tpars.txt";
  testsupport::WriteFile(path, content);
  return path;
}

// The model comes back with its sets read but none chosen; a test still has to call SetParameters
// and then SetTransMatrix before it transforms anything.
tpModel ModelOf(const std::string& content)
{
  tpModel m;
  m.SetFile(ParFile(content).c_str());
  m.ReadFile();
  return m;
}

// The layout and the direction are globals of trpar14ns that the writer reads, not part of the
// set. The direction flag is put back to false so that later tests start from a forward set, while
// PrintType keeps the value given here.
std::string Print(trpar14& tp, unsigned short type, bool inverse)
{
  trpar14ns::PrintType = type;
  trpar14ns::InverseTPars = inverse;
  std::ostringstream s;
  s << std::fixed << tp;
  trpar14ns::InverseTPars = false;
  return s.str();
}

// ITRF2014 -> ETRF2014 at 1989.0 (EPSG:8366) and restated at 2010.0 with the
// rotations of 21 years of rates (EPSG:8407); ITRF2014 -> ETRF2000 (EPSG:8405).
// File units: mm, ppb, mas and their yearly rates.
const char* const kSets =
    "# FROM     TO        EPOCH   TX   TY   TZ    D    RX     RY      RZ   dTX dTY  dTZ  dD   dRX   dRY    dRZ\n"
    "ITRF2014  ETRF2014  1989.0  0.0  0.0  0.0  0.00  0.000  0.000   0.000  0.0 0.0  0.0 0.00 0.085 0.531 -0.770\n"
    "ITRF2014  ETRF2014b 2010.0  0.0  0.0  0.0  0.00  1.785 11.151 -16.170  0.0 0.0  0.0 0.00 0.085 0.531 -0.770\n"
    "ITRF2014  ETRF2000  2010.0 54.7 52.2 -74.1 2.12  1.701 10.290 -16.632  0.1 0.1 -1.9 0.11 0.081 0.490 -0.792\n";

}  // namespace

// The fourteen numbers after the epoch are TX TY TZ D RX RY RZ, then their rates in the same
// order, so the 2.0 in tenth place is dTZ and the last value, -3.0, is dRZ.
TEST(Trpar14, ParseConvertsFileUnitsAndTheWriterRestoresThem)
{
  trpar14 tp;
  tp.Parse("A B 2000.0 1.0 0 0 1.0 1.0 0 0 0 0 2.0 0 0 0 -3.0");
  EXPECT_EQ(tp.inFrame, "A");
  EXPECT_EQ(tp.outFrame, "B");
  EXPECT_EQ(tp.eph, 2000.0L);
  // Lengths go from mm to m and the scale from ppb to a plain ratio, so 1.0 in the file gives
  // 0.001 and 1e-9. Both compare exactly, as long doubles.
  EXPECT_EQ(tp.TX, 0.001L);
  EXPECT_EQ(tp.D, 1e-9L);
  // One mas is pi / (180 * 3600 * 1000) rad. The tolerance of 1e-24 is little more than the
  // spacing of doubles at this size, so a conversion factor with fewer digits would fail.
  EXPECT_NEAR(static_cast<double>(tp.RX), 4.8481368110953594e-9, 1e-24);
  EXPECT_NEAR(static_cast<double>(tp.dTZ), 0.002, 1e-18);
  EXPECT_NEAR(static_cast<double>(tp.dRZ), -3 * 4.8481368110953594e-9, 1e-23);

  EXPECT_EQ(Print(tp, trpar14ns::OUT, false),
            "                         EPH      TX      TY      TZ      D       RX      RY      RZ\n"
            "      FROM       TO    [year]    [mm]    [mm]    [mm]  [1e-9]   [mas]   [mas]   [mas]\n"
            "  -----------------------------------------------------------------------------------\n"
            "         A        B    2000.0     1.0     0.0     0.0    1.00   1.000   0.000   0.000\n"
            "                     [RATES:]     0.0     0.0     2.0    0.00   0.000   0.000  -3.000\n"
            "  -----------------------------------------------------------------------------------\n"
            "\n");
}

// The frame names keep the order of the file; only the signs turn. The zero rate dTY is negated
// too and prints as -0.0, which the expected table includes.
TEST(Trpar14, ReversedTableNegatesEveryValueAndAddsTheNote)
{
  trpar14 tp;
  tp.Parse("ITRF2014 ETRF2000 2010.0 54.7 52.2 -74.1 2.12 1.701 10.290 -16.632 0.1 0 -1.9 0.11 "
           "0.081 0.490 -0.792");
  EXPECT_EQ(Print(tp, trpar14ns::OUT, true),
            "                         EPH      TX      TY      TZ      D       RX      RY      RZ\n"
            "      FROM       TO    [year]    [mm]    [mm]    [mm]  [1e-9]   [mas]   [mas]   [mas]\n"
            "  -----------------------------------------------------------------------------------\n"
            "  ITRF2014 ETRF2000    2010.0   -54.7   -52.2    74.1   -2.12  -1.701 -10.290  16.632\n"
            "                     [RATES:]    -0.1    -0.0     1.9   -0.11  -0.081  -0.490   0.792\n"
            "  -----------------------------------------------------------------------------------\n"
            "    *Inverse values of parameters used for transformation!\n"
            "\n");
}

TEST(Trpar14, FileLayoutIsOneLineWithoutLineEnd)
{
  trpar14 tp;
  tp.Parse("ITRF2014 ETRF2000 2010.0 54.7 52.2 -74.1 2.12 1.701 10.290 -16.632 0.1 0.1 -1.9 "
           "0.11 0.081 0.490 -0.792");
  EXPECT_EQ(Print(tp, trpar14ns::FILE, false),
            " ITRF2014    ETRF2000    2010.0      54.7      52.2     -74.1      2.12     1.701"
            "    10.290   -16.632       0.1       0.1      -1.9      0.11     0.081     0.490"
            "    -0.792");
  // 7 is neither of the two layouts used here, and for such a type the writer puts out nothing.
  EXPECT_EQ(Print(tp, 7, false), "");
}

// A line of another word count and a line with a value that does not read
// both leave the set as it was.
TEST(Trpar14, ParseWarnsOnWrongWordCountAndOnFieldsThatDoNotScan)
{
  // The child process lets the test capture the warnings on standard error; the exit code of 0
  // shows that a bad line does not end the program.
  auto r = RunInChild([] {
    trpar14 tp;
    const bool good = tp.Parse("A B 2000.0 1 2 3 4 5 6 7 8 9 10 11 12 13 14");
    const bool shortLine = tp.Parse("C D 2000.0 1 2 3 4 5 6 7 8 9 10 11 12 13");  // 16 words
    const bool noScan = tp.Parse("C D 2000.0 1 2 x 4 5 6 7 8 9 10 11 12 13 14");
    std::cout << good << shortLine << noScan << " " << tp.inFrame << " "
              << static_cast<double>(tp.TX) << " " << static_cast<double>(tp.TZ) << " "
              << static_cast<double>(tp.dTZ) << "\n";
  });
  EXPECT_EQ(r.code, 0);
  // The flags 1, 0, 0 are run together as 100. The name A and the values 1, 3 and 10 mm of the
  // first line are still there, although both later lines name C.
  EXPECT_EQ(r.out, "100 A 0.001 0.003 0.01\n");
  // The first warning counts the words of the line, the second the values read before the failure:
  // C, D, 2000.0, 1 and 2 make 5, then x stops the reading.
  EXPECT_EQ(r.err, Warning("Function:   trpar14::Parse(*)",
                           "PROBLEM DECODING 14 TRANS.PARS IN LINE: 16 VALUES IN LINE [!=17]") +
                       Warning("Function:   trpar14::Parse(*)",
                               "PROBLEM READING 14 TRANS.PARS IN LINE: 5 READ VALUES [!=17]"));
}

// A line whose values do not all read (comma decimals, a word that is no
// number) is warned about and not stored: the set after it keeps its place
// as the first that joins its frames, and a pair only the bad line named
// finds no set.
TEST(TpModel, LinesWithValuesThatDoNotReadAreLeftOut)
{
  auto r = RunInChild([] {
    tpModel m = ModelOf(
        "ITRF2014 ETRF2014 1989.0 0 0 0 0 0 0 0 0 0 0 0 0,085 0,531 -0,770\n"
        "ITRF2015 ETRF2015 1989.0 0 0 0 0 0 0 0 0 0 x 0 0 0 0\n"
        "ITRF2014 ETRF2014 1989.0 0 0 0 0 0 0 0 0 0 0 0 0.085 0.531 -0.770\n");
    std::string a = "ITRF2014", b = "ETRF2014", c = "ITRF2015", d = "ETRF2015";
    // The operands of << are evaluated from left to right, so each index belongs to the search
    // printed just before it. The expected 1 10 0-1 is one set, found at index 0, then not found
    // with index -1.
    std::cout << m.GetNTPars() << " " << m.SetParameters(a, b) << m.GetParametersIndex() << " "
              << m.SetParameters(c, d) << m.GetParametersIndex() << "\n";
    // The failed search above left the index at -1, so the set has to be chosen again before its
    // matrix is built.
    m.SetParameters(a, b);
    m.SetTransMatrix();
    trpar14ns::PrintType = trpar14ns::OUT;
    std::cout << std::fixed;
    m.PrintIthData(std::cout);
  });
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.out,
            "1 10 0-1\n"
            "                         EPH      TX      TY      TZ      D       RX      RY      RZ\n"
            "      FROM       TO    [year]    [mm]    [mm]    [mm]  [1e-9]   [mas]   [mas]   [mas]\n"
            "  -----------------------------------------------------------------------------------\n"
            "  ITRF2014 ETRF2014    1989.0     0.0     0.0     0.0    0.00   0.000   0.000   0.000\n"
            "                     [RATES:]     0.0     0.0     0.0    0.00   0.085   0.531  -0.770\n"
            "  -----------------------------------------------------------------------------------\n"
            "\n");
  // In 0,085 the number ends at the comma: the 0 is taken as the 15th value and the next read
  // fails on the rest. In the second line x follows 12 good values.
  EXPECT_EQ(r.err, Warning("Function:   trpar14::Parse(*)",
                           "PROBLEM READING 14 TRANS.PARS IN LINE: 15 READ VALUES [!=17]") +
                       Warning("Function:   trpar14::Parse(*)",
                               "PROBLEM READING 14 TRANS.PARS IN LINE: 12 READ VALUES [!=17]"));
}

// Unlike Parse, the operator names the field that failed. x stands in the place of dRY, and as the
// stream stays in its failed state, dRZ is reported too.
TEST(Trpar14, StreamReaderWarnsFromTheFirstFailedFieldOn)
{
  auto r = RunInChild([] {
    trpar14 tp;
    std::istringstream good("A B 2000 1 0 0 1 1 0 0 0 0 0 0 0 0 0");
    good >> tp;
    std::cout << tp.outFrame << " " << static_cast<double>(tp.TX) << "\n";
    std::istringstream bad("A B 2000 1 0 0 1 1 0 0 0 0 0 0 0 x");
    bad >> tp;
  });
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.out, "B 0.001\n");
  EXPECT_EQ(r.err, Warning("Function:   trpar14::operator>>", "Problem reading <dRY> value!") +
                       Warning("Function:   trpar14::operator>>", "Problem reading <dRZ> value!"));
}

// The number of words alone decides whether a line is a set. A leading # has no meaning of its
// own: the line that starts with # and has 17 words becomes a set from frame # to frame 2000.
TEST(TpModel, ReaderTakesExactly17WordLinesWhateverTheirLength)
{
  // The long comment and the set with 600 blanks in its middle show that neither the length of a
  // line nor the width of its gaps matters.
  std::string longComment = "# " + std::string(700, 'c') + "\n";
  std::string longSet = "L1 L2 2000 " + std::string(600, ' ') + "0 0 0 0 0 0 0 0 0 0 0 0 0 0\n";
  tpModel m = ModelOf("# comment line with seventeen words a b c d e f g h i j k l m n o\n"
                      "\n"
                      "S16 T16 2000 0 0 0 0 0 0 0 0 0 0 0 0 0\n"
                      "S18 T18 2000 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n"
                      " # 2000 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n"
                      "CR1 CR2 2000 1 0 0 0 0 0 0 0 0 0 0 0 0 0\r\n" +
                      longComment + longSet +
                      "Z1 Z2 2000\t0 0 0 0 0 0 0 0 0 0 0 0 0 0");
  EXPECT_EQ(m.GetNTPars(), 4);
  // The sets are numbered from 0 in file order, and skipped lines take no number. The last one has
  // a tab between its words and no line end, and is still read.
  std::vector<std::pair<std::string, std::string>> found = {
      {"#", "2000"}, {"CR1", "CR2"}, {"L1", "L2"}, {"Z1", "Z2"}};
  for (std::size_t i = 0; i < found.size(); ++i) {
    std::string a = found[i].first, b = found[i].second;
    ASSERT_TRUE(m.SetParameters(a, b)) << a;
    EXPECT_EQ(m.GetParametersIndex(), static_cast<long>(i));
  }
  // Names must match in full and in case, and both ends must belong to the same set: L1 to L1
  // finds nothing although L1 is a known frame. The carriage return of the CR1 line does not
  // become part of a name.
  for (auto [a, b] : std::vector<std::pair<std::string, std::string>>{
           {"S16", "T16"}, {"S18", "T18"}, {"cr1", "CR2"}, {"CR1", "CR2\r"}, {"L1", "L1"}}) {
    EXPECT_FALSE(m.SetParameters(a, b)) << a << " " << b;
    EXPECT_EQ(m.GetParametersIndex(), -1);
  }
}

// The heading has 18 words and the two A B lines have 16 and 18, so no line is stored. Searching
// and printing must then cope with an empty list.
TEST(TpModel, FileWithoutSetsJoinsNoFrames)
{
  tpModel m = ModelOf("# FROM TO EPOCH TX TY TZ D RX RY RZ dTX dTY dTZ dD dRX dRY dRZ\n"
                      "A B 2000 0 0 0 0 0 0 0 0 0 0 0 0 0\n"
                      "A B 2000 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n"
                      "\n");
  EXPECT_EQ(m.GetNTPars(), 0);
  std::string a = "A", b = "B", empty;
  for (auto [iF, oF] : std::vector<std::pair<std::string*, std::string*>>{
           {&a, &b}, {&b, &a}, {&empty, &empty}}) {
    EXPECT_FALSE(m.SetParameters(*iF, *oF));
    EXPECT_EQ(m.GetParametersIndex(), -1);
  }
  // With no set chosen, and also for index 0 when the list is empty, printing leaves the stream
  // untouched.
  std::ostringstream none;
  m.PrintIthData(none);
  m.PrintIthData(none, 0);
  EXPECT_EQ(none.str(), "");
}

// The search tests both directions of a set before it goes on to the next one. For B to A the
// third line, index 2, already fits in reverse, so the last line, which states B to A directly, is
// never reached.
TEST(TpModel, FirstSetInFileOrderWinsInEitherDirection)
{
  tpModel m = ModelOf("X Y 2000 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n"
                      "Y Z 2000 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n"
                      "A B 2000 1 0 0 0 0 0 0 0 0 0 0 0 0 0\n"
                      "A C 2000 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n"
                      "B A 2000 2 0 0 0 0 0 0 0 0 0 0 0 0 0\n");
  std::string a = "A", b = "B", q = "Q", x = "X", y = "Y";
  ASSERT_TRUE(m.SetParameters(b, a));
  EXPECT_EQ(m.GetParametersIndex(), 2);
  EXPECT_TRUE(trpar14ns::InverseTPars);

  // Asking for the stored direction has to clear the flag that the search before it set.
  ASSERT_TRUE(m.SetParameters(a, b));
  EXPECT_EQ(m.GetParametersIndex(), 2);
  EXPECT_FALSE(trpar14ns::InverseTPars);

  ASSERT_TRUE(m.SetParameters(b, a));
  EXPECT_FALSE(m.SetParameters(a, q));  // a failed search keeps the direction flag
  EXPECT_EQ(m.GetParametersIndex(), -1);
  EXPECT_TRUE(trpar14ns::InverseTPars);

  ASSERT_TRUE(m.SetParameters(y, x));
  EXPECT_EQ(m.GetParametersIndex(), 0);
  EXPECT_TRUE(trpar14ns::InverseTPars);

  // The reversed set transforms with the negated values of line 3.
  ASSERT_TRUE(m.SetParameters(b, a));
  // The matrix must be built after each choice of a set, as it takes its values, and here their
  // reversed signs, from the current one.
  m.SetTransMatrix();
  xyz p(100, 200, 300);
  // The epoch asked for is that of the set, so the rates add nothing, and the 1 mm of TX is
  // subtracted: 100 becomes 99.999.
  EXPECT_EQ(m.TransPosition(p, 2000).GetX(), 100 - 0.001L);
  trpar14ns::PrintType = trpar14ns::OUT;
  std::ostringstream s;
  s << std::fixed;
  m.PrintIthData(s);
  EXPECT_NE(s.str().find("         A        B    2000.0    -1.0    -0.0"), std::string::npos)
      << s.str();
  EXPECT_NE(s.str().find("*Inverse values"), std::string::npos);
  std::ostringstream none;
  // The five sets have the indices 0 to 4, so 5 and -1 lie just outside on either side and print
  // nothing.
  m.PrintIthData(none, 5);
  m.PrintIthData(none, -1);
  m.PrintData(none);
  EXPECT_EQ(none.str(), "");
  // The flag outlives the model, and other tests in the same process would see it.
  trpar14ns::InverseTPars = false;
}

// Each fault is set off in a child, because the fatal ones end the process. The captured output
// shows how far the code got before that.
TEST(TpModel, FaultsOfTheModel)
{
  auto missing = RunInChild([] {
    tpModel m;
    m.SetFile("/nonexistent/dir/parameters.txt");
  });
  EXPECT_EQ(missing.code, 1);
  EXPECT_EQ(missing.err,
            Error("Kartex", "TRANSFORMATION PARAMETERS FILE: /nonexistent/dir/parameters.txt "
                            "CAN NOT BE OPENED!"));

  std::string dir = testsupport::ScratchDir();
  // A folder exists but cannot serve as a parameter file. Only the exit code is checked here, not
  // the message.
  auto folder = RunInChild([&] {
    tpModel m;
    m.SetFile(dir.c_str());
  });
  EXPECT_EQ(folder.code, 1);

  std::string path = ParFile("A B 2000 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n");
  // The file holds a good set, so the fault is only that none was chosen. SetTransMatrix warns and
  // returns, which "going on" proves; the fatal error comes later, when TransPosition reads an
  // element of the empty matrix.
  auto unset = RunInChild([&] {
    tpModel m;
    m.SetFile(path.c_str());
    m.ReadFile();
    m.SetTransMatrix();
    std::cout << "going on\n";
    xyz p(1, 2, 3);
    m.TransPosition(p, 2000);
  });
  EXPECT_EQ(unset.code, 1);
  EXPECT_EQ(unset.out, "going on\n");
  EXPECT_EQ(unset.err,
            Warning("Function:   tpModel::SetTransMatrix()",
                    "14 transformation parameters index not set (correctly)!") +
                Error("Operator:   matrix::()", "Matrix is not set: dim = (0,0)"));
}

// Checks each term against the formula written out by hand, so that a wrong sign or a swapped
// rotation shows up on its axis.
TEST(TpModel, ModelTermsWithoutRatesAndOfVelocity)
{
  tpModel m = ModelOf("ZERO NULL 2000.0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n"
                      "A B 2010.0 10 -20 30 5 1 2 3 1 2 3 0.5 0.1 0.2 0.3\n");
  std::string z0 = "ZERO", z1 = "NULL", a = "A", b = "B";
  xyz p(4194424.116L, 1162702.585L, 4647245.262L);
  ASSERT_TRUE(m.SetParameters(z0, z1));
  m.SetTransMatrix();
  // 31.7 years after the epoch a set of zeros, rates included, must return the position exactly;
  // hence the comparisons without a tolerance.
  xyz q = m.TransPosition(p, 2031.7L);
  EXPECT_EQ(q.GetX(), p.GetX());
  EXPECT_EQ(q.GetY(), p.GetY());
  EXPECT_EQ(q.GetZ(), p.GetZ());

  ASSERT_TRUE(m.SetParameters(a, b));
  m.SetTransMatrix();
  // At the reference epoch: X + T + D X + R X with the values as stored.
  const long double mas = 4.8481368110953594e-9L;
  // Rotations follow the position vector convention: X takes -RZ Y + RY Z, Y takes RZ X - RX Z and
  // Z takes -RY X + RX Y. The scale term is of the same order as the shifts: 5e-9 times 4194424 m
  // is about 21 mm.
  long double rx = 1 * mas, ry = 2 * mas, rz = 3 * mas, d = 5e-9L;
  long double X = p.GetX(), Y = p.GetY(), Z = p.GetZ();
  // At the set's own epoch the rates have no effect, so only the first seven values are tested.
  q = m.TransPosition(p, 2010.0L);
  EXPECT_NEAR(static_cast<double>(q.GetX() - (X + 0.010L + d * X - rz * Y + ry * Z)), 0, 1e-9);
  EXPECT_NEAR(static_cast<double>(q.GetY() - (Y - 0.020L + d * Y + rz * X - rx * Z)), 0, 1e-9);
  EXPECT_NEAR(static_cast<double>(q.GetZ() - (Z + 0.030L + d * Z - ry * X + rx * Y)), 0, 1e-9);

  // A zero velocity gives dT + dD X + dR X of the position passed in.
  xyz v0;
  // TransVelocity takes no epoch, only the velocity and the position. For X the terms are 1.0 mm
  // of shift, 2.1 mm of scale, -1.7 mm and 4.5 mm of rotation, together about 5.9 mm a year.
  xyz v = m.TransVelocity(v0, p);
  long double drx = 0.1L * mas, dry = 0.2L * mas, drz = 0.3L * mas, dd = 0.5e-9L;
  EXPECT_NEAR(static_cast<double>(v.GetX() - (0.001L + dd * X - drz * Y + dry * Z)), 0, 1e-12);
  EXPECT_NEAR(static_cast<double>(v.GetY() - (0.002L + dd * Y + drz * X - drx * Z)), 0, 1e-12);
  EXPECT_NEAR(static_cast<double>(v.GetZ() - (0.003L + dd * Z - dry * X + drx * Y)), 0, 1e-12);
}

// ETRF2014 and ETRF2014b state one transformation at two reference epochs, so they must give the
// same image at any time. At 2000.5 RY is 11.5 * 0.531 = 6.1065 mas from the first and 11.151 -
// 9.5 * 0.531 = 6.1065 mas from the second.
TEST(TpModel, RestatedSetsAgreeAtEveryEpoch)
{
  tpModel m = ModelOf(kSets);
  std::string itrf = "ITRF2014", e89 = "ETRF2014", e10 = "ETRF2014b";
  xyz p(4194424.116L, 1162702.585L, 4647245.262L);
  // The epochs lie before, on, between and after the two reference epochs, so the rates are
  // applied both forwards and backwards in time.
  for (long double t : {1980.0L, 1989.0L, 2000.5L, 2010.0L, 2024.3L}) {
    ASSERT_TRUE(m.SetParameters(itrf, e89));
    m.SetTransMatrix();
    xyz a = m.TransPosition(p, t);
    // The way back uses the other set, reversed, so this also checks the two against each other.
    // The matrix is rebuilt after every change of set; the model holds one at a time.
    ASSERT_TRUE(m.SetParameters(e10, itrf));
    m.SetTransMatrix();
    xyz back = m.TransPosition(a, t);
    ASSERT_TRUE(m.SetParameters(itrf, e10));
    m.SetTransMatrix();
    xyz b = m.TransPosition(p, t);
    EXPECT_NEAR(static_cast<double>(a.GetX() - b.GetX()), 0, 1e-9);
    EXPECT_NEAR(static_cast<double>(a.GetY() - b.GetY()), 0, 1e-9);
    EXPECT_NEAR(static_cast<double>(a.GetZ() - b.GetZ()), 0, 1e-9);
    // There and back with the negated set: the model is linear, so only
    // second-order terms (far below a micrometre) remain.
    EXPECT_NEAR(static_cast<double>(back.GetX() - p.GetX()), 0, 1e-6);
    EXPECT_NEAR(static_cast<double>(back.GetZ() - p.GetZ()), 0, 1e-6);
  }
  trpar14ns::InverseTPars = false;
}

namespace {

// Ties an operation in PROJ's database to the frame names of the same set in kSets.
struct CctCase {
  const char* epsg;
  const char* from;
  const char* to;
};

// Runs cct on lines "x y z t" and returns the x y z of each output line.
std::vector<std::array<double, 3>> Cct(const std::string& pipeline, bool inverse,
                                       const std::vector<std::array<double, 4>>& in)
{
  std::ostringstream input;
  // 17 significant digits carry a double through text without loss; the default of 6 would round
  // coordinates of millions of metres to whole metres or worse.
  input.precision(17);
  for (auto& r : in) input << r[0] << " " << r[1] << " " << r[2] << " " << r[3] << "\n";
  auto res = RunCommand("cct -d 10 " + std::string(inverse ? "-I " : "") + pipeline, input.str());
  std::vector<std::array<double, 3>> out;
  std::istringstream s(res.out);
  std::string line;
  while (std::getline(s, line)) {
    std::istringstream l(line);
    std::array<double, 3> v{};
    double t;
    // The time is read only to make sure that the line has all four columns. A line that falls
    // short is dropped, and the count below then reports it together with cct's messages.
    if (l >> v[0] >> v[1] >> v[2] >> t) out.push_back(v);
  }
  EXPECT_EQ(out.size(), in.size()) << res.out << res.err;
  return out;
}

}  // namespace

TEST(TpModel, PositionsAndVelocitiesAgreeWithProjHelmert)
{
  REQUIRE_TOOL("cct");
  REQUIRE_TOOL("projinfo");
  tpModel m = ModelOf(kSets);
  const std::vector<CctCase> cases = {{"EPSG:8366", "ITRF2014", "ETRF2014"},
                                      {"EPSG:8407", "ITRF2014", "ETRF2014b"},
                                      {"EPSG:8405", "ITRF2014", "ETRF2000"}};
  // The points differ in the signs of X and Y, and the last one lies about 2.2 km from the polar
  // axis, where X and Y are tiny beside Z.
  const std::vector<std::array<long double, 3>> points = {
      {4194424.116L, 1162702.585L, 4647245.262L},
      {-2694685.473L, -4293642.366L, 3857878.924L},
      {1130773.0L, -4831253.0L, 3994200.0L},
      {-1000.0L, 2000.0L, 6356752.314L}};
  const std::vector<long double> epochs = {1989.0L, 2000.5L, 2010.0L, 2017.25L, 2035.7L};

  for (const auto& c : cases) {
    auto info = RunCommand(std::string("projinfo -k operation ") + c.epsg +
                           " -o PROJ -q --single-line");
    // Only the first line of the output is the operation. The check after it stops the test if
    // projinfo gave no helmert step, before cct is run on something else.
    std::string pipeline = info.out.substr(0, info.out.find('\n'));
    ASSERT_NE(pipeline.find("+proj=helmert"), std::string::npos) << info.out << info.err;
    for (bool reversed : {false, true}) {
      std::string iF = reversed ? c.to : c.from, oF = reversed ? c.from : c.to;
      ASSERT_TRUE(m.SetParameters(iF, oF));
      // The direction flag must agree with the -I given to cct below, or the two sides would
      // compare opposite transformations.
      ASSERT_EQ(trpar14ns::InverseTPars, reversed);
      m.SetTransMatrix();

      std::vector<std::array<double, 4>> in;
      std::vector<std::array<long double, 3>> ours, vel;
      for (auto& p : points)
        for (long double t : epochs) {
          xyz pi(p[0], p[1], p[2]);
          xyz pe = m.TransPosition(pi, t);
          ours.push_back({pe.GetX(), pe.GetY(), pe.GetZ()});
          // With a zero velocity the result holds just the rates of the frame change at this
          // point, which is what the two epochs sent to cct can show.
          xyz v0;
          xyz ve = m.TransVelocity(v0, pi);
          vel.push_back({ve.GetX(), ve.GetY(), ve.GetZ()});
          // Each point and epoch gives two lines, at t and one year later, so result k belongs to
          // the output rows 2k and 2k + 1. With 5 epochs a point, k = 7 is the second point at
          // 2010.0 and uses rows 14 and 15.
          in.push_back({static_cast<double>(p[0]), static_cast<double>(p[1]),
                        static_cast<double>(p[2]), static_cast<double>(t)});
          in.push_back({static_cast<double>(p[0]), static_cast<double>(p[1]),
                        static_cast<double>(p[2]), static_cast<double>(t + 1)});
        }
      auto ref = Cct(pipeline, reversed, in);
      // The comparisons index ref by 2k + 1, so a short answer from cct has to stop the test here.
      ASSERT_EQ(ref.size(), 2 * ours.size());
      for (std::size_t k = 0; k < ours.size(); ++k)
        for (int j = 0; j < 3; ++j) {
          EXPECT_NEAR(static_cast<double>(ours[k][j]), ref[2 * k][j], 1e-6)
              << c.epsg << (reversed ? " reversed" : "") << " point/epoch " << k << " axis " << j;
          // The velocity of a fixed point is the yearly change of its image.
          EXPECT_NEAR(static_cast<double>(vel[k][j]), ref[2 * k + 1][j] - ref[2 * k][j], 1e-6)
              << c.epsg << (reversed ? " reversed" : "") << " velocity " << k << " axis " << j;
        }
    }
  }
  // The last pass was a reversed one and left the flag set.
  trpar14ns::InverseTPars = false;
}

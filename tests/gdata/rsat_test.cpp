// Satellite identifiers: codes, checks, comparisons, the two writer styles and
// the list writer in its three layouts.
#include <cstring>
#include <sstream>
#include <string>

#include "TestSupport.h"
#include "time_test_frame.h"
#include "gdata/rSat.h"

using testsupport::EndsFatally;

namespace {

// Restores the process-wide print settings a test changes.
class SatPrint : public ::testing::Test {
 protected:
  void TearDown() override {
    rSns::StyleType = rSns::NEWSTYLE;
    iomlns::PrintType = iomlns::ORIGINAL;
    iomlns::width = 10;
    iomlns::ndec = 4;
    iomlns::title[0] = '\0';
  }
};

std::string Text(const rSat& s) {
  std::ostringstream out;
  out << s;
  return out.str();
}

std::string Text(const myList<rSat>& l) {
  std::ostringstream out;
  out << l;
  return out.str();
}

rSat Code(const char* c) {
  rSat s;
  s = c;
  return s;
}

}  // namespace

// Three-character codes in the new (letter) and old (one-character code) forms
// and what each writer style prints for them.
TEST_F(SatPrint, CodesAndStyles) {
  struct Case {
    const char* code;
    char sys;
    int prn;
    const char* system;  // the predicate that holds, "" for none
    const char* newStyle;
    const char* oldStyle;
  };
  const Case cases[] = {
      {"G05", 'G', 5, "GPS", "G05", " 05"}, {" 05", 'G', 5, "GPS", "G05", " 05"},
      {"G 5", 'G', 5, "GPS", "G05", " 05"}, {"G99", 'G', 99, "GPS", "G99", " 99"},
      {"105", 'R', 5, "GLN", "R05", "105"}, {"R24", 'R', 24, "GLN", "R24", "124"},
      {"E36", 'E', 36, "GAL", "E36", "236"}, {"236", 'E', 36, "GAL", "E36", "236"},
      {"C60", 'C', 60, "BDS", "C60", "360"}, {"301", 'C', 1, "BDS", "C01", "301"},
      {"S20", 'S', 20, "SBS", "S20", "420"}, {"420", 'S', 20, "SBS", "S20", "420"},
      {"J02", 'J', 2, "QZS", "J02", "502"}, {"502", 'J', 2, "QZS", "J02", "502"},
      {"I07", 'I', 7, "IRN", "I07", "607"}, {"607", 'I', 7, "IRN", "I07", "607"},
      // A lower-case letter passes the check but belongs to no system.
      {"g12", 'g', 12, "", "g12", "12"},    {"r01", 'r', 1, "", "r01", "01"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    const rSat s = Code(c.code);
    EXPECT_EQ(s.GetISys(), c.sys);
    EXPECT_EQ(s.GetSPrn(), c.prn);
    const std::string sys = c.system;
    EXPECT_EQ(s.isGPSSat(), sys == "GPS");
    EXPECT_EQ(s.isGLNSat(), sys == "GLN");
    EXPECT_EQ(s.isGALSat(), sys == "GAL");
    EXPECT_EQ(s.isBDSSat(), sys == "BDS");
    EXPECT_EQ(s.isSBSSat(), sys == "SBS");
    EXPECT_EQ(s.isQZSSat(), sys == "QZS");
    EXPECT_EQ(s.isIRNSat(), sys == "IRN");
    rSns::StyleType = rSns::NEWSTYLE;
    EXPECT_EQ(Text(s), c.newStyle);
    rSns::StyleType = rSns::OLDSTYLE;
    EXPECT_EQ(Text(s), c.oldStyle);
  }
}

TEST_F(SatPrint, WriterRestoresTheBlankFill) {
  std::ostringstream out;
  out << rSat('G', 1) << std::setw(4) << 7 << rSat('R', 10);
  EXPECT_EQ(out.str(), "G01   7R10");
  EXPECT_EQ(out.fill(), ' ');
}

TEST(rSat, Comparisons) {
  const rSat g5('G', 5), g5b = Code(" 05"), g6('G', 6), r1('R', 1), e9('E', 9);
  EXPECT_TRUE(g5 == g5b);
  EXPECT_FALSE(g5 != g5b);
  EXPECT_TRUE(g5 != g6);
  EXPECT_TRUE(g5 < g6);
  EXPECT_TRUE(g6 > g5);
  EXPECT_TRUE(g6 < r1);   // by letter first: 'G' < 'R'
  EXPECT_TRUE(e9 < g5);   // 'E' < 'G', whatever the numbers
  EXPECT_FALSE(g5 < g5);
  EXPECT_FALSE(g5 > g5);
  // Against a written code: case-sensitive, two digits, no one-character codes.
  EXPECT_TRUE(g5 == "G05");
  EXPECT_FALSE(g5 == "g05");
  EXPECT_FALSE(g5 == " 05");
  EXPECT_FALSE(g5 == "G 5");
  EXPECT_TRUE(r1 == "R01");

  rSat a('C', 30);
  a = g6;
  EXPECT_TRUE(a == g6);
  a = a;
  EXPECT_TRUE(a == "G06");
}

// Every way of giving a value checks the letter first, then the number.
TEST(rSat, RangeFaultsEndTheRun) {
  struct Case {
    const char* what;
    void (*make)();
    const char* message;
  };
  const Case cases[] = {
      {"code X01", [] { Code("X01"); }, "Satellite system identificator >X< UNDEFINED!"},
      {"code 701", [] { Code("701"); }, "Satellite system identificator >7< UNDEFINED!"},
      {"code G00", [] { Code("G00"); }, "Satellite number (PRN/SLOT) >0< UNDEFINED!"},
      {"code G 0", [] { Code("G 0"); }, "Satellite number (PRN/SLOT) >0< UNDEFINED!"},
      {"code 100", [] { Code("100"); }, "Satellite number (PRN/SLOT) >0< UNDEFINED!"},
      {"code GA1", [] { Code("GA1"); }, "Satellite number (PRN/SLOT) >171< UNDEFINED!"},
      {"code X00", [] { Code("X00"); }, "Satellite system identificator >X< UNDEFINED!"},
      {"values Q,3", [] { rSat('Q', 3); }, "Satellite system identificator >Q< UNDEFINED!"},
      {"values G,100", [] { rSat('G', 100); }, "Satellite number (PRN/SLOT) >100< UNDEFINED!"},
      {"values r,0", [] { rSat('r', 0); }, "Satellite number (PRN/SLOT) >0< UNDEFINED!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_TRUE(EndsFatally(c.make, "", timetest::Frame("Function:   rSat::TestSat()", c.message)));
  }
}

// RAW and EMPTY on one line without a line end, ORIGINAL with its caption and
// one row per line; an empty list says so.
TEST_F(SatPrint, ListWriter) {
  myList<rSat> column;
  column.PushBack(rSat('G', 1));
  column.PushBack(rSat('R', 5));
  myList<rSat> row;
  row.Resize(1, 2);
  row(0) = "E11";
  row(1) = "J02";
  myList<rSat> grid;
  grid.Resize(2, 2);
  grid(0) = "G01";
  grid(1) = "G02";
  grid(2) = "R01";
  grid(3) = "R02";
  myList<rSat> empty;
  myList<rSat> flat;
  flat.Resize(0, 3);

  struct Case {
    short type;
    const myList<rSat>* list;
    const char* text;
  };
  const Case cases[] = {
      {iomlns::RAW, &column, "  2 > G01 R05"},
      {iomlns::RAW, &row, "  2 > E11 J02"},
      {iomlns::RAW, &empty, "  0 > \n\t... UNDEFINED ..."},
      {iomlns::EMPTY, &column, "G01R05"},
      {iomlns::EMPTY, &empty, "\n\t... UNDEFINED ..."},
      {iomlns::ORIGINAL, &column, "\nLIST: [ 2 , 1 ]-> Sats\n         G01\n         R05\n"},
      {iomlns::ORIGINAL, &row, "\nLIST: [ 1 , 2 ]-> Sats\n         E11         J02\n"},
      {iomlns::ORIGINAL, &grid, "\nLIST: [ 2 , 2 ]-> Sats\n"
       "         G01         G02\n"
       "         R01         R02\n"},
      {iomlns::ORIGINAL, &empty, "\nLIST: [ 0 , 0 ]-> Sats\n\n\t... UNDEFINED ...\n"},
      {iomlns::ORIGINAL, &flat, "\nLIST: [ 0 , 3 ]-> Sats\n\n\t... UNDEFINED ...\n"},
      {3, &column, ""},
  };
  std::strcpy(iomlns::title, "Sats");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    iomlns::PrintType = c.type;
    EXPECT_EQ(Text(*c.list), c.text);
  }

  // The field width applies to the letter; ORIGINAL leaves fixed notation with its
  // decimals on the stream.
  iomlns::PrintType = iomlns::ORIGINAL;
  iomlns::width = 5;
  iomlns::ndec = 2;
  std::ostringstream out;
  out << column << 1.0;
  EXPECT_EQ(out.str(), "\nLIST: [ 2 , 1 ]-> Sats\n    G01\n    R05\n1.00");
}

// The setters: each system's setter gives its letter; a letter or a number
// alone is checked on its own, so a default object can take them one by one.
TEST(rSat, Setters) {
  rSat s;
  s.SetISys('E');
  s.SetSPrn(11);
  EXPECT_TRUE(s == "E11");
  s.Set('c', 2);
  EXPECT_EQ(s.GetISys(), 'c');
  EXPECT_EQ(s.GetSPrn(), 2);
  const struct {
    void (rSat::*set)(std::uint16_t);
    const char* code;
  } systems[] = {{&rSat::SetGPSsPrn, "G07"}, {&rSat::SetGLNsPrn, "R07"},
                 {&rSat::SetSBSsPrn, "S07"}, {&rSat::SetGALsPrn, "E07"},
                 {&rSat::SetBDSsPrn, "C07"}, {&rSat::SetQZSsPrn, "J07"},
                 {&rSat::SetIRNsPrn, "I07"}};
  for (const auto& c : systems) {
    (s.*c.set)(7);
    EXPECT_TRUE(s == c.code) << c.code;
  }

  const struct {
    const char* what;
    void (*make)();
    const char* message;
  } faults[] = {
      {"SetISys X", [] { rSat().SetISys('X'); }, "Satellite system identificator >X< UNDEFINED!"},
      {"SetSPrn 0", [] { rSat().SetSPrn(0); }, "Satellite number (PRN/SLOT) >0< UNDEFINED!"},
      {"Set X,0", [] { rSat().Set('X', 0); }, "Satellite system identificator >X< UNDEFINED!"},
      {"SetGLNsPrn 100", [] { rSat().SetGLNsPrn(100); },
       "Satellite number (PRN/SLOT) >100< UNDEFINED!"},
  };
  for (const auto& c : faults) {
    SCOPED_TRACE(c.what);
    EXPECT_TRUE(EndsFatally(c.make, "", timetest::Frame("Function:   rSat::TestSat()", c.message)));
  }
}

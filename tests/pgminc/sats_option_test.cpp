// Satellite-list option: list values of valid and malformed lengths, the
// per-system lists and counts, the echo, the availability table, removal of a
// satellite and the faults of an unknown system letter.
#include <iostream>
#include <sstream>
#include <string>

#include "TestSupport.h"
#include "../gdata/time_test_frame.h"
#include "pgminc/pSats.h"

using testsupport::EndsFatally;
using testsupport::RunInChild;

namespace {

// The list's output operator follows the global iomlns::PrintType, so the mode is set to RAW for
// one write and the earlier value put back. A test can therefore call Raw and still check which
// mode the option itself left behind.
std::string Raw(const myList<rSat>& l) {
  const short keep = iomlns::PrintType;
  iomlns::PrintType = iomlns::RAW;
  std::ostringstream out;
  out << l;
  iomlns::PrintType = keep;
  return out.str();
}

std::string Echo(pSats& s) {
  std::ostringstream out;
  s.Print("  Satellites : ", out);
  return out.str();
}

// Counts in the order of the members: all, G, R, E, C, S, J, I.
std::string Counts(const pSats& s) {
  // The braced list in the loop needs one common type for all eight counts. Each number is
  // followed by a blank, so the expected strings end in one: "2 1 1 0 0 0 0 0 " is two satellites,
  // one GPS and one GLONASS.
  std::ostringstream out;
  for (long n : {s.nRec, s.nRecG, s.nRecR, s.nRecE, s.nRecC, s.nRecS, s.nRecJ, s.nRecI})
    out << n << ' ';
  return out.str();
}

// The counts agree with the lists they count.
void ExpectCountsMatchLists(const pSats& s) {
  // Counts and lists are separate members that every change of the option must update together.
  // EXPECT is used so that one run reports each pair that disagrees.
  EXPECT_EQ(s.nRec, s.Rec.Length());
  EXPECT_EQ(s.nRecG, s.RecG.Length());
  EXPECT_EQ(s.nRecR, s.RecR.Length());
  EXPECT_EQ(s.nRecE, s.RecE.Length());
  EXPECT_EQ(s.nRecC, s.RecC.Length());
  EXPECT_EQ(s.nRecS, s.RecS.Length());
  EXPECT_EQ(s.nRecJ, s.RecJ.Length());
  EXPECT_EQ(s.nRecI, s.RecI.Length());
}

// Compared with the whole of standard error, so the leading line break and the closing blank line
// are part of the text.
const char* kListWarning =
    "\n#### Function:   pSats::Parse(...): Warning -> Format of input LIST OF SATELLITES not "
    "defined correctly  - form as >G01,G02,J12,R03<! ####\n     Continuing Function:   "
    "pSats::Parse(...) ... \n\n";

}  // namespace

TEST(pSats, NewObjectIsEmpty) {
  pSats s;
  EXPECT_FALSE(s.IsSet());
  EXPECT_EQ(Counts(s), "0 0 0 0 0 0 0 0 ");
  EXPECT_EQ(Echo(s), "  Satellites :  ---\n");
}

// Groups of three characters, one separator of any kind between them; every
// system letter and code goes to its system's list, a lower-case letter to none.
TEST(pSats, ParseSplitsBySystem) {
  // The counts follow the order of Counts(). The last member is the GPS list alone, which shows
  // that the order of input survives the split by system.
  struct Case {
    const char* arg;
    const char* all;
    const char* counts;
    const char* gps;
  };
  // The fifth row uses digit codes and a different separator at nearly every place. After "-s" it
  // splits into " 05", "105", "211", "312", "401", "599" and "6 9", giving G05, R05, E11, C12,
  // S01, J99 and I09; a blank in the number counts as a zero. The last row fills the full list
  // while all system counts stay 0.
  const Case cases[] = {
      {"-sG01", "  1 > G01", "1 1 0 0 0 0 0 0 ", "  1 > G01"},
      {"-sG01,G02", "  2 > G01 G02", "2 2 0 0 0 0 0 0 ", "  2 > G01 G02"},
      {"-sG01,R05,E11,C20,S33,J02,I07,g12", "  8 > G01 R05 E11 C20 S33 J02 I07 g12",
       "8 1 1 1 1 1 1 1 ", "  1 > G01"},
      {"-s 05;105/211 312-401:599_6 9", "  7 > G05 R05 E11 C12 S01 J99 I09", "7 1 1 1 1 1 1 1 ",
       "  1 > G05"},
      {"-sR01,G03,R02,G01", "  4 > R01 G03 R02 G01", "4 2 2 0 0 0 0 0 ", "  2 > G03 G01"},
      {"-sr01,e02", "  2 > r01 e02", "2 0 0 0 0 0 0 0 ", "  0 > \n\t... UNDEFINED ..."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arg);
    pSats s;
    // The second argument is the number of leading characters to skip, here the two of "-s". With
    // false as the third, no trace line is written.
    s.Parse(c.arg, 2, false, "F", "P: ");
    EXPECT_TRUE(s.IsSet());
    EXPECT_EQ(Raw(s.Rec), c.all);
    EXPECT_EQ(Counts(s), c.counts);
    EXPECT_EQ(Raw(s.RecG), c.gps);
    ExpectCountsMatchLists(s);
    // Raw() restores the mode it found, so this sees the mode that stood after Parse and not one
    // set by the helper.
    EXPECT_EQ(iomlns::PrintType, iomlns::RAW);
    EXPECT_EQ(Echo(s), std::string("  Satellites : ") + c.all + "\n");
  }
  // The table compares the GPS list alone, so the lists of the other six systems are checked here
  // with one satellite each.
  pSats one;
  one.Parse("-sG01,R05,E11,C20,S33,J02,I07", 2, false, "F", "P: ");
  EXPECT_EQ(Raw(one.RecR), "  1 > R05");
  EXPECT_EQ(Raw(one.RecE), "  1 > E11");
  EXPECT_EQ(Raw(one.RecC), "  1 > C20");
  EXPECT_EQ(Raw(one.RecS), "  1 > S33");
  EXPECT_EQ(Raw(one.RecJ), "  1 > J02");
  EXPECT_EQ(Raw(one.RecI), "  1 > I07");
}

// A value whose length + 1 is no multiple of 4 is refused with a warning and
// leaves the option as it was.
TEST(pSats, MalformedLengthWarns) {
  // The lengths are 0, 1, 2, 4, 6, 8 and 8. Adding 1 gives 1, 2, 3, 5, 7, 9 and 9, none a multiple
  // of 4, while n complete groups with n - 1 separators give exactly 4n.
  for (const char* value : {"", "G", "G0", "G01,", "G01,G0", "G01,G02,", "G01,,G02"}) {
    SCOPED_TRACE(value);
    auto r = RunInChild([value] {
      pSats s;
      const std::string arg = std::string("-s") + value;
      // Tracing is on here, yet the expected standard error holds nothing but warnings: a refused
      // value ends Parse before the trace line.
      s.Parse(arg.c_str(), 2, true, "Main", "Satellites: ");
      std::cout << Counts(s);
      s.Print("|", std::cout);
      // The second round starts from a filled option, to show that a refused value does not empty
      // it.
      s.Parse("-sG01,R02", 2, false, "Main", "Satellites: ");
      s.Parse(arg.c_str(), 2, false, "Main", "Satellites: ");
      std::cout << Counts(s);
      s.Print("|", std::cout);
    });
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.err, std::string(kListWarning) + kListWarning);
    EXPECT_EQ(r.out, "0 0 0 0 0 0 0 0 | ---\n2 1 1 0 0 0 0 0 |  2 > G01 R02\n");
  }
}

// A second list replaces the first in the per-system lists too.
TEST(pSats, SecondListReplacesTheFirst) {
  pSats s;
  // The lists shrink on purpose: GPS goes from two entries to one and Galileo from one to none, so
  // an appended or uncleared list would show in the counts.
  s.Parse("-sG01,G02,E05", 2, false, "F", "P: ");
  s.Parse("-sG03,R01", 2, false, "F", "P: ");
  EXPECT_EQ(Raw(s.Rec), "  2 > G03 R01");
  EXPECT_EQ(Raw(s.RecG), "  1 > G03");
  EXPECT_EQ(Counts(s), "2 1 1 0 0 0 0 0 ");
  ExpectCountsMatchLists(s);

  // A list handed over directly is split by the same rule as a parsed one: the total is 3, but
  // BeiDou has 2, because 'g' belongs to no system.
  myList<rSat> given;
  given.PushBack(rSat('C', 7));
  given.PushBack(rSat('C', 8));
  given.PushBack(rSat('g', 9));
  s.SetManually(given);
  EXPECT_TRUE(s.IsSet());
  EXPECT_EQ(Raw(s.Rec), "  3 > C07 C08 g09");
  EXPECT_EQ(Counts(s), "3 0 0 0 2 0 0 0 ");
  ExpectCountsMatchLists(s);
}

TEST(pSats, LongListIsKeptWhole) {
  std::string arg = "-s";
  // Numbers run from 01 to 99 and start again. Those below 10 get a leading zero, as each group
  // must have three characters. The value has 300 * 3 + 299 = 1199 characters, and 1199 + 1 = 4 *
  // 300 passes the length check. Repeated satellites are kept, so the count is 300.
  for (int k = 0; k < 300; ++k) arg += std::string(k ? "," : "") + "G" + (k % 99 < 9 ? "0" : "") +
                                       std::to_string(k % 99 + 1);
  pSats s;
  s.Parse(arg.c_str(), 2, false, "F", "P: ");
  EXPECT_EQ(s.nRec, 300);
  EXPECT_EQ(s.nRecG, 300);
  EXPECT_TRUE(s.Rec(299) == "G03");  // 299 % 99 + 1
}

TEST(pSats, TraceLine) {
  auto r = RunInChild([] {
    pSats s;
    s.Parse("-sG01,R05", 2, false, "Quiet", "Satellites: ");
    s.Parse("-sG01,R05", 2, true, "ParseArguments", "Satellites: ");
    // The option name has three characters, so 3 are skipped and "E01" remains.
    s.Parse("-SLE01", 3, true, "ParseArguments", "Excluded: ");
  });
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err,
            "Kartex :: ParseArguments() : Satellites:    2 > G01 R05\n"
            "Kartex :: ParseArguments() : Excluded:    1 > E01\n");
}

TEST(pSats, BadGroupEndsTheRun) {
  struct Case {
    const char* value;
    const char* message;
  };
  const Case cases[] = {
      {"G01,X02", "Satellite system identificator >X< UNDEFINED!"},
      {"G01,R00", "Satellite number (PRN/SLOT) >0< UNDEFINED!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_TRUE(EndsFatally(
        [&] {
          pSats s;
          s.Parse((std::string("-s") + c.value).c_str(), 2, true, "Main", "Satellites: ");
        },
        "", timetest::Frame("Function:   rSat::TestSat()", c.message)));
  }
}

// Which satellites of a system's list a set of observed satellites holds, and
// the availability table drawn from the answer.
TEST(pSats, CheckAndPrintAvailable) {
  pSats s;
  s.Parse("-sG01,R05,G02,G03,E11", 2, false, "F", "P: ");
  myList<rSat> seen;
  seen.PushBack(rSat('G', 2));
  seen.PushBack(rSat('R', 5));
  seen.PushBack(rSat('E', 12));

  // The flags follow the order and length of the option's GPS list G01, G02, G03, not those of the
  // observed set. G02 is the one observed, so the flags are false, true, false.
  myList<bool> gps;
  s.Check(seen, gps, 'G');
  ASSERT_EQ(gps.Length(), 3);
  EXPECT_FALSE(gps(0));
  EXPECT_TRUE(gps(1));
  EXPECT_FALSE(gps(2));
  // E12 was observed but E11 is listed: the number must match as well as the system.
  myList<bool> gal;
  s.Check(seen, gal, 'E');
  ASSERT_EQ(gal.Length(), 1);
  EXPECT_FALSE(gal(0));
  // No BeiDou satellite in the option's list: the flags stay as they were.
  myList<bool> bds;
  // Filled with true beforehand, so that a cleared or resized list would be noticed.
  bds.Resize(2, 1, true);
  s.Check(seen, bds, 'C');
  EXPECT_EQ(bds.Length(), 2);
  EXPECT_TRUE(bds(0) && bds(1));

  // A mode other than RAW is set first, so the check below proves that PrintAvailable switches to
  // RAW and leaves it so.
  iomlns::PrintType = iomlns::ORIGINAL;
  std::ostringstream out;
  s.PrintAvailable("G01,G02,G03", gps, 'G', out);
  EXPECT_EQ(iomlns::PrintType, iomlns::RAW);
  myList<bool> glo;
  s.Check(seen, glo, 'R');
  s.PrintAvailable("R05", glo, 'R', out);
  // With no QZSS satellite in the option, the table still has its three lines: the list is shown
  // as undefined and the last line has no marks.
  myList<bool> none;
  s.PrintAvailable("", none, 'J', out);
  EXPECT_EQ(out.str(),
            "  List of GPS satellites  : G01,G02,G03\n"
            "  GPS satellites          :   3 > G01 G02 G03\n"
            "  Available               :         -   X   -\n\n"
            "  List of GLONASS satellites  : R05\n"
            "  GLONASS satellites          :   1 > R05\n"
            "  Available                   :         X\n\n"
            "  List of QZSS satellites  : \n"
            "  QZSS satellites          :   0 > \n\t... UNDEFINED ...\n"
            "  Available                :      \n\n");
}

TEST(pSats, LabelsOfEverySystem) {
  pSats s;
  myList<bool> none;
  std::ostringstream out;
  // These are the four systems the table test above leaves out. The column of colons moves with
  // the length of the system name.
  for (char sys : {'E', 'C', 'S', 'I'}) s.PrintAvailable("-", none, sys, out);
  const std::string undefined = "  0 > \n\t... UNDEFINED ...\n";
  EXPECT_EQ(out.str(),
            "  List of GALILEO satellites  : -\n  GALILEO satellites          : " + undefined +
                "  Available                   :      \n\n"
                "  List of BDS satellites  : -\n  BDS satellites          : " + undefined +
                "  Available               :      \n\n"
                "  List of SBAS satellites  : -\n  SBAS satellites          : " + undefined +
                "  Available                :      \n\n"
                "  List of IRNSS satellites  : -\n  IRNSS satellites          : " + undefined +
                "  Available                :      \n\n");
}

TEST(pSats, UnknownSystemLetterEndsTheRun) {
  struct Case {
    bool check;
    char sys;
  };
  for (const Case c : {Case{true, 'g'}, Case{true, 'X'}, Case{false, 'r'}, Case{false, 'Q'}}) {
    SCOPED_TRACE(c.sys);
    const std::string routine =
        c.check ? "Function:   pSats::Check(...)" : "Function:   pSats::PrintAvailable(...)";
    EXPECT_TRUE(EndsFatally(
        [c] {
          pSats s;
          s.Parse("-sG01", 2, false, "F", "P: ");
          myList<rSat> seen;
          myList<bool> flags;
          if (c.check)
            s.Check(seen, flags, c.sys);
          else
            s.PrintAvailable("x", flags, c.sys, std::cout);
        },
        "",
        timetest::Frame(routine, std::string("Input satellite system >") + c.sys +
                                     "< not defined i.e. from list [G|R|E|C|S|J|I]!")));
  }
}

TEST(pSats, ExcludeSatelliteKeepsListsInStep) {
  pSats s;
  // G01 is given twice and g07 has no system list, which separates removal of one entry from
  // removal of all equal ones.
  s.Parse("-sG01,R05,G02,G01,g07", 2, false, "F", "P: ");
  rSat g1('G', 1), e5('E', 5), low('g', 7), r5('R', 5);
  // One call removes the first G01 and leaves the later one, in the full list and in the GPS list
  // alike.
  s.ExcludeSatellite(g1);
  EXPECT_EQ(Raw(s.Rec), "  4 > R05 G02 G01 g07");
  EXPECT_EQ(Raw(s.RecG), "  2 > G02 G01");
  s.ExcludeSatellite(e5);  // not in the list
  s.ExcludeSatellite(low);  // in no system's list
  EXPECT_EQ(Raw(s.Rec), "  3 > R05 G02 G01");
  s.ExcludeSatellite(r5);
  // Removing the last GLONASS satellite leaves an empty list, which prints as undefined.
  EXPECT_EQ(Raw(s.RecR), "  0 > \n\t... UNDEFINED ...");
  EXPECT_EQ(Counts(s), "2 2 0 0 0 0 0 0 ");
  ExpectCountsMatchLists(s);
}

TEST(pSats, Reset) {
  pSats s;
  // One satellite per system, so every count has to fall from 1 to 0.
  s.Parse("-sG01,R05,E11,C20,S33,J02,I07", 2, false, "F", "P: ");
  s.Reset();
  EXPECT_FALSE(s.IsSet());
  EXPECT_EQ(Counts(s), "0 0 0 0 0 0 0 0 ");
  ExpectCountsMatchLists(s);
  EXPECT_EQ(Echo(s), "  Satellites :  ---\n");
  // The object can be used again after Reset, and nothing of the old lists returns.
  s.Parse("-sE01", 2, false, "F", "P: ");
  EXPECT_EQ(Counts(s), "1 0 0 1 0 0 0 0 ");
}

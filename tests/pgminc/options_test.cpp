// Command-line option objects: values, echo lines, trace lines and the faults
// of the choice option.
#include <cstdlib>
#include <sstream>
#include <string>

#include "TestSupport.h"
#include "pgminc/ProgramUtil.h"
#include "pgminc/pOptions.h"

using testsupport::EndsFatally;
using testsupport::RunInChild;

namespace {

// A null cnf selects the form of Print without a replacement text, so one helper serves both.
std::string Echo(const pChars& o, const char* cnf = nullptr) {
  std::ostringstream out;
  if (cnf == nullptr)
    o.Print("  File : ", out);
  else
    o.Print("  File : ", out, cnf);
  return out.str();
}

// Codes follow the order of the SetList calls: GRS80 is 0, WGS84 1, PZ90 2, BESSEL 3 and SPHERE 4.
// The numbers expected in the tests below rest on this order.
void Ellipsoids(pEnum& e) {
  for (const char* n : {"GRS80", "WGS84", "PZ90", "BESSEL", "SPHERE"}) e.SetList(n, n);
}

// The value is quoted in capitals because Parse converts it before comparing. "etrs89" and
// "ETRS89" therefore give the same frame.
const char* kWarnFrame =
    "\n#### Function:   pEnum::Parse(...): Warning -> Input type of ENUM >ETRS89< data does not "
    "match any of predefined! ####\n     Continuing Function:   pEnum::Parse(...) ... \n\n";

}  // namespace

// The trace lines name the program the library is linked into.
TEST(pChars, TraceNamesTheProgram) { EXPECT_STREQ(prgutil::ProgName, "Kartex"); }

TEST(pChars, ValueIsTheRestOfTheArgument) {
  pChars o;
  EXPECT_FALSE(o.IsSet());
  EXPECT_EQ(Echo(o), "  File :  ---\n");

  // The number is the offset at which the value starts; 2 skips the key "-p".
  o.Parse("-pfile.txt", 2, false, "F", "L: ");
  EXPECT_TRUE(o.IsSet());
  EXPECT_EQ(o.Rec, "file.txt");
  EXPECT_FALSE(o.CheckEmpty());
  EXPECT_EQ(Echo(o), "  File : file.txt\n");
  EXPECT_EQ(Echo(o, "hidden"), "  File : hidden\n");

  // The last occurrence wins; a key without a value is given but empty.
  o.Parse("-p", 2, false, "F", "L: ");
  // For "-p" offset 2 is the end of the string. Being given and being empty are separate states,
  // so a caller who needs a value has to check both.
  EXPECT_TRUE(o.IsSet());
  EXPECT_TRUE(o.CheckEmpty());
  EXPECT_EQ(Echo(o), "  File : \n");

  o.Reset();
  EXPECT_FALSE(o.IsSet());
  EXPECT_TRUE(o.CheckEmpty());
  // The replacement text stands in for a given value; an option that is not set still shows the
  // dashes.
  EXPECT_EQ(Echo(o, "hidden"), "  File :  ---\n");
}

TEST(pChars, SeparatorForms) {
  pChars o;
  o.Parse("name", '=', false, "F", "L: ");
  EXPECT_FALSE(o.IsSet());
  // The value starts after the first separator, so a later '=' belongs to it: "key=a=b" gives
  // "a=b".
  o.Parse("key=a=b", '=', false, "F", "L: ");
  EXPECT_TRUE(o.IsSet());
  EXPECT_EQ(o.Rec, "a=b");
  // Without the separator an earlier value stays.
  o.Parse("other", '=', false, "F", "L: ", "D");
  EXPECT_EQ(o.Rec, "a=b");
  o.Parse("k:", ':', false, "F", "L: ", "D");
  // A separator at the very end counts as given and replaces the earlier "a=b" with an empty
  // value.
  EXPECT_TRUE(o.CheckEmpty());
}

TEST(pChars, LongValuesAreKeptWhole) {
  // Far longer than a usual path, so a value cut to a fixed buffer length would show up.
  const std::string name(5000, 'x');
  const std::string arg = "-p" + name;
  pChars o;
  o.Parse(arg.c_str(), 2, false, "F", "L: ");
  EXPECT_EQ(o.Rec, name);
}

TEST(pChars, TraceLines) {
  auto r = RunInChild([] {
    pChars o;
    o.Parse("-pfile.txt", 2, false, "Quiet", "Label: ");
    o.Parse("-pfile.txt", 2, true, "ParseArguments", "Input file: ");
    // The last argument is written in place of the value, so "secret" must not appear in the
    // trace.
    o.Parse("-psecret", 2, true, "ParseArguments", "Password: ", "(hidden)");
    o.Parse("k=v", '=', true, "Fun", "Sep: ");
    o.Parse("k=w", '=', true, "Fun", "Sep: ", "dsc");
    o.Parse("-p", 2, true, "Fun", "Empty: ");
  });
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err,
            "Kartex :: ParseArguments() : Input file:  file.txt\n"
            "Kartex :: ParseArguments() : Password:  (hidden)\n"
            "Kartex :: Fun() : Sep:  v\n"
            "Kartex :: Fun() : Sep:  dsc\n"
            "Kartex :: Fun() : Empty:  \n");
}

// The value is tested as a path to a readable file, whatever its content: the empty file counts as
// existing, while an empty name does not.
TEST(pChars, IfExistF) {
  const std::string dir = testsupport::ScratchDir();
  testsupport::WriteFile(dir + "/here.txt", "x\n");
  testsupport::WriteFile(dir + "/empty.txt", "");
  struct Case {
    std::string name;
    bool exists;
  } cases[] = {{dir + "/here.txt", true},
               {dir + "/empty.txt", true},
               {dir + "/missing.txt", false},
               {dir, false},  // a folder is not a readable file
               {"", false}};
  for (const Case& c : cases) {
    pChars o;
    const std::string arg = "-p" + c.name;
    o.Parse(arg.c_str(), 2, false, "F", "L: ");
    EXPECT_EQ(o.IfExistF(), c.exists) << c.name;
  }
}

TEST(pBool, KeyAloneSetsTheSwitch) {
  pBool b;
  std::ostringstream out;
  b.Print("  Verbose: ", out);
  EXPECT_EQ(out.str(), "  Verbose:  ---\n");
  // Without a text to compare, the characters after offset 2, here "erbose", play no part; the
  // call itself sets the switch.
  b.Parse("-verbose", 2, false, "F", "L: ");
  EXPECT_TRUE(b.IsSet());
  out.str("");
  b.Print("  Verbose: ", out);
  EXPECT_EQ(out.str(), "  Verbose:  YES\n");
  b.Reset();
  EXPECT_FALSE(b.IsSet());
}

TEST(pBool, ConditionalForms) {
  // With a text, the switch is set if the value occurs somewhere in it: "abc" is found in
  // "zzabczz", "abd" is not. An empty value is found in every text, even an empty one. In the
  // separator forms a missing separator leaves the switch unset whatever the text is.
  struct Case {
    const char* line;
    int pos;
    char c;  // '\0': the form with pos
    const char* text;
    bool set;
  } cases[] = {
      {"-xabc", 2, '\0', "zzabczz", true},  {"-xabd", 2, '\0', "zzabczz", false},
      {"-x", 2, '\0', "anything", true},      {"-x", 2, '\0', "", true},
      {"k=yes", 0, '=', nullptr, true},       {"kyes", 0, '=', nullptr, false},
      {"k=yes", 0, '=', "yes,no", true},      {"k=maybe", 0, '=', "yes,no", false},
      {"kyes", 0, '=', "yes,no", false},      {"k=", 0, '=', "yes,no", true},
  };
  for (const Case& c : cases) {
    pBool b;
    // The character '\0' marks the offset form, in which text is always given; the separator forms
    // go with or without it.
    if (c.c == '\0')
      b.Parse(c.line, c.pos, false, "F", "L: ", c.text);
    else if (c.text == nullptr)
      b.Parse(c.line, c.c, false, "F", "L: ");
    else
      b.Parse(c.line, c.c, false, "F", "L: ", c.text);
    EXPECT_EQ(b.IsSet(), c.set) << c.line << " / " << (c.text ? c.text : "-");
  }
}

TEST(pBool, TraceLineEndsInBlankAndY) {
  auto r = RunInChild([] {
    pBool b;
    b.Parse("-v", 2, true, "ParseArguments", "VERBOSE mode: ");
    b.Parse("-v", 2, false, "ParseArguments", "VERBOSE mode: ");
    // "q" does not occur in "abc", so the switch is refused and no trace line appears although
    // verbose is on. Four calls thus leave two lines.
    b.Parse("-xq", 2, true, "F", "Refused: ", "abc");
    b.Parse("k=a", '=', true, "F", "Sep: ", "abc");
  });
  EXPECT_EQ(r.err,
            "Kartex :: ParseArguments() : VERBOSE mode:   Y\n"
            "Kartex :: F() : Sep:   Y\n");
}

// Parse looks for a listed token inside the value, ignoring case, so "XPZ90Y" still gives 2. Where
// a value holds two tokens, as in "GRS80WGS84", the expected result is the one with the lower
// code.
TEST(pEnum, ParseChoosesTheFirstListedTokenInTheValue) {
  struct Case {
    const char* arg;
    int rec;
  } cases[] = {{"-ewgs84", 1}, {"-EGrs80", 0}, {"-eXPZ90Y", 2}, {"-eGRS80WGS84", 0},
               {"-ebessel", 3}, {"-esphere", 4}, {"-eWGS84PZ90", 1}};
  for (const Case& c : cases) {
    pEnum e;
    Ellipsoids(e);
    e.Parse(c.arg, 2, false, "F", "L: ");
    EXPECT_TRUE(e.IsSet()) << c.arg;
    EXPECT_EQ(e.Rec, c.rec) << c.arg;
  }
}

TEST(pEnum, ListAndEcho) {
  pEnum e;
  Ellipsoids(e);
  EXPECT_EQ(e.nType, 5);
  for (long i = 0; i < 5; ++i) EXPECT_EQ(e.Type(i), i);
  EXPECT_EQ(e.tDesc(3), "BESSEL");
  EXPECT_EQ(e.tParse.Length(), 5);

  std::ostringstream out;
  e.Print("  Ellipsoid: ", out);
  e.Parse("-epz90", 2, false, "F", "L: ");
  e.Print("  Ellipsoid: ", out);
  // The stream collects both echoes: the dashes from before Parse and the description from after
  // it.
  EXPECT_EQ(out.str(), "  Ellipsoid:  ---\n  Ellipsoid: PZ90\n");
  EXPECT_TRUE(e.TestParse("PZ90"));
  // TestParse wants the whole token; a shortened one is refused here, although SetDefault accepts
  // it.
  EXPECT_FALSE(e.TestParse("PZ9"));

  // Reset empties the list; a new one starts again at code 0.
  e.Reset();
  EXPECT_EQ(e.nType, 0);
  EXPECT_EQ(e.Rec, 0);
  EXPECT_FALSE(e.IsSet());
  EXPECT_EQ(e.Type.Length(), 0);
  EXPECT_EQ(e.tDesc.Length(), 0);
  EXPECT_FALSE(e.TestParse("GRS80"));
  e.SetList("A", "first");
  e.SetList("B", "second");
  EXPECT_EQ(e.Type(1), 1);
  // The list has to be filled again after Reset, since Parse without one ends the program. The
  // lower-case "b" matches the token "B", now code 1.
  e.Parse("-xb", 2, false, "F", "L: ");
  EXPECT_EQ(e.Rec, 1);
}

TEST(pEnum, SetDefaultIsNotAGivenOption) {
  pEnum e;
  Ellipsoids(e);
  // SetDefault searches the other way round from Parse: the given text may be a part of the token,
  // so "BES" finds BESSEL. It changes Rec but leaves the option unset, hence the dashes in the
  // echo.
  e.SetDefault("BES");
  EXPECT_EQ(e.Rec, 3);
  EXPECT_FALSE(e.IsSet());
  std::ostringstream out;
  e.Print("E: ", out);
  EXPECT_EQ(out.str(), "E:  ---\n");
  e.SetDefault("P");
  // "P" occurs in PZ90, code 2, and in SPHERE, code 4; the earlier entry is chosen.
  EXPECT_EQ(e.Rec, 2);
}

TEST(pEnum, TraceShowsTheDescription) {
  auto r = RunInChild([] {
    pEnum e;
    e.SetList("GRS80", "GRS80 (geodetic reference system)");
    e.SetList("WGS84", "WGS84");
    // The first argument of SetList is what Parse compares, the second is what the trace and the
    // echo show.
    e.Parse("-ewgs84", 2, true, "ParseArguments", "Reference ellipsoid: ");
    e.Parse("-egrs80", 2, true, "ParseArguments", "Reference ellipsoid: ");
  });
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.err,
            "Kartex :: ParseArguments() : Reference ellipsoid:  WGS84\n"
            "Kartex :: ParseArguments() : Reference ellipsoid:  GRS80 (geodetic reference "
            "system)\n");
}

TEST(pEnum, NoMatchWarnsAndKeepsTheEarlierChoice) {
  auto r = RunInChild([] {
    pEnum e;
    Ellipsoids(e);
    e.Parse("-eetrs89", 2, true, "F", "L: ");
    // Checks inside the child reach the parent through its exit code: 3 means the first miss
    // changed the object, 4 that the second one lost the earlier choice.
    if (e.IsSet() || e.Rec != 0) std::exit(3);
    e.Parse("-ebessel", 2, false, "F", "L: ");
    e.Parse("-eETRS89", 2, false, "F", "L: ");
    if (!e.IsSet() || e.Rec != 3) std::exit(4);
  });
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.out, "");
  // Two warnings and nothing else: a failed match writes no trace line even with verbose on.
  EXPECT_EQ(r.err, std::string(kWarnFrame) + kWarnFrame);
}

TEST(pEnum, LongValueIsQuotedWhole) {
  auto r = RunInChild([] {
    pEnum e;
    Ellipsoids(e);
    const std::string arg = "-e" + std::string(3000, 'q');
    e.Parse(arg.c_str(), 2, false, "F", "L: ");
  });
  EXPECT_EQ(r.code, 0);
  // The 3000 letters come back in capitals and uncut between the quoting signs.
  EXPECT_NE(r.err.find(">" + std::string(3000, 'Q') + "<"), std::string::npos);
}

TEST(pEnum, SetDefaultWithoutMatchWarns) {
  auto r = RunInChild([] {
    pEnum e;
    Ellipsoids(e);
    e.SetDefault("SPHERE");
    // Unlike Parse, SetDefault does not convert its text. "bes" finds nothing, so the warning
    // quotes it as given and code 4 of SPHERE stays.
    e.SetDefault("bes");  // case matters
    if (e.Rec != 4) std::exit(3);
  });
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.err,
            "\n#### Function:   pEnum::SetDefault(...): Warning -> Default type of ENUM >bes< data "
            "does not match any of predefined! ####\n     Continuing Function:   "
            "pEnum::SetDefault(...) ... \n\n");
}

TEST(pEnum, WithoutListIsFatal) {
  struct Case {
    bool parse;
    const char* frame;
  } cases[] = {
      {true,
       "\n**** Function:   pEnum::Parse(...): Error -> List of ENUM values has NOT been "
       "SET/DEFINED! ****\n     Exiting Function:   pEnum::Parse(...) ... \n\n"},
      {false,
       "\n**** Function:   pEnum::SetDefault(...): Error -> List of ENUM values has NOT been "
       "SET/DEFINED! ****\n     Exiting Function:   pEnum::SetDefault(...) ... \n\n"},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(EndsFatally(
        [&] {
          pEnum e;
          if (c.parse)
            e.Parse("-eGRS80", 2, true, "F", "L: ");
          else
            e.SetDefault("GRS80");
        },
        "", c.frame));
  }
}

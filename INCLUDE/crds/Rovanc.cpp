/*
 * Turns one text line of the daily PPP list into a record and back. Parse, ParseOld and
 * ParseCounted all end in Scan, which checks the word count, scans into locals and tests the
 * values, while ParseWords takes words that are already split; both finish in Store, so a refused
 * line changes nothing. Writing goes through PutRecord, which operator<< wraps with a line of its
 * own. The stream reader works differently: it fills the members one after the other and only
 * warns when a value fails. Writing also changes the shared print settings in mjdns and xyzns,
 * which stay changed afterwards.
 */
#include "crds/Rovanc.h"

#include <cstdio>
#include <cstring>
#include <iomanip>
#include <istream>
#include <ostream>

#include "crds/CrdScan.h"
#include "functions/FiniteScan.h"
#include "functions/FixedText.h"
#include "functions/ZeroBytes.h"
#include "functions/cstringf.h"
#include "gdata/CoordUnits.h"
#include "pgminc/ProgramError.h"

// The two word counts must be set even in an empty record, because Scan and ParseWords compare a
// line with these members and not with the class constants.
Rovanc::Rovanc()
    : nEph(0), nObs(0), nObsG(0), nObsR(0), nObsE(0), nOut(0), nOutG(0), nOutR(0), nOutE(0),
      nValsInLine(23), nValsInLineOld(21)
{
  ZeroBytes(std0, gTest, Q11, Q22, Q33, Q12, Q13, Q23);
}

// nvals becomes the word count that Parse demands. Scan's current format has 23 conversions (2 for
// the epoch, 9 counts, 2 quality values, 3 coordinates, 6 cofactors and the name), so a record
// that is to parse such lines needs 23 here.
Rovanc::Rovanc(std::string& pt, mjd& ep, std::int32_t neph, std::int32_t nobs,
               std::int32_t nobsg, std::int32_t nobsr, std::int32_t nobse, std::int32_t nout,
               std::int32_t noutg, std::int32_t noutr, std::int32_t noute, long double s0,
               long double gtest, xyz& pos, long double q11, long double q22, long double q33,
               long double q12, long double q13, long double q23, std::int32_t nvals)
    : Pt(pt), eph(ep), nEph(neph), nObs(nobs), nObsG(nobsg), nObsR(nobsr), nObsE(nobse),
      nOut(nout), nOutG(noutg), nOutR(noutr), nOutE(noute), std0(s0), gTest(gtest), Pos(pos),
      Q11(q11), Q22(q22), Q33(q33), Q12(q12), Q13(q13), Q23(q23), nValsInLine(nvals),
      nValsInLineOld(21)
{
}

bool Rovanc::Parse(const char* line) { return Scan(line, false, cwords(line)); }

bool Rovanc::ParseOld(const char* line) { return Scan(line, true, cwords(line)); }

bool Rovanc::ParseCounted(const char* line, long words)
{
  // Any count other than nValsInLine selects the older layout, so a line of 22 words is reported
  // as an old line that lacks its 21 values.
  return Scan(line, words != nValsInLine, words);
}

bool Rovanc::Scan(const char* line, bool old, long nw)
{
  const char* const fun = old ? "Function:   Rovanc::ParseOld(*)" : "Function:   Rovanc::Parse(*)";
  const std::int32_t nvals = old ? nValsInLineOld : nValsInLine;
  // The count is tested first because sscanf does not report words that follow its last
  // conversion.
  if (nw != nvals) {
    std::string msg = std::string(old ? "PROBLEM DECODING (OLD) PPP DATA IN LINE: "
                                      : "PROBLEM DECODING PPP DATA IN LINE: ") +
                      std::to_string(nw) + " VALUES IN LINE [!=" + std::to_string(nvals) + "]";
    ProgramWarning(fun, msg.c_str());
    return false;
  }
  // The fields are scanned into locals and stored only when all of them
  // read; the name is kept whole.
  unsigned long day = 0;
  // Everything starts at 0 because sscanf leaves the targets after a failed conversion untouched,
  // yet all of them are passed on to CutAtNonFinite below.
  long double sec = 0, x = 0, y = 0, z = 0, s0 = 0, gt = 0;
  long double q[6] = {0, 0, 0, 0, 0, 0};
  // The older layout never fills n[4] and n[8], so their zeros reach nObsE and nOutE through
  // Store.
  long n[9] = {0, 0, 0, 0, 0, 0, 0, 0, 0};  // nEph nObs nObsG nObsR nObsE nOut nOutG nOutR nOutE
  // The name is kept whole: room for the whole line, on the stack for the usual lengths.
  const std::size_t room = std::strlen(line) + 1;
  // %s has no width limit here, so the buffer must hold the longest possible word, which is the
  // line itself. A line of 511 characters needs 512 bytes and stays on the stack; one of 512
  // characters goes to the string.
  char small[512];
  std::string large;
  if (room > sizeof small) large.assign(room, '\0');
  char* const name = room > sizeof small ? large.data() : small;
  name[0] = '\0';
  // %n stores the position reached but is not counted in nr; end stays -1 when the scan stops
  // before it.
  int nr, end = -1;
  if (old)
    nr = std::sscanf(line,
                     " %lu %Lf  %ld  %ld %ld %ld  %ld %ld %ld  %Lf %Lf  %Lf %Lf %Lf   %Lf %Lf %Lf "
                     "%Lf %Lf %Lf %s%n",
                     &day, &sec, &n[0], &n[1], &n[2], &n[3], &n[5], &n[6], &n[7], &s0, &gt, &x,
                     &y, &z, &q[0], &q[1], &q[2], &q[3], &q[4], &q[5], name, &end);
  else
    nr = std::sscanf(line,
                     " %lu %Lf  %ld  %ld %ld %ld  %ld %ld %ld %ld %ld  %Lf %Lf  %Lf %Lf %Lf   %Lf "
                     "%Lf %Lf %Lf %Lf %Lf %s%n",
                     &day, &sec, &n[0], &n[1], &n[2], &n[3], &n[4], &n[5], &n[6], &n[7], &n[8],
                     &s0, &gt, &x, &y, &z, &q[0], &q[1], &q[2], &q[3], &q[4], &q[5],
                     name, &end);
  // sscanf returns a negative EOF when the input ends before the first conversion; the count in
  // the message must start from 0.
  if (nr < 0) nr = 0;
  // The values are passed in the order of the conversions, since nr counts from the first one. The
  // older layout lists its counts singly because the whole array would include the two that were
  // not scanned.
  if (old)
    nr = CutAtNonFinite(nr, day, sec, n[0], n[1], n[2], n[3], n[5], n[6], n[7], s0, gt,
                        Within(x, crdscan::kPppPosition), Within(y, crdscan::kPppPosition),
                        Within(z, crdscan::kPppPosition), q, name);
  else
    nr = CutAtNonFinite(nr, day, sec, n, s0, gt, Within(x, crdscan::kPppPosition),
                        Within(y, crdscan::kPppPosition), Within(z, crdscan::kPppPosition), q,
                        name);
  nr = CutAtUnread(nr, nvals, line, end);
  if (nr != nvals) {
    std::string msg = std::string(old ? "PROBLEM READING (OLD) PPP/KVB VALUES IN LINE: "
                                      : "PROBLEM READING PPP/KVB VALUES IN LINE: ") +
                      std::to_string(nr) + " READ VALUES [!=" + std::to_string(nvals) + "]";
    ProgramWarning(fun, msg.c_str());
    // A record with fields missing would be transformed and written with
    // zeros in their place.
    return false;
  }
  Store(day, sec, n, s0, gt, x, y, z, q, name);
  return true;
}

// Gives no warning when it fails, since the caller is expected to scan the line next and Scan
// reports the problem.
bool Rovanc::ParseWords(const LineWords& w)
{
  const bool old = w.Count() != nValsInLine;
  if (w.Count() != (old ? nValsInLineOld : nValsInLine)) return false;
  // Word by word in the order of the scan formats; the older layout has no
  // Galileo counts (n[4], n[8]).
  static constexpr int kCountsNew[9] = {0, 1, 2, 3, 4, 5, 6, 7, 8};
  static constexpr int kCountsOld[7] = {0, 1, 2, 3, 5, 6, 7};
  unsigned long day;
  long double sec;
  long n[9] = {0, 0, 0, 0, 0, 0, 0, 0, 0};
  long double v[11];  // s0, gTest, x, y, z and the cofactors
  int k = 0;
  // k is the index of the next word. In the current layout the counts take words 2 to 10, the
  // decimals 11 to 21 and the name is word 22; in the older one they are 2 to 8, 9 to 19 and 20.
  if (!w.Unsigned(k++, day) || !w.Decimal(k++, sec)) return false;
  const int* const counts = old ? kCountsOld : kCountsNew;
  const int nCounts = old ? 7 : 9;
  for (int j = 0; j < nCounts; ++j)
    if (!w.Signed(k++, n[counts[j]])) return false;
  if (!w.Decimals(k, 11, v)) return false;
  // A position beyond its columns is left to the scan, which does not read it.
  if (!InLayout(v[2], v[3], v[4])) return false;
  const long double q[6] = {v[5], v[6], v[7], v[8], v[9], v[10]};
  Store(day, sec, n, v[0], v[1], v[2], v[3], v[4], q, w.Word(k + 11));
  return true;
}

// The limit keeps one of the 16 columns blank: -999999999.9999 takes 15 characters, whereas
// -1000000000.0000 would fill all 16 and join the number before it.
bool Rovanc::InLayout(long double x, long double y, long double z)
{
  return Below(x, crdscan::kPppPosition) && Below(y, crdscan::kPppPosition) &&
         Below(z, crdscan::kPppPosition);
}

bool Rovanc::InLayout() const { return InLayout(Pos.GetX(), Pos.GetY(), Pos.GetZ()); }

void Rovanc::Store(unsigned long day, long double sec, const long (&n)[9], long double s0,
                   long double gt, long double x, long double y, long double z,
                   const long double (&q)[6], std::string_view name)
{
  // Clamped and not wrapped: a scanned count of 3000000000 is stored as 2147483647.
  nEph = crdscan::Count(n[0]);
  nObs = crdscan::Count(n[1]);
  nObsG = crdscan::Count(n[2]);
  nObsR = crdscan::Count(n[3]);
  nObsE = crdscan::Count(n[4]);
  nOut = crdscan::Count(n[5]);
  nOutG = crdscan::Count(n[6]);
  nOutR = crdscan::Count(n[7]);
  nOutE = crdscan::Count(n[8]);
  std0 = s0;
  gTest = gt;
  Q11 = q[0];
  Q22 = q[1];
  Q33 = q[2];
  Q12 = q[3];
  Q13 = q[4];
  Q23 = q[5];
  eph.Set(crdscan::Day(day), sec);
  Pos.Set(x, y, z);
  Pt.assign(name);
}

void PutRecord(FieldLine& f, const Rovanc& rc)
{
  // The epoch as the mjd writer writes it (day width 6, second of day width 8
  // with 1 decimal), the counts and quality, the position as the xyz writer
  // writes it in metres (width 16, 4 decimals), the cofactors and the name.
  mjdns::NDecSecond = 1;
  mjdns::PrintFormat = mjdns::MJDSEC;
  std::uint32_t day;
  long double second;
  // Day and second are settled together before the day is written, because rounding can move the
  // day: 86399.96 becomes 86400.0 at one decimal, which is second 0.0 of the next day.
  PrintedDaySecond(rc.eph, 1, day, second);
  f.Int(day, 6);
  f.Fixed(second, 8, 1);
  const std::int32_t counts[9] = {rc.nEph, rc.nObs,  rc.nObsG, rc.nObsR, rc.nObsE,
                                  rc.nOut, rc.nOutG, rc.nOutR, rc.nOutE};
  const int widths[9] = {9, 9, 7, 7, 7, 9, 7, 7, 7};
  for (int k = 0; k < 9; ++k) {
    // The explicit blank keeps a count that outgrows its width a separate word, so the word count
    // of the line still holds.
    f.Char(' ');
    f.Int(counts[k], widths[k]);
  }
  f.Char(' ');
  f.Fixed(rc.std0, 9, 6);
  f.Char(' ');
  f.Fixed(rc.gTest, 9, 4);
  xyzns::Width = 16;
  xyzns::NDec = 4;
  xyzns::PrintTime = false;
  // No blank is put before the position, unlike the other fields, so its columns must provide the
  // gap. That is why InLayout tests the position alone.
  coordunits::WriteVector(f, rc.Pos.GetX(), rc.Pos.GetY(), rc.Pos.GetZ(), xyzns::Unit, 16, 4);
  // Diagonal terms first, then the mixed ones: the same order as q in Scan and Store, and it must
  // change in all of them together.
  const long double* const q[6] = {&rc.Q11, &rc.Q22, &rc.Q33, &rc.Q12, &rc.Q13, &rc.Q23};
  for (const long double* v : q) {
    f.Char(' ');
    f.Fixed(*v, 21, 15);
  }
  f.Text("   ");
  // The name is written as it stands; a blank inside it would add a word and the line would no
  // longer count 23.
  f.Text(rc.Pt);
  f.End();
}

std::ostream& operator<<(std::ostream& out, Rovanc& rc)
{
  out << std::fixed;  // as the mjd and xyz writers set it
  FieldLine f(out);   // the fields are written at once, as the inserters write them
  PutRecord(f, rc);
  f.Flush();
  return out;
}

// Expects the current layout with all nine counts. Nothing here clears the stream, so after one
// failure the later items fail and warn as well, and the record is left partly filled; callers
// have to test the stream.
std::istream& operator>>(std::istream& inp, Rovanc& rc)
{
  const char* const fun = "Function:   Rovanc::operator>>";
  auto check = [&](const char* item) {
    if (inp.fail()) {
      std::string msg = std::string("Problem reading <") + item + "> value!";
      ProgramWarning(fun, msg.c_str());
    }
  };
  inp >> rc.eph;
  check("eph");
  struct {
    std::int32_t* v;
    const char* name;
  } const counts[9] = {{&rc.nEph, "nEph"},   {&rc.nObs, "nObs"},   {&rc.nObsG, "nObsG"},
                       {&rc.nObsR, "nObsR"}, {&rc.nObsE, "nObsE"}, {&rc.nOut, "nOut"},
                       {&rc.nOutG, "nOutG"}, {&rc.nOutR, "nOutR"}, {&rc.nOutE, "nOutE"}};
  for (const auto& c : counts) {
    inp >> *c.v;
    check(c.name);
  }
  inp >> rc.std0;
  check("std0");
  inp >> rc.gTest;
  check("gTest");
  inp >> rc.Pos;
  check("Pos");
  struct {
    long double* v;
    const char* name;
  } const cof[6] = {{&rc.Q11, "Q11"}, {&rc.Q22, "Q22"}, {&rc.Q33, "Q33"},
                    {&rc.Q12, "Q12"}, {&rc.Q13, "Q13"}, {&rc.Q23, "Q23"}};
  for (const auto& c : cof) {
    inp >> *c.v;
    check(c.name);
  }
  inp >> rc.Pt;
  check("Pt");
  return inp;
}

// One station and day of a PPP daily coordinate file: epoch, epoch and
// observation counts, solution quality, position, cofactors and marker name.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

#include "functions/FixedText.h"
#include "functions/LineWords.h"
#include "gdata/TimeClasses.h"
#include "gdata/xyz.h"

class Rovanc {
 public:
  std::string Pt;
  mjd eph;
  std::int32_t nEph;
  std::int32_t nObs;
  std::int32_t nObsG, nObsR, nObsE;
  std::int32_t nOut;
  std::int32_t nOutG, nOutR, nOutE;
  long double std0;
  long double gTest;
  xyz Pos;
  long double Q11, Q22, Q33, Q12, Q13, Q23;
  std::int32_t nValsInLine;
  std::int32_t nValsInLineOld;

  Rovanc();
  Rovanc(std::string& pt, mjd& ep, std::int32_t neph, std::int32_t nobs, std::int32_t nobsg,
         std::int32_t nobsr, std::int32_t nobse, std::int32_t nout, std::int32_t noutg,
         std::int32_t noutr, std::int32_t noute, long double s0, long double gtest, xyz& pos,
         long double q11, long double q22, long double q33, long double q12, long double q13,
         long double q23, std::int32_t nvals);
  Rovanc(const Rovanc&) = default;
  Rovanc& operator=(const Rovanc&) = default;
  ~Rovanc() = default;

  // A line of the current layout (23 words) and of the older one (21 words,
  // without the Galileo counts): true when every field read.  A line of
  // another word count, or one with a field that does not read, is warned
  // about and leaves the record unchanged (false).
  bool Parse(const char* line);
  bool ParseOld(const char* line);
  // The same for a line whose words the caller has counted (`words`): the
  // current layout when they are 23, else the older one.
  bool ParseCounted(const char* line, long words);
  // The same from the words of a line of either layout (by their count)
  // when every field is a plain number: true with the record filled as the
  // scan fills it; false, the record unchanged, for the caller to scan the
  // line.
  bool ParseWords(const LineWords& words);

  // The word counts of the two layouts (nValsInLine, nValsInLineOld).
  static constexpr std::int32_t kValsInLine = 23;
  static constexpr std::int32_t kValsInLineOld = 21;

  // Whether the writer's columns hold the position (the other values are
  // written apart from their neighbours).
  bool InLayout() const;
  static bool InLayout(long double x, long double y, long double z);

  std::int32_t GetNValsInLine() const { return nValsInLine; }
  std::int32_t GetNValsInLineOld() const { return nValsInLineOld; }

  std::string& ValPt() { return Pt; }
  mjd& ValEph() { return eph; }
  std::int32_t& ValNEph() { return nEph; }
  std::int32_t& ValNObs() { return nObs; }
  std::int32_t& ValNObsG() { return nObsG; }
  std::int32_t& ValNObsR() { return nObsR; }
  std::int32_t& ValNObsE() { return nObsE; }
  std::int32_t& ValNOut() { return nOut; }
  std::int32_t& ValNOutG() { return nOutG; }
  std::int32_t& ValNOutR() { return nOutR; }
  std::int32_t& ValNOutE() { return nOutE; }
  long double& ValStd0() { return std0; }
  long double& ValGTest() { return gTest; }
  xyz& ValPos() { return Pos; }
  long double& ValQ11() { return Q11; }
  long double& ValQ22() { return Q22; }
  long double& ValQ33() { return Q33; }
  long double& ValQ12() { return Q12; }
  long double& ValQ13() { return Q13; }
  long double& ValQ23() { return Q23; }

  friend std::ostream& operator<<(std::ostream& out, Rovanc& rc);
  friend std::istream& operator>>(std::istream& inp, Rovanc& rc);

 private:
  bool Scan(const char* line, bool old, long nw);
  // The record from the values of one line (n: the nine counts).
  void Store(unsigned long day, long double sec, const long (&n)[9], long double s0,
             long double gt, long double x, long double y, long double z,
             const long double (&q)[6], std::string_view name);
};

// One record line, as operator<< writes it, added to a composed line.
void PutRecord(FieldLine& f, const Rovanc& rc);

/*
 * Converts one line of a BSW coordinate list to a record and back. Parse scans into locals, tests
 * the values against the limits of the writer's columns and only then sets the members; InLayout
 * applies the same limits to a record before it is written. Every failure goes to ProgramError,
 * and the code after each check relies on that call not returning.
 */
#include "crds/gBSWc.h"

#include <cstdio>
#include <cstring>
#include <iomanip>
#include <istream>
#include <ostream>

#include "crds/CrdScan.h"
#include "functions/FiniteScan.h"
#include "functions/cstringf.h"
#include "pgminc/ProgramError.h"

gBSWc::gBSWc() : nValsInLine(9) {}

gBSWc::gBSWc(std::string& pt, mjd& ep, xyz& pos, xyz& spos, std::int32_t nvals)
    : Pt(pt), eph(ep), Pos(pos), sPos(spos), nValsInLine(nvals)
{
}

void gBSWc::Parse(const char* line)
{
  const char* const fun = "Function:   gBSWc::Parse(*)";
  long nw = cwords(line);
  if (nw != nValsInLine) {
    std::string msg = "PROBLEM DECODING BSW-CRD DATA IN LINE: " + std::to_string(nw) +
                      " VALUES IN LINE [!=" + std::to_string(nValsInLine) + "]";
    ProgramError(fun, msg.c_str(), false);
  }
  unsigned long day = 0;
  long double sec = 0, x = 0, y = 0, z = 0, sx = 0, sy = 0, sz = 0;
  // Sized for the whole line, so the unlimited %s cannot run past it, and filled with NULs, so it
  // is terminated even if the scan stops earlier.
  std::string name(std::strlen(line) + 1, '\0');
  int end = -1;
  int nr = std::sscanf(line, " %lu %Lf  %Lf %Lf %Lf  %Lf %Lf %Lf  %s%n", &day, &sec, &x, &y, &z,
                       &sx, &sy, &sz, name.data(), &end);
  if (nr < 0) nr = 0;
  const long double top = crdscan::kBswLargest, low = crdscan::kBswSmallest;
  nr = CutAtNonFinite(nr, day, sec, Within(x, top, low), Within(y, top, low),
                      Within(z, top, low), Within(sx, top, low), Within(sy, top, low),
                      Within(sz, top, low), name);
  nr = CutAtUnread(nr, nValsInLine, line, end);
  if (nr != nValsInLine) {
    std::string msg = "PROBLEM READING BSW-CRD VALUES IN LINE: " + std::to_string(nr) +
                      " READ VALUES [!=" + std::to_string(nValsInLine) + "]";
    ProgramError(fun, msg.c_str(), false);
  }
  eph.Set(crdscan::Day(day), sec);
  Pos.Set(x, y, z);
  sPos.Set(sx, sy, sz);
  // Copied through c_str() to stop at the first NUL; assigning the string itself would keep the
  // padding as part of the name.
  Pt = name.c_str();
}

bool gBSWc::InLayout() const
{
  using crdscan::BswHolds;
  // With a two-digit exponent the widest sigma, such as -1.000000e+00, takes 13 of 14 columns.
  // 1e100 or 1e-100 needs a third digit and would close the gap, so 1e-120 is refused while 0
  // passes.
  return BswHolds(Pos.GetX()) && BswHolds(Pos.GetY()) && BswHolds(Pos.GetZ()) &&
         BswHolds(sPos.GetX()) && BswHolds(sPos.GetY()) && BswHolds(sPos.GetZ());
}

std::ostream& operator<<(std::ostream& out, gBSWc& rc)
{
  out << std::fixed;
  crdscan::WriteEpoch(out, rc.eph);
  // setw holds for one value only and is repeated; the precision lasts until it is changed.
  out << std::scientific << std::setprecision(15) << std::setw(24) << rc.Pos.GetX()
      << std::setw(24) << rc.Pos.GetY() << std::setw(24) << rc.Pos.GetZ();
  out << std::setprecision(6) << std::setw(14) << rc.sPos.GetX() << std::setw(14)
      << rc.sPos.GetY() << std::setw(14) << rc.sPos.GetZ();
  // Returns the stream to fixed notation, but the precision of 6 stays set for the caller.
  out << std::fixed << "   " << rc.Pt << '\n';
  return out;
}

std::istream& operator>>(std::istream& inp, gBSWc& rc)
{
  const char* const fun = "Function:   gBSWc::operator>>";
  inp >> rc.eph;
  if (inp.fail()) ProgramError(fun, "Problem reading <eph> value!", false);
  inp >> rc.Pos;
  if (inp.fail()) ProgramError(fun, "Problem reading <Pos> value!", false);
  inp >> rc.sPos;
  if (inp.fail()) ProgramError(fun, "Problem reading <sPos> value!", false);
  inp >> rc.Pt;
  if (inp.fail()) ProgramError(fun, "Problem reading <Pt> value!", false);
  return inp;
}

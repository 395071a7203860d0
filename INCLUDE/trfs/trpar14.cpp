#include "trfs/trpar14.h"

#include <cstdio>
#include <cstring>
#include <iomanip>
#include <istream>
#include <ostream>
#include <string>

#include "functions/FiniteScan.h"
#include "functions/KotnePretvorbe.h"
#include "functions/cstringf.h"
#include "pgminc/ProgramError.h"

namespace trpar14ns {
unsigned short PrintType = 0;
bool InverseTPars = false;
}  // namespace trpar14ns

namespace {

// File units (mm, mas, ppb) to the stored units (m, rad, plain ratio).
void ToStoredUnits(trpar14& tp)
{
  // A second call on the same set would scale it again, so it runs once per reading; eph is in
  // years and is left alone.
  tp.TX /= 1000;
  tp.dTX /= 1000;
  tp.TY /= 1000;
  tp.dTY /= 1000;
  tp.TZ /= 1000;
  tp.dTZ /= 1000;
  // Milliarcseconds become arc-seconds before sec2rad: 30 mas is 0.03 arc-seconds, about 1.45e-7
  // rad.
  tp.RX = sec2rad(tp.RX / 1000);
  tp.dRX = sec2rad(tp.dRX / 1000);
  tp.RY = sec2rad(tp.RY / 1000);
  tp.dRY = sec2rad(tp.dRY / 1000);
  tp.RZ = sec2rad(tp.RZ / 1000);
  tp.dRZ = sec2rad(tp.dRZ / 1000);
  tp.D /= 1e9;
  tp.dD /= 1e9;
}

}  // namespace

// The 17 words of a line are two frame names, the epoch and fourteen values; Parse checks against
// this count.
trpar14::trpar14()
    : eph(0), TX(0), TY(0), TZ(0), D(0), RX(0), RY(0), RZ(0), dTX(0), dTY(0), dTZ(0), dD(0),
      dRX(0), dRY(0), dRZ(0), nValsInLine(17)
{
}

// Values are stored as passed, so they must already be in m, rad and plain ratio.
trpar14::trpar14(std::string& iF, std::string& oF, long double ep, long double tx,
                 long double ty, long double tz, long double d, long double rx, long double ry,
                 long double rz, long double dtx, long double dty, long double dtz,
                 long double dd, long double drx, long double dry, long double drz,
                 std::int32_t nvals)
    : inFrame(iF), outFrame(oF), eph(ep), TX(tx), TY(ty), TZ(tz), D(d), RX(rx), RY(ry),
      RZ(rz), dTX(dtx), dTY(dty), dTZ(dtz), dD(dd), dRX(drx), dRY(dry), dRZ(drz),
      nValsInLine(nvals)
{
}

bool trpar14::Parse(const char* line)
{
  long nw = cwords(line);
  if (nw != nValsInLine) {
    std::string msg = "PROBLEM DECODING 14 TRANS.PARS IN LINE: " + std::to_string(nw) +
                      " VALUES IN LINE [!=" + std::to_string(nValsInLine) + "]";
    ProgramWarning("Function:   trpar14::Parse(*)", msg.c_str());
    return false;
  }
  // The names are kept whole, however long.
  std::string n1(std::strlen(line) + 1, '\0'), n2(std::strlen(line) + 1, '\0');
  trpar14 t;
  int end = -1;
  int nr = std::sscanf(line,
                       " %s %s  %Lf  %Lf %Lf %Lf %Lf %Lf %Lf %Lf  %Lf %Lf %Lf %Lf %Lf %Lf %Lf%n",
                       n1.data(), n2.data(), &t.eph, &t.TX, &t.TY, &t.TZ, &t.D, &t.RX, &t.RY,
                       &t.RZ, &t.dTX, &t.dTY, &t.dTZ, &t.dD, &t.dRX, &t.dRY, &t.dRZ, &end);
  if (nr < 0) nr = 0;
  nr = CutAtNonFinite(nr, n1, n2, t.eph, t.TX, t.TY, t.TZ, t.D, t.RX, t.RY, t.RZ, t.dTX, t.dTY,
                      t.dTZ, t.dD, t.dRX, t.dRY, t.dRZ);
  nr = CutAtUnread(nr, nValsInLine, line, end);
  if (nr != nValsInLine) {
    std::string msg = "PROBLEM READING 14 TRANS.PARS IN LINE: " + std::to_string(nr) +
                      " READ VALUES [!=" + std::to_string(nValsInLine) + "]";
    ProgramWarning("Function:   trpar14::Parse(*)", msg.c_str());
    // A set with values missing would transform with zeros in their place.
    return false;
  }
  t.inFrame = n1.c_str();
  t.outFrame = n2.c_str();
  t.nValsInLine = nValsInLine;
  ToStoredUnits(t);
  *this = t;
  return true;
}

std::ostream& operator<<(std::ostream& out, trpar14& tp)
{
  // The sign acts on the printed copies of the fourteen values; tp itself and the printed epoch
  // keep theirs. A TX of 0.0021 m prints as 2.1, or as -2.1 with InverseTPars set.
  const long double s = trpar14ns::InverseTPars ? -1 : 1;
  const long double tx = tp.TX * 1000 * s, ty = tp.TY * 1000 * s, tz = tp.TZ * 1000 * s;
  const long double d = tp.D * 1e9 * s;
  const long double rx = rad2sec(tp.RX) * 1000 * s, ry = rad2sec(tp.RY) * 1000 * s,
                    rz = rad2sec(tp.RZ) * 1000 * s;
  const long double dtx = tp.dTX * 1000 * s, dty = tp.dTY * 1000 * s, dtz = tp.dTZ * 1000 * s;
  const long double dd = tp.dD * 1e9 * s;
  const long double drx = rad2sec(tp.dRX) * 1000 * s, dry = rad2sec(tp.dRY) * 1000 * s,
                    drz = rad2sec(tp.dRZ) * 1000 * s;

  // One row in the word order that Parse reads, with the line end left to the caller. The
  // precisions count decimals only when the stream is already in fixed notation, which is not set
  // here.
  if (trpar14ns::PrintType == trpar14ns::FILE) {
    out << std::setw(9) << tp.inFrame << std::setw(12) << tp.outFrame << std::setprecision(1)
        << std::setw(10) << tp.eph << std::setw(10) << tx << std::setw(10) << ty
        << std::setw(10) << tz << std::setprecision(2) << std::setw(10) << d
        << std::setprecision(3) << std::setw(10) << rx << std::setw(10) << ry << std::setw(10)
        << rz << std::setprecision(1) << std::setw(10) << dtx << std::setw(10) << dty
        << std::setw(10) << dtz << std::setprecision(2) << std::setw(10) << dd
        << std::setprecision(3) << std::setw(10) << drx << std::setw(10) << dry
        << std::setw(10) << drz;
  } else if (trpar14ns::PrintType == trpar14ns::OUT) {
    const std::string rule = "  " + std::string(83, '-') + "\n";
    out << "                         EPH      TX      TY      TZ      D       RX      RY      RZ\n"
        << "      FROM       TO    [year]    [mm]    [mm]    [mm]  [1e-9]   [mas]   [mas]   [mas]\n"
        << rule;
    out << std::setw(10) << tp.inFrame << std::setw(9) << tp.outFrame << std::setprecision(1)
        << std::setw(10) << tp.eph << std::setw(8) << tx << std::setw(8) << ty << std::setw(8)
        << tz << std::setprecision(2) << std::setw(8) << d << std::setprecision(3)
        << std::setw(8) << rx << std::setw(8) << ry << std::setw(8) << rz << "\n";
    out << "                     [RATES:]" << std::setprecision(1) << std::setw(8) << dtx
        << std::setw(8) << dty << std::setw(8) << dtz << std::setprecision(2) << std::setw(8)
        << dd << std::setprecision(3) << std::setw(8) << drx << std::setw(8) << dry
        << std::setw(8) << drz << "\n";
    out << rule;
    if (trpar14ns::InverseTPars)
      out << "    *Inverse values of parameters used for transformation!\n";
    out << "\n";
  }
  return out;
}

std::istream& operator>>(std::istream& inp, trpar14& tp)
{
  static const char* const names[17] = {"inFrame", "outFrame", "eph", "TX",  "TY",  "TZ",
                                        "D ",      "RX",       "RY",  "RZ",  "dTX", "dTY",
                                        "dTZ",     "dD ",      "dRX", "dRY", "dRZ"};
  // Must follow the order of names from its third entry on: i = 2 is eph in vals[0], i = 16 is dRZ
  // in vals[14].
  long double* const vals[15] = {&tp.eph, &tp.TX,  &tp.TY,  &tp.TZ,  &tp.D,
                                 &tp.RX,  &tp.RY,  &tp.RZ,  &tp.dTX, &tp.dTY,
                                 &tp.dTZ, &tp.dD,  &tp.dRX, &tp.dRY, &tp.dRZ};
  for (int i = 0; i < 17; ++i) {
    if (i == 0)
      inp >> tp.inFrame;
    else if (i == 1)
      inp >> tp.outFrame;
    else
      inp >> *vals[i - 2];
    // A failed stream stays failed, so after the first bad value each later field warns as well.
    if (inp.fail()) {
      std::string msg = std::string("Problem reading <") + names[i] + "> value!";
      ProgramWarning("Function:   trpar14::operator>>", msg.c_str());
    }
  }
  ToStoredUnits(tp);
  return inp;
}

// The file of 14-parameter sets, the choice of the set that joins two frames
// and the transformation of positions and velocities with it.
//
// The model is the linearised similarity transformation of position vectors
// (the rotation turns the point, not the axes), at the epoch t of the point:
//
//   Xe = Xi + T(t) + D(t) Xi + R(t) Xi        R = |  0   -RZ   RY |
//   Ve = Vi + dT   + dD   Xi + dR   Xi            |  RZ   0   -RX |
//                                                 | -RY   RX   0  |
//
// with every value P(t) = P + (t - te) dP, te the set's reference epoch and t
// in decimal years; I + R is the small-angle form of the rotation matrix.
// Stored (trpar14) in m, plain ratio and rad, the rates per year; the file
// gives mm, ppb (1e-9) and mas, the rates per year, and the epoch in decimal
// years, kept as read.  A set written from frame A to frame B serves B to A
// with all fourteen values negated and te kept: a first-order inverse, which
// returns a point within the second-order terms (|D| + |R|)^2 |X|: about
// 0.1 micrometre for rotations of some 30 mas (ETRF sets decades from te).  The linearised rotation leaves out terms of about
// r^2 / 2 |X| for angles r in rad: 2e-8 m on the Earth's surface for 15 mas,
// 0.1 mm for 1 arc-second.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

#include "gdata/myList.h"
#include "gdata/xyz.h"
#include "matrix/matrix.h"
#include "trfs/trpar14.h"

class tpModel {
 public:
  tpModel();
  ~tpModel() = default;

  // Takes the parameter file's name; a file that does not open ends the run.
  void SetFile(const char* infile);
  // Reads every set of the file, in file order.
  void ReadFile();

  std::int32_t GetNTPars() const { return nTPars; }
  std::int32_t GetParametersIndex() const { return ixPars; }

  // Chooses the first set, in file order, that leads from iF to oF (directly)
  // or from oF to iF (reversed); false when none does.
  bool SetParameters(const std::string& iF, const std::string& oF);
  // Builds translations, scale and rotation terms of the chosen set.
  void SetTransMatrix();

  // The terms of the chosen set at one epoch ti (decimal year), dt = ti - te:
  // rotation R + dt dR, scale D + dD dt and translation T + dt dT, each as
  // the matrix arithmetic forms it.  Records that share an epoch share them.
  struct EpochTerms {
    long double rot[3][3];
    long double scale;
    long double tr[3];
  };
  EpochTerms AtEpoch(long double ti) const;

  // Position pi (m) at the epoch ti (decimal year), in the final frame.
  xyz TransPosition(const xyz& pi, long double ti) const;
  // The same with the terms of its epoch: ((X + tr) + scale X) + rot X,
  // summed in this order, rot X accumulated from 0 over the columns.
  static xyz TransPosition(const xyz& pi, const EpochTerms& e);
  // Velocity vi (m per year) of the position pi, in the final frame.
  xyz TransVelocity(const xyz& vi, const xyz& pi) const;

  void PrintIthData(std::ostream& out, long i);
  void PrintIthData(std::ostream& out);
  void PrintData(std::ostream& out);

 private:
  std::string file;
  std::int32_t nTPars;
  std::int32_t ixPars;
  myList<trpar14> tPars;
  // The terms of the chosen set, signed for its direction (SetTransMatrix).
  matrix<long double> T, dT;
  matrix<long double> R, dR;
  long double te;
  long double D, dD;
};

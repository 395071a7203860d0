// The file of 14-parameter sets, the choice of the set that joins two frames
// and the transformation of positions and velocities with it.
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
  bool SetParameters(std::string& iF, std::string& oF);
  // Builds translations, scale and rotation terms of the chosen set.
  void SetTransMatrix();

  // Position pi (m) at the epoch ti (decimal year), in the final frame.
  xyz TransPosition(xyz& pi, long double ti);
  // Velocity vi (m per year) of the position pi, in the final frame.
  xyz TransVelocity(xyz& vi, xyz& pi);

  void PrintIthData(std::ostream& out, long i);
  void PrintIthData(std::ostream& out);
  void PrintData(std::ostream& out);

 private:
  std::string file;
  std::int32_t nTPars;
  std::int32_t ixPars;
  myList<trpar14> tPars;
  matrix<long double> Xi, Xe;
  matrix<long double> Vi, Ve;
  matrix<long double> T, dT;
  matrix<long double> R, dR;
  long double te;
  long double D, dD;
};

// A PPP daily coordinate file held in memory, record by record.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

#include "crds/Rovanc.h"
#include "gdata/myList.h"

class gPData {
 public:
  gPData();
  ~gPData() = default;

  // Takes the file's name; a file that does not open ends the run.
  void SetFile(const char* infile);
  void ReadFile();
  std::int32_t GetNGPoints() const { return nGPoints; }

  std::string& ValPt(long i) { return RovanCoords(i).Pt; }
  mjd& ValEph(long i) { return RovanCoords(i).eph; }
  xyz& ValPos(long i) { return RovanCoords(i).Pos; }
  std::int32_t& ValNEph(long i) { return RovanCoords(i).nEph; }
  std::int32_t& ValNObs(long i) { return RovanCoords(i).nObs; }
  std::int32_t& ValNObsG(long i) { return RovanCoords(i).nObsG; }
  std::int32_t& ValNObsR(long i) { return RovanCoords(i).nObsR; }
  std::int32_t& ValNOut(long i) { return RovanCoords(i).nOut; }
  std::int32_t& ValNOutG(long i) { return RovanCoords(i).nOutG; }
  std::int32_t& ValNOutR(long i) { return RovanCoords(i).nOutR; }
  long double& ValStd0(long i) { return RovanCoords(i).std0; }
  long double& ValGTest(long i) { return RovanCoords(i).gTest; }
  long double& ValQ11(long i) { return RovanCoords(i).Q11; }
  long double& ValQ22(long i) { return RovanCoords(i).Q22; }
  long double& ValQ33(long i) { return RovanCoords(i).Q33; }
  long double& ValQ12(long i) { return RovanCoords(i).Q12; }
  long double& ValQ13(long i) { return RovanCoords(i).Q13; }
  long double& ValQ23(long i) { return RovanCoords(i).Q23; }

  // Whether the writer's columns hold record i.
  bool InLayout(long i) { return RovanCoords(i).InLayout(); }
  // Record i without the header; the whole file under its header line.
  void Print(std::ostream& out, long i);
  void Print(std::ostream& out);

 private:
  std::string file;
  std::int32_t nGPoints;
  myList<Rovanc> RovanCoords;
};

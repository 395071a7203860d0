// A BSW coordinate list held in memory, record by record.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

#include "crds/gBSWc.h"
#include "gdata/myList.h"

class gBData {
 public:
  gBData();
  ~gBData() = default;

  // Takes the file's name; a file that does not open ends the run.
  void SetFile(const char* infile);
  void ReadFile();
  std::int32_t GetNGPoints() const { return nGPoints; }

  std::string& ValPt(long i) { return gBSWCoords(i).Pt; }
  mjd& ValEph(long i) { return gBSWCoords(i).eph; }
  xyz& ValPos(long i) { return gBSWCoords(i).Pos; }
  xyz& ValSPos(long i) { return gBSWCoords(i).sPos; }

  // Whether the writer's columns hold record i.
  bool InLayout(long i) { return gBSWCoords(i).InLayout(); }
  // Record i without the header; the whole list under its header line.
  void Print(std::ostream& out, long i);
  void Print(std::ostream& out);

 private:
  std::string file;
  std::int32_t nGPoints;
  myList<gBSWc> gBSWCoords;
};

// A CV coordinate and velocity list held in memory, record by record, with a
// flag per record that selects the records the writer writes.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

#include "crds/gCVp.h"
#include "gdata/myList.h"

class gCVData {
 public:
  gCVData();
  ~gCVData() = default;
  gCVData(const gCVData&) = delete;
  gCVData& operator=(const gCVData&) = delete;

  // Takes the file's name; a file that does not open ends the run.
  void SetFile(const char* infile);
  void ReadFile();
  std::int32_t GetNGPoints() const { return nGPoints; }

  std::string& ValPt(long i) { return gCVvals(i).Pt; }
  mjd& ValEph(long i) { return gCVvals(i).eph; }
  xyz& ValXPos(long i) { return gCVvals(i).xPos; }
  xyz& ValXVel(long i) { return gCVvals(i).xVel; }
  flh& ValGPos(long i) { return gCVvals(i).gPos; }
  neu& ValGVel(long i) { return gCVvals(i).gVel; }
  std::int32_t& ValId(long i) { return gCVvals(i).Id; }
  xyz& ValSXPos(long i) { return gCVvals(i).sxPos; }
  xyz& ValSXVel(long i) { return gCVvals(i).sxVel; }
  neu& ValSGPos(long i) { return gCVvals(i).sgPos; }
  neu& ValSGVel(long i) { return gCVvals(i).sgVel; }

  // Keeps one record per distinct name prefix of nC characters: the one with
  // the greatest full name.  Returns the number of prefixes.
  long SetUnique(long nC);

  // Whether the writer's columns hold record i.
  bool InLayout(long i) { return gCVvals(i).InLayout(); }
  // Record i without the header, whatever its flag; the flagged records
  // between the header and the closing rule.
  void Print(std::ostream& out, long i);
  void Print(std::ostream& out);
  void PrintUnique(const char*) {}

 private:
  std::string file;
  std::int32_t nGPoints;
  myList<gCVp> gCVvals;
  myList<bool> doPrint;
  [[maybe_unused]] bool printUnique;
};

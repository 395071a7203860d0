/*
 * Loads a coordinate list into memory and prints it under a header. SetFile must come before
 * ReadFile, which opens the stored name and appends one record per accepted line.
 */
#include "crds/gBData.h"

#include <fstream>
#include <ostream>

#include "functions/cstringf.h"
#include "pgminc/ProgramError.h"

gBData::gBData() : nGPoints(0) {}

void gBData::SetFile(const char* infile)
{
  file = infile;
  RequireReadableFile("Kartex", "BSW-CRD COORDINATE FILE", file);
}

void gBData::ReadFile()
{
  std::ifstream inp(file);
  nGPoints = 0;
  std::string line;
  while (std::getline(inp, line)) {
    if (!line.empty() && line[0] == '#') continue;
    gBSWc rec;
    long nw = cwords(line.c_str());
    // Tested before Parse, which would end the run on a wrong count; here such a line, an empty
    // one included, costs only a warning. Nine words with an unreadable number still end the run
    // in Parse.
    if (nw != rec.GetNValsInLine()) {
      std::string msg = "PROBLEM DECODING BSW-CRD DATA IN LINE: " + std::to_string(nw) +
                        " VALUES IN LINE [!=" + std::to_string(rec.GetNValsInLine()) + "]";
      ProgramWarning("Function:   gBData::ReadFile()", msg.c_str());
      continue;
    }
    rec.Parse(line.c_str());
    gBSWCoords.PushBack(rec);
    ++nGPoints;
  }
}

void gBData::Print(std::ostream& out, long i) { out << gBSWCoords(i); }

void gBData::Print(std::ostream& out)
{
  out << "#   EPOCH[MJD]                       X                       Y                       Z"
         "            sX            sY            sZ   MARKER NAME\n";
  for (long i = 0; i < nGPoints; ++i) Print(out, i);
}

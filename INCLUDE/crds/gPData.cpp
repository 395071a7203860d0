#include "crds/gPData.h"

#include <fstream>
#include <ostream>

#include "functions/cstringf.h"
#include "pgminc/ProgramError.h"

gPData::gPData() : nGPoints(0) {}

void gPData::SetFile(const char* infile)
{
  file = infile;
  RequireReadableFile("Kartex", "PPP COORDINATE FILE", file);
}

void gPData::ReadFile()
{
  std::ifstream inp(file);
  nGPoints = 0;
  std::string line;
  while (std::getline(inp, line)) {
    if (!line.empty() && line[0] == '#') continue;
    Rovanc rec;
    long nw = cwords(line.c_str());
    if (nw == rec.GetNValsInLine()) {
      rec.Parse(line.c_str());
    } else if (nw == rec.GetNValsInLineOld()) {
      rec.ParseOld(line.c_str());
    } else {
      std::string msg = "PROBLEM DECODING PPP DATA IN LINE: " + std::to_string(nw) +
                        " VALUES IN LINE [!=" + std::to_string(rec.GetNValsInLine()) +
                        " || !=" + std::to_string(rec.GetNValsInLineOld()) + "]";
      ProgramWarning("Function:   gPData::ReadFile()", msg.c_str());
      continue;
    }
    RovanCoords.PushBack(rec);
    ++nGPoints;
  }
}

void gPData::Print(std::ostream& out, long i) { out << RovanCoords(i); }

void gPData::Print(std::ostream& out)
{
  out << "#   EPOCH[MJD]      NEPH      NOBS    #GPS    #GLN    #GAL NOUTLIERS   #OGPS   #OGLN"
         "   #OGAL        S0     GTEST               X               Y               Z        "
         "           Q11                   Q22                   Q33                   Q12    "
         "               Q13                   Q23   MARKER NAME\n";
  for (long i = 0; i < nGPoints; ++i) Print(out, i);
}

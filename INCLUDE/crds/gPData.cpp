#include "crds/gPData.h"

#include <fstream>
#include <ostream>
#include <vector>

#include "crds/ListReserve.h"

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
  // A large buffer: the file is read in few system calls.
  std::vector<char> buffer(1 << 20);
  std::ifstream inp;
  inp.rdbuf()->pubsetbuf(buffer.data(), static_cast<std::streamsize>(buffer.size()));
  inp.open(file);
  nGPoints = 0;
  std::string line;
  crdscan::ListReserve reserve(file);
  while (std::getline(inp, line)) {
    if (!line.empty() && line[0] == '#') continue;
    const long nw = cwords(line.c_str());
    if (nw != Rovanc::kValsInLine && nw != Rovanc::kValsInLineOld) {
      std::string msg = "PROBLEM DECODING PPP DATA IN LINE: " + std::to_string(nw) +
                        " VALUES IN LINE [!=" + std::to_string(Rovanc::kValsInLine) +
                        " || !=" + std::to_string(Rovanc::kValsInLineOld) + "]";
      ProgramWarning("Function:   gPData::ReadFile()", msg.c_str());
      continue;
    }
    reserve.Before(RovanCoords, line.size());
    // Each line is parsed into a fresh record in its place in the list.
    if (Rovanc* rec = RovanCoords.EmplaceBack()) rec->ParseCounted(line.c_str(), nw);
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
  // The records as the record writer writes them one by one, composed in one
  // line buffer and handed on in blocks.
  out << std::fixed;
  FieldLine f(out);
  for (long i = 0; i < nGPoints; ++i) {
    PutRecord(f, RovanCoords(i));
    f.Flush(1 << 16);
  }
  f.Flush();
}

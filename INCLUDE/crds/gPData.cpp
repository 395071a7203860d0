#include "crds/gPData.h"

#include <ostream>

#include "crds/ListReserve.h"
#include "functions/LineReader.h"
#include "functions/LineWords.h"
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
  LineReader inp(file);
  nGPoints = 0;
  // A record line has at least the words of the older layout, one character
  // each, a blank between them and the line end.
  crdscan::ListReserve reserve(file, 2 * Rovanc::kValsInLineOld);
  const char* line;
  std::size_t length;
  LineWords words;
  while (inp.Next(line, length)) {
    if (line[0] == '#') continue;
    const bool split = words.Split(line);
    const long nw = split ? words.Count() : cwords(line);
    if (nw != Rovanc::kValsInLine && nw != Rovanc::kValsInLineOld) {
      std::string msg = "PROBLEM DECODING PPP DATA IN LINE: " + std::to_string(nw) +
                        " VALUES IN LINE [!=" + std::to_string(Rovanc::kValsInLine) +
                        " || !=" + std::to_string(Rovanc::kValsInLineOld) + "]";
      ProgramWarning("Function:   gPData::ReadFile()", msg.c_str());
      continue;
    }
    reserve.Before(RovanCoords, length);
    // Each line is parsed into a fresh record in its place in the list, from
    // its words when they are plain numbers, else by the scanner; a line with
    // a field that does not read is warned about by the scanner and left out.
    if (Rovanc* rec = RovanCoords.EmplaceBack()) {
      if ((!split || !rec->ParseWords(words)) && !rec->ParseCounted(line, nw)) {
        RovanCoords.Remove(RovanCoords.Length() - 1);
        continue;
      }
    }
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
    f.Flush(1 << 20);
  }
  f.Flush();
}

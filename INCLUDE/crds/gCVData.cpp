/*
 * Holds a coordinate and velocity list with a parallel list of print flags, where index i means
 * the same record in both. The calls run SetFile, ReadFile, optionally SetUnique, then Print.
 * ReadFile flags each record for printing, SetUnique narrows the flags to one per name prefix, and
 * the whole-list Print obeys them.
 */
#include "crds/gCVData.h"

#include <fstream>
#include <iomanip>
#include <ostream>
#include <unordered_map>
#include <vector>

#include "functions/cstringf.h"
#include "pgminc/ProgramError.h"
#include "pgminc/VarCout.h"

gCVData::gCVData() : nGPoints(0), printUnique(false) {}

void gCVData::SetFile(const char* infile)
{
  file = infile;
  RequireReadableFile("Kartex", "ZOLVA-CRD/VEL FILE", file);
}

void gCVData::ReadFile()
{
  std::ifstream inp(file);
  nGPoints = 0;
  long nLine = 0;
  std::string line;
  while (std::getline(inp, line)) {
    // Comment lines count too, so the number in a warning is the line's position in the file.
    ++nLine;
    if (!line.empty() && line[0] == '#') continue;
    gCVp rec;
    long nw = cwords(line.c_str());
    if (nw != rec.GetNValsInLine()) {
      std::string msg = "PROBLEM DECODING ZOLVA-CRD/VEL DATA IN LINE " + std::to_string(nLine) +
                        ": " + std::to_string(nw) + " VALUES IN LINE [!=" +
                        std::to_string(rec.GetNValsInLine()) + "]";
      ProgramWarning("Function:   gCVData::ReadFile()", msg.c_str());
      continue;
    }
    rec.Parse(line.c_str());
    gCVvals.PushBack(rec);
    doPrint.PushBack(true);
    ++nGPoints;
  }
}

// One pass groups the records by prefix and remembers the greatest name, a second sets the flags.
// With nC = 4, the names WTZR01, WTZR03 and GRAZ give two groups; WTZR03 and GRAZ are flagged and
// 2 is returned. With nC <= 0 the prefix is empty and all records form one group.
long gCVData::SetUnique(long nC)
{
  const std::size_t n = nC > 0 ? static_cast<std::size_t>(nC) : 0;
  struct Group {
    std::string prefix;
    long members = 0;
    long first = -1;
    long choice = -1;
    // A name must sort after a single blank to be chosen, so a group of several empty names keeps
    // choice at -1 and ends in the warning below, with none flagged.
    std::string text = " ";
  };
  std::vector<Group> groups;
  // Maps a prefix to an index in groups, not to an address, since the vector may move its elements
  // as it grows.
  std::unordered_map<std::string, std::size_t> slot;

  for (long i = 0; i < nGPoints; ++i) {
    doPrint(i) = false;
    const std::string& name = gCVvals(i).Pt;
    std::string prefix = name.substr(0, n);
    auto found = slot.find(prefix);
    if (found == slot.end()) {
      found = slot.emplace(prefix, groups.size()).first;
      groups.push_back(Group{prefix});
      groups.back().first = i;
    }
    Group& g = groups[found->second];
    ++g.members;
    // The comparison is strict, so among records of equal name the first one stays chosen.
    if (g.text < name) {
      g.text = name;
      g.choice = i;
    }
  }

  for (const Group& g : groups) {
    // A lone record is taken through first, so it is kept even if its name is empty.
    if (g.members == 1) {
      doPrint(g.first) = true;
    } else if (g.choice >= 0) {
      doPrint(g.choice) = true;
    } else {
      std::string msg = "PROBLEM GETTING LAST VALUE FOR STATION " + g.prefix + "!";
      ProgramWarning("Function:   gCVData::SetUnique()", msg.c_str());
    }
  }
  return static_cast<long>(groups.size());
}

void gCVData::Print(std::ostream& out, long i) { out << gCVvals(i); }

void gCVData::Print(std::ostream& out)
{
  out << "#" << std::setw(5) << "ID" << " " << std::left << std::setw(13) << "STATION NAME"
      << std::right;
  for (const char* h : {"X[m]  ", "Y[m]  ", "Z[m]  "}) out << std::setw(18) << h;
  for (const char* h : {"SX[m]", "SY[m]", "SZ[m]", "VX[m/y]", "VY[m/y]", "VZ[m/y]", "SVX[m/y]",
                        "SVY[m/y]", "SVZ[m/y]"})
    out << std::setw(12) << h;
  for (const char* h : {"LAT[deg]", "LON[deg]"}) out << std::setw(17) << h;
  for (const char* h : {"HGT[m]", "SLAT[m]", "SLON[m]", "SHGT[m]", "VN[m/y]", "VE[m/y]",
                        "VH[m/y]", "SVN[m/y]", "SVE[m/y]", "SVH[m/y]"})
    out << std::setw(12) << h;
  out << std::setw(22) << "YYYY-MM-DD HH:MM:SS" << '\n';

  out << "#";
  // The rule matches the header: 20 + 3*18 + 9*12 + 2*17 + 10*12 + 22 = 358 characters, one of
  // them the '#'. A changed column width needs a new count here and in the closing rule.
  PrintChar('-', 357, out, 0);
  for (long i = 0; i < nGPoints; ++i)
    if (doPrint(i)) Print(out, i);
  out << "#";
  PrintChar('-', 357, out, 0);
}

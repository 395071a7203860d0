#include "crds/gNData.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iomanip>
#include <limits>
#include <ostream>
#include <sstream>

#include "crds/CrdScan.h"
#include "functions/WhiteSpace.h"
#include "matrix/inv.h"
#include "pgminc/ProgramError.h"

namespace {

const char kReadRoutine[] = "Function:   gNData::ReadFile()";

// A line read whole; a read on a failed stream or past the end gives an empty line.
void ReadLine(std::istream& in, std::string& line)
{
  line.clear();
  std::getline(in, line);
}

bool Holds(const std::string& line, const char* keyword)
{
  return line.find(keyword) != std::string::npos;
}

// The header values stand in fixed columns (from 1); a line that ends before
// the column holds no value there.
long LongAt(const std::string& line, std::size_t column)
{
  if (line.size() < column) return 0;
  return std::strtol(line.c_str() + column - 1, nullptr, 10);
}

double DoubleAt(const std::string& line, std::size_t column)
{
  if (line.size() < column) return 0;
  return std::strtod(line.c_str() + column - 1, nullptr);
}

// A day that does not fit the epoch's field is made one that its test refuses.
std::uint32_t DayOf(long v)
{
  if (v < 0) return std::numeric_limits<std::uint32_t>::max();
  return crdscan::Day(static_cast<unsigned long>(v));
}

void SkipLine(std::istream& in) { in.ignore(std::numeric_limits<std::streamsize>::max(), '\n'); }

// Whether the item just read ends at white space or at the end of the file.
bool EndsItem(std::istream& in)
{
  if (!in) return false;
  if (in.eof()) return true;
  const int c = in.peek();
  return c == std::char_traits<char>::eof() || IsWhite(static_cast<char>(c));
}

// One triple: false at the end of the list (an i of -1); a triple that does
// not read ends the run.  Each of i, j and the value is one item read whole:
// "12.52e-01" is no j of 12 and a value of .52e-01.
bool ReadTriple(std::istream& in, long& i, long& j, double& q, const std::string& file)
{
  if (in >> i && EndsItem(in)) {
    if (i == -1) return false;
    if (in >> j && EndsItem(in) && in >> q && EndsItem(in)) return true;
  }
  std::string msg = "NEQ FILE: " + file + " HAS INCORRECT FILE FORMAT [#K]";
  ProgramError(kReadRoutine, msg.c_str(), false);
}

}  // namespace

gNData::gNData()
    : nGPoints(0), nObs(0), nUnk(0), nConstr(0), nRed(0), nQ(0), Var0(0), triplesAt(0)
{
}

void gNData::SetFile(const char* infile)
{
  file = infile;
  RequireReadableFile("Kartex", "NEQ-SOL COORDINATE FILE", file);
}

void gNData::ReadFile()
{
  CountRec();
  ReadRec();
}

void gNData::CountRec()
{
  auto formatError = [this](const char* prefix, const char* keyword) {
    std::string msg = std::string(prefix) + file + " HAS INCORRECT FILE FORMAT [" + keyword + "]";
    ProgramError(kReadRoutine, msg.c_str(), false);
  };
  auto expect = [&](std::istream& in, std::string& line, const char* keyword) {
    ReadLine(in, line);
    if (!Holds(line, keyword)) formatError("NEQ FILE: ", keyword);
  };

  std::ifstream in(file);
  std::string line;

  ReadLine(in, line);
  if (!Holds(line, "#REFERENCE EPOCH:")) formatError("NEQ-SOL FILE: ", "#REFERENCE EPOCH:");
  eph.Set(DayOf(LongAt(line, 18)), DoubleAt(line, 25));

  expect(in, line, "#OBSERVATIONS   :");
  nObs = crdscan::Count(LongAt(line, 18));
  expect(in, line, "#UNKNOWNS       :");
  nUnk = crdscan::Count(LongAt(line, 18));
  expect(in, line, "#CONSTRAINTS");
  nConstr = crdscan::Count(LongAt(line, 18));
  expect(in, line, "#REDUNDANCY     :");
  nRed = crdscan::Count(LongAt(line, 18));
  expect(in, line, "#STATION        :");
  nGPoints = crdscan::Count(LongAt(line, 18));
  if (nGPoints < 0) formatError("NEQ FILE: ", "#STATION        :");
  expect(in, line, "#ESTIMATED COORDINATES:");

  // The lists grow with the records actually read: a count larger than the
  // file leaves the stream failed, and the keyword check below ends the run.
  PT.Resize(0, 0);
  POS.Resize(0, 0);
  DeleteObs.Resize(0, 0);
  for (std::int32_t i = 0; i < nGPoints && in; ++i) {
    long index = 0;
    std::string name, wx, wy, wz;
    xyz pos;
    in >> index >> name >> wx >> wy >> wz;
    // Each of X, Y and Z is one item read whole ("0,5" or "12.5x" does not
    // read); a position beyond the range of double or the writer's columns
    // does not read either.
    std::istringstream items(wx + ' ' + wy + ' ' + wz);
    items >> pos;
    const bool whole = items && items.peek() == std::char_traits<char>::eof();
    if (in && (!whole || !InLayout(pos) || !NameInLayout(name))) in.setstate(std::ios::failbit);
    if (!in) break;
    PT.PushBack(name);
    POS.PushBack(pos);
    DeleteObs.PushBack(false);
    SkipLine(in);
  }

  expect(in, line, "#REFERENCE VAR   :");
  Var0 = DoubleAt(line, 20);
  // A reference variance of "nan", "inf" or beyond the double range is no value.
  if (!std::isfinite(Var0)) formatError("NEQ FILE: ", "#REFERENCE VAR   :");
  expect(in, line, "#COFACTOR MATRIX :");

  triplesAt = static_cast<long long>(in.tellg());
  long count = 0;
  long i = 0, j = 0;
  double q = 0;
  while (ReadTriple(in, i, j, q, file)) ++count;
  iQ.Resize(count, 1);
  jQ.Resize(count, 1);
  Qij.Resize(count, 1);
  nQ = static_cast<std::int32_t>(count);

  SkipLine(in);
  expect(in, line, "#K");
}

// The second pass starts where the first found the triples, so that a
// keyword text elsewhere in the file cannot be taken for the list's start.
void gNData::ReadRec()
{
  std::ifstream in(file);
  in.seekg(static_cast<std::streamoff>(triplesAt));
  long i = 0, j = 0;
  double q = 0;
  for (std::int32_t k = 0; k < nQ; ++k) {
    ReadTriple(in, i, j, q, file);
    iQ(k) = crdscan::Count(i);
    jQ(k) = crdscan::Count(j);
    Qij(k) = q;
  }
}

bool gNData::NameInLayout(const std::string& name)
{
  // Right-aligned in 12 columns just after the index: a name that fills them
  // and starts with a digit would be read back as part of the index.
  return name.size() < 12 || name[0] < '0' || name[0] > '9';
}

bool gNData::InLayout(const xyz& pos)
{
  return Below(pos.GetX(), crdscan::kNeqPosition) && Below(pos.GetY(), crdscan::kNeqPosition) &&
         Below(pos.GetZ(), crdscan::kNeqPosition);
}

void gNData::Print(std::ostream& neq)
{
  neq << std::fixed;
  neq << "#REFERENCE EPOCH:" << eph << '\n';
  neq << "#OBSERVATIONS   : " << nObs << '\n';
  neq << "#UNKNOWNS       : " << nUnk << '\n';
  neq << "#CONSTRAINTS    : " << nConstr << '\n';
  neq << "#REDUNDANCY     : " << nRed << '\n';
  neq << "#STATION        : " << nGPoints << '\n';

  xyzns::NDec = 6;
  xyzns::Width = 18;
  neq << "#ESTIMATED COORDINATES: " << '\n';
  for (std::int32_t i = 0; i < nGPoints; ++i)
    neq << std::setw(6) << i + 1 << std::setw(12) << PT(i) << "   " << POS(i) << '\n';

  neq << std::scientific;
  neq << "#REFERENCE VAR   : " << std::setprecision(16) << Var0 << '\n';
  neq << "#COFACTOR MATRIX : " << '\n';

  neq << std::setprecision(16);
  for (std::int32_t k = 0; k < nQ; ++k) {
    if (k >= 1 && iQ(k) != iQ(k - 1)) neq << '\n';
    neq << " " << iQ(k) << " " << jQ(k) << " " << Qij(k);
  }
  // The terminator also ends an empty list, so that such a file reads back.
  neq << " -1" << '\n';
  neq << "#K" << '\n';
}

void gNData::GetCoffactors(matrix<long double>& Q)
{
  Q.Resize(nUnk, nUnk, 0);
  for (std::int32_t k = 0; k < nQ; ++k) {
    Q(iQ(k), jQ(k)) = Qij(k);
    Q(jQ(k), iQ(k)) = Qij(k);
  }
}

void gNData::GetWeights(matrix<long double>& P)
{
  matrix<long double> Q;
  GetCoffactors(Q);
  invns::IsSingular = false;
  P = inv(Q, -1);
  if (invns::IsSingular)
    ProgramError("Function:   gNData::GetWeights(*)",
                 "PROBLEMS INVERTING COVARIANCE MATRIX - SINGULARITY POSSIBILITY!!!", false);
}

void gNData::CheckPts(myList<std::string>& ptT, myList<bool>& isPt)
{
  for (std::int32_t i = 0; i < nGPoints; ++i) {
    long k = ptT.IndexFirst(PT(i));
    if (k >= 0) {
      isPt(k) = true;
    } else {
      std::string msg = "GNSS STATION >" + PT(i) + "< NOT LISTED IN APRIORI COORDINATE FILE [" +
                        file + "]";
      ProgramError("Function:   gNData::CheckPts(*)", msg.c_str(), false);
    }
  }
}

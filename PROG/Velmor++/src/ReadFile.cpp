// Input of Velmor++: the keyword input file read in two passes, the point records of systems A
// and B, the pairing of identical points and the echo of the input.
#include <cctype>
#include <charconv>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "PROGINC/ProgramError.h"
#include "functions/FixedText.h"
#include "functions/NumberRange.h"
#include "PrintSettings.h"
#include "VelmorPP.h"

namespace {

const char kProg[] = "Velmor++";

enum class LineKind { Skip, Keyword, End, PointA, PointB };

// Only the first column decides, so a record that starts with a blank is skipped like a remark. A
// line "*K" ends the data whatever follows the K, so no keyword may begin with that letter.
LineKind Classify(const std::string& line)
{
  if (line.empty()) return LineKind::Skip;
  switch (line[0]) {
    case '*':
      return (line.size() > 1 && (line[1] == 'K' || line[1] == 'k')) ? LineKind::End
                                                                      : LineKind::Keyword;
    case 'A':
    case 'a':
      return LineKind::PointA;
    case 'B':
    case 'b':
      return LineKind::PointB;
    default:
      return LineKind::Skip;
  }
}

// Calls `onLine(kind, line)` for each line up to the end of the data ("*K" line or end of file).
// Lines are read whole, whatever their length.
template <class F>
void ForEachLine(const VelmorPP& spp, F onLine)
{
  // The file is opened anew on each call, which lets both passes start at its beginning. In binary
  // mode a '\r' before the line end stays in the line, where the scanners treat it as white space.
  std::ifstream in(spp.InputFile, std::ios::binary);
  if (!in) ProgramError(kProg, "INPUT DATA FILE CAN NOT BE OPENED!");
  std::string line;
  while (std::getline(in, line)) {
    const LineKind kind = Classify(line);
    if (kind == LineKind::End) break;
    if (kind != LineKind::Skip) onLine(kind, line);
  }
}

// The search respects case and finds the key anywhere in the line, also inside a longer word or a
// value.
bool Has(const std::string& line, const char* key) { return line.find(key) != std::string::npos; }

// The bytes of a line, by which the second reading recognises the lines of the first.
std::size_t Fingerprint(const std::string& line) { return std::hash<std::string_view>{}(line); }

// The text after the first blank-delimited word and the white space that follows it; null when
// the line holds no word.
const char* AfterFirstWord(const std::string& line)
{
  // The result points into the buffer of line and is valid only while that string lives unchanged.
  // With a single word it points to the closing zero, so callers must expect an empty text as well
  // as null.
  const char* p = line.c_str();
  while (*p != '\0' && std::isspace(static_cast<unsigned char>(*p))) ++p;
  if (*p == '\0') return nullptr;
  while (*p != '\0' && !std::isspace(static_cast<unsigned char>(*p))) ++p;
  while (*p != '\0' && std::isspace(static_cast<unsigned char>(*p))) ++p;
  return p;
}

// "%s %lf": the number after the first word. A value that is not finite (nan, inf, or one
// beyond the range of double) is not a value: the setting keeps what it had.
bool ScanDouble(const std::string& line, double& value)
{
  // The number goes into a local first, so value is untouched on failure.
  const char* p = AfterFirstWord(line);
  double v = 0;
  if (p == nullptr || std::sscanf(p, "%lf", &v) != 1 || !std::isfinite(v)) return false;
  value = v;
  return true;
}

// "%s %d": the integer after the first word; a value beyond int is clamped.
bool ScanInt(const std::string& line, int& value)
{
  const char* p = AfterFirstWord(line);
  if (p == nullptr) return false;
  char* end = nullptr;
  errno = 0;
  // strtoll itself stops at the limits of long long, so the clamp below also holds for longer
  // digit strings: 3000000000 becomes 2147483647. Reading ends at the first non-digit, so "12.7"
  // gives 12, and end equal to p means there was no number.
  const long long v = std::strtoll(p, &end, 10);
  if (end == p) return false;
  value = v > INT_MAX ? INT_MAX : (v < INT_MIN ? INT_MIN : static_cast<int>(v));
  return true;
}

// "%s %s": the second word, kept whole.
bool ScanWord(const std::string& line, std::string& word)
{
  const char* p = AfterFirstWord(line);
  if (p == nullptr || *p == '\0') return false;
  const char* e = p;
  while (*e != '\0' && !std::isspace(static_cast<unsigned char>(*e))) ++e;
  word.assign(p, e);
  return true;
}

// The seven flags of one kind in the order TX, TY, TZ, D, RX, RY, RZ. Each line clears them,
// then every token found sets flags; none clears one.
void ApplyTokens(bool* const (&flag)[7], const char* const (&single)[7], bool positions,
                 const std::string& text)
{
  // Clearing first means that the last line of a kind replaces earlier ones instead of adding to
  // them. "TRANS SCALE" then sets TX, TY, TZ and D and leaves the rotations off.
  for (bool* f : flag) *f = false;
  auto has = [&text](const char* t) { return Has(text, t); };
  for (int k = 0; k < 7; ++k)
    if (has(single[k])) *flag[k] = true;
  const bool seven = has("7-PAR");
  // The 3-PAR and 4-PAR groups count only for positions: the first sets the translations, the
  // second the translations and the scale. For rates these tokens set nothing.
  const bool trans = seven || has("6-PAR") || has("TRANS") || (positions && (has("4-PAR") || has("3-PAR")));
  const bool rot = seven || has("6-PAR") || has("ROT");
  const bool scale = seven || has("SCALE") || (positions && has("4-PAR"));
  if (trans) *flag[0] = *flag[1] = *flag[2] = true;
  if (scale) *flag[3] = true;
  if (rot) *flag[4] = *flag[5] = *flag[6] = true;
}

// Flags and tokens are matched by index, so both lists need the same order, and the group rules in
// ApplyTokens expect D in fourth place.
void ApplyTokensCrd(VelmorPP& s, const std::string& text)
{
  ApplyTokens({&s.iTX, &s.iTY, &s.iTZ, &s.iD, &s.iRX, &s.iRY, &s.iRZ},
              {"TX", "TY", "TZ", "DM", "RX", "RY", "RZ"}, true, text);
}

void ApplyTokensVel(VelmorPP& s, const std::string& text)
{
  ApplyTokens({&s.idTX, &s.idTY, &s.idTZ, &s.idD, &s.idRX, &s.idRY, &s.idRZ},
              {"DTX", "DTY", "DTZ", "DDM", "DRX", "DRY", "DRZ"}, false, text);
}

// The tests are independent and not an else chain, so one line can serve several keys. Where a
// value cannot be decoded the setting keeps what it had.
void ApplyKeywords(VelmorPP& spp, const std::string& line)
{
  double d = 0;
  int k = 0;
  std::string w;
  if (Has(line, "TREF")) {
    if (ScanDouble(line, d)) spp.TRef = d;
    else ProgramWarning(kProg, "PROBLEMS WITH DECODING REFERENCE EPOCH");
    // Set even when the decoding failed: the flag says that the keyword was present, not that a
    // new value was read. The other flags set after a warning follow the same rule.
    spp.isTRef = true;
  }
  if (Has(line, "OUT_FILE_TRANS")) {
    if (ScanWord(line, w)) spp.TransPosFile = w;
    else
      ProgramWarning(kProg,
                     "PROBLEMS WITH DECODING OUTPUT FILE WITH TRANSFORMED COORDINATES (AND VELOCITIES)");
    spp.isTransPosFile = true;
  }
  if (Has(line, "ELLIPSOID")) {
    if (ScanWord(line, w)) spp.EllipsoidName = w;
    else ProgramWarning(kProg, "PROBLEMS WITH DECODING ELLIPSOID NAME");
    spp.isELL = true;
  }
  if (Has(line, "ITERMAX")) {
    if (ScanInt(line, k)) spp.MaxIter = k;
    else ProgramWarning(kProg, "PROBLEMS WITH DECODING MAXIMUM NUMBER OF ITERATIONS");
    spp.isMaxIter = true;
  }
  if (Has(line, "ITERTHRES")) {
    if (ScanDouble(line, d)) spp.IterThres = d;
    else ProgramWarning(kProg, "PROBLEMS WITH DECODING ITERATION THRESHOLD");
    spp.isIterThres = true;
  }
  if (Has(line, "TRANSVEL")) {
    // Only the value 1 turns the velocities on; any other integer turns them off. The outlier
    // switches below differ, as every nonzero value turns them on.
    if (ScanInt(line, k)) spp.isVel = (k == 1);
    else ProgramWarning(kProg, "PROBLEMS WITH DECODING VELOCITY TRANSFORMATION PARAMETER");
  }
  // The tokens follow the '*' and the eleven letters of the keyword.
  const std::string tokens = line.size() > 12 ? line.substr(12) : std::string();
  // The tokens are searched without the keyword because "TRANSPARCRD" itself contains "TRANS",
  // which would otherwise set the three translations on every such line.
  if (Has(line, "TRANSPARCRD")) ApplyTokensCrd(spp, tokens);
  if (Has(line, "TRANSPARVEL")) ApplyTokensVel(spp, tokens);
  if (Has(line, "IDENT_POINT")) {
    // NAME is tested first, so it wins when both words are in the line. The flags are only set
    // here and never cleared.
    if (Has(line, "NAME")) spp.IdPointName = true;
    else if (Has(line, "MANUAL")) spp.IdPointManual = true;
    else ProgramWarning(kProg, "PROBLEMS WITH DECODING IDENTICAL POINT DETERMINATION");
    if (!ScanWord(line, w)) ProgramWarning(kProg, "PROBLEMS WITH DECODING IDENTICAL POINT DETERMINATION");
  }
  // Counts the listed names so that PTId can be sized. ReadData must use the same test, or its
  // index would not fit this count.
  if (Has(line, "*IPt")) ++spp.nPTId;
  // From here on a value that cannot be read leaves the setting unchanged without a warning.
  if (Has(line, "OUTLIERCRD") && ScanInt(line, k)) spp.isMaxResDNEU = (k != 0);
  // The position limits are in mm, as Exceeds compares them with differences in metres times 1000.
  if (Has(line, "MAX_DN") && ScanDouble(line, d)) spp.maxDN = d;
  if (Has(line, "MAX_DE") && ScanDouble(line, d)) spp.maxDE = d;
  if (Has(line, "MAX_DU") && ScanDouble(line, d)) spp.maxDU = d;
  if (Has(line, "OUTLIERVEL") && ScanInt(line, k)) spp.isMaxResDvNEU = (k != 0);
  if (Has(line, "MAX_DVN") && ScanDouble(line, d)) spp.maxDvN = d;
  if (Has(line, "MAX_DVE") && ScanDouble(line, d)) spp.maxDvE = d;
  if (Has(line, "MAX_DVU") && ScanDouble(line, d)) spp.maxDvU = d;
}

}  // namespace

namespace {

// Holds references into a VelmorPP, so a copy passed by value still writes to the original. It
// must not outlive that object.
struct PointSet {
  std::int32_t& n;
  matrix<std::string>& PT;
  matrix<xyz>& Pos;
  matrix<xyz>& SPos;
  matrix<xyz>& Vel;
  matrix<xyz>& SVel;
  matrix<double>& T;
};

// The initializers follow the member order of PointSet; two swapped matrices of the same type
// would still compile.
PointSet SystemA(VelmorPP& s) { return {s.nA, s.PTA, s.PosA, s.SPosA, s.VelA, s.SVelA, s.TA}; }
PointSet SystemB(VelmorPP& s) { return {s.nB, s.PTB, s.PosB, s.SPosB, s.VelB, s.SVelB, s.TB}; }

// Needs the final point count, so it runs after CheckData. Without velocities Vel, SVel and T are
// left alone and must not be indexed.
void SizeSystem(PointSet p, bool isVel)
{
  p.PT.Resize(p.n, 1);
  p.Pos.Resize(p.n, 1);
  p.SPos.Resize(p.n, 1);
  if (isVel) {
    p.Vel.Resize(p.n, 1);
    p.SVel.Resize(p.n, 1);
    p.T.Resize(p.n, 1);
  }
}

// std::isspace in the "C" locale (the program sets no other), without a call per character.
bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// "%lf" from p: white space skipped, then the number strtod reads there (the plain decimal
// form through from_chars, which gives the same correctly rounded value); p moves past it.
// end is the end of the line or any place after p's first null character (a number ends at
// it in both cases).
bool NextDouble(const char*& p, const char* end, double& value)
{
  while (*p != '\0' && IsBlank(*p)) ++p;
  const auto got = std::from_chars(p, end, value);
  if (got.ec == std::errc() && got.ptr != p && (got.ptr == end || IsBlank(*got.ptr))) {
    p = got.ptr;
    return true;
  }
  char* stop = nullptr;
  value = std::strtod(p, &stop);
  if (stop == p) return false;
  // "%lf" also takes an exponent mark (and its sign) that no digit follows, which strtod leaves.
  const char* digits = p + ((*p == '+' || *p == '-') ? 1 : 0);
  const bool hex = digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X');
  if (std::tolower(static_cast<unsigned char>(*stop)) == (hex ? 'p' : 'e')) {
    const char* q = stop + 1;
    if (*q == '+' || *q == '-') ++q;
    if (!std::isdigit(static_cast<unsigned char>(*q))) stop = const_cast<char*>(q);
  }
  p = stop;
  return true;
}

// Scans a point line into index i of the system as "%c %s %lf %lf %lf  %lf %lf %lf" (with
// velocities six numbers and the epoch more); sigmas are read in mm (mm/yr).
void ReadPoint(PointSet p, std::int32_t i, const std::string& line, bool isVel, const char* readError)
{
  const int nValues = isVel ? 13 : 6;
  double v[13] = {};
  const char* c = line.c_str() + 1;  // after the system letter
  const char* end = line.c_str() + line.size();
  while (*c != '\0' && IsBlank(*c)) ++c;
  const char* name = c;
  while (*c != '\0' && !IsBlank(*c)) ++c;
  const char* nameEnd = c;
  bool ok = c != name;
  for (int k = 0; ok && k < nValues; ++k) ok = NextDouble(c, end, v[k]);
  if (!ok) ProgramError(kProg, readError);
  // A number that is not finite (also one beyond the range of double) cannot be a coordinate,
  // sigma, velocity or epoch; nor can a position or velocity that the columns of the result
  // file would not hold (NumberRange.h): 18 with 5 decimals, below 1e10 m, and 14, below
  // 1e6 m/y.
  for (int k = 0; k < nValues; ++k)
    if (!std::isfinite(v[k])) ProgramError(kProg, readError);
  constexpr double kPos = FixedLimit(17, 5), kVel = FixedLimit(13, 5);
  for (int k = 0; k < 3; ++k)
    if (!Below(v[k], kPos) || (isVel && !Below(v[6 + k], kVel))) ProgramError(kProg, readError);
  p.PT(i).assign(name, nameEnd);
  p.Pos(i).Set(v[0], v[1], v[2]);
  p.SPos(i).Set(v[3] / 1000.0, v[4] / 1000.0, v[5] / 1000.0);
  if (isVel) {
    p.Vel(i).Set(v[6], v[7], v[8]);
    p.SVel(i).Set(v[9] / 1000.0, v[10] / 1000.0, v[11] / 1000.0);
    p.T(i) = v[12];
  }
}

// Adds the three sigmas one after the other.
void AddSigmas(double& S, const xyz& s)
{
  S += static_cast<double>(s.GetX());
  S += static_cast<double>(s.GetY());
  S += static_cast<double>(s.GetZ());
}

// Each A point is paired with the first B point of its name (in list mode only when the name is
// listed); the look-ups make this linear in the number of points.
void PairIdenticalPoints(VelmorPP& spp)
{
  // List mode is decided by this flag alone, so it also applies when IdPointName is set, and
  // pairing by name is the default.
  const bool manual = spp.IdPointManual;
  // The views point to the strings in PTB, so PTB must not be resized or changed while the map is
  // in use. The same holds for the list and PTId.
  std::unordered_map<std::string_view, std::int32_t> firstB;
  firstB.reserve(static_cast<std::size_t>(spp.nB));
  // emplace does not replace an existing entry, so of two B points with one name the lower index
  // stays. Two A points with one name are both paired with that same B point.
  for (std::int32_t j = 0; j < spp.nB; ++j) firstB.emplace(spp.PTB(j), j);
  std::unordered_set<std::string_view> listed;
  if (manual)
    for (std::int32_t k = 0; k < spp.nPTId; ++k) listed.insert(spp.PTId(k));

  double S = 0;
  spp.nAB = 0;
  for (std::int32_t i = 0; i < spp.nA; ++i) {
    const auto found = firstB.find(spp.PTA(i));
    if (found == firstB.end()) continue;
    const std::int32_t j = found->second;
    // In list mode the partner is noted before the list is checked. A point that is not listed is
    // thus still compared in the tables but stays out of the adjustment, with ixAB at -1.
    if (manual) spp.ixABp(i) = j;
    if (manual && listed.count(spp.PTA(i)) == 0) continue;
    spp.ixAB(i) = j;
    spp.ixABp(i) = j;
    ++spp.nAB;
    // UseDPos and ixAB are set together: the first selects the entries for the RMS, the second the
    // stations of the adjustment.
    spp.UseDPos(i) = true;
    AddSigmas(S, spp.SPosA(i));
    AddSigmas(S, spp.SPosB(j));
  }
  // s0 is the mean of the six position sigmas of all pairs; velocity sigmas do not enter. One pair
  // with 2, 2, 4 mm in A and 1, 1, 2 mm in B gives 12 / 6 = 2 mm, stored as 0.002.
  if (spp.nAB > 0) spp.s0 = S / (6 * spp.nAB);
}

int CountTrue(std::initializer_list<bool> flags)
{
  int n = 0;
  for (bool f : flags) n += f ? 1 : 0;
  return n;
}

int PositionFlags(const VelmorPP& s) { return CountTrue({s.iTX, s.iTY, s.iTZ, s.iD, s.iRX, s.iRY, s.iRZ}); }
int RateFlags(const VelmorPP& s) { return CountTrue({s.idTX, s.idTY, s.idTZ, s.idD, s.idRX, s.idRY, s.idRZ}); }

}  // namespace

void CheckData(VelmorPP& spp)
{
  spp.FirstReading.clear();
  ForEachLine(spp, [&spp](LineKind kind, const std::string& line) {
    spp.FirstReading.push_back(Fingerprint(line));
    if (kind == LineKind::Keyword) ApplyKeywords(spp, line);
    else if (kind == LineKind::PointA) ++spp.nA;
    else if (kind == LineKind::PointB) ++spp.nB;
  });
}

void ReadData(VelmorPP& spp)
{
  // The members were sized by what the first reading counted: every line it acted on must
  // come again, unchanged and in its place, and no other, so that each value stored is one
  // read now and none is left unset.
  const char* const changed = "INPUT DATA FILE CHANGED BETWEEN THE TWO READINGS!";
  const std::vector<std::size_t>& seen = spp.FirstReading;
  std::size_t k = 0;
  std::int32_t iA = 0, iB = 0, iId = 0;
  ForEachLine(spp, [&](LineKind kind, const std::string& line) {
    if (k == seen.size() || Fingerprint(line) != seen[k]) ProgramError(kProg, changed);
    ++k;
    if (kind == LineKind::Keyword) {
      if (!Has(line, "*IPt")) return;
      std::vector<char> first(line.size() + 1, '\0'), name(line.size() + 1, '\0');
      if (std::sscanf(line.c_str(), "%s %s", first.data(), name.data()) < 2)
        ProgramError(kProg, "ERROR READING IDENTICAL POINT IN BOTH SYSTEMS");
      spp.PTId(iId) = name.data();
      ++iId;
    } else if (kind == LineKind::PointA) {
      if (iA >= spp.nA) ProgramError(kProg, "PROBLEMS WITH NUMBER OF POINTS IN SYSTEM A (SET AND READ)");
      ReadPoint(SystemA(spp), iA, line, spp.isVel,
                "ERROR READING POINT IN A COORDINATE SYSTEM (CAN NOT READ ALL PARAMETERS)");
      ++iA;
    } else if (kind == LineKind::PointB) {
      if (iB >= spp.nB) ProgramError(kProg, "PROBLEMS WITH NUMBER OF POINTS IN SYSTEM B (SET AND READ)");
      ReadPoint(SystemB(spp), iB, line, spp.isVel,
                "ERROR READING POINT IN B COORDINATE SYSTEM (CAN NOT READ ALL PARAMETERS)");
      ++iB;
    }
  });
  if (k != seen.size()) ProgramError(kProg, changed);
  if (!spp.isVel) spp.idTX = spp.idTY = spp.idTZ = spp.idD = spp.idRX = spp.idRY = spp.idRZ = false;
}

void ReadFile(VelmorPP& spp)
{
  CheckData(spp);
  spp.CheckTransPosFile();
  SizeSystem(SystemA(spp), spp.isVel);
  spp.ixAB.Resize(spp.nA, 1, -1);
  spp.ixABp.Resize(spp.nA, 1, -1);
  SizeSystem(SystemB(spp), spp.isVel);
  spp.PTId.Resize(spp.nPTId, 1);
  ReadData(spp);
  spp.UseDPos.Resize(spp.nA, 1, false);
  PairIdenticalPoints(spp);
  // Without a pair there is neither an a-priori sigma nor a centroid, and nothing to adjust.
  if (spp.nAB == 0) ProgramError(kProg, "NO IDENTICAL POINTS FOUND IN SYSTEM A AND B");
  PrintData(spp);

  const std::int32_t n = spp.nAB;
  const std::int32_t v = spp.isVel ? 1 : 0;
  spp.NObsCrd = 6 * n;
  spp.NObsVel = 6 * n * v;
  spp.NObs = spp.NObsCrd + spp.NObsVel;
  spp.NTrParCrd = PositionFlags(spp);
  spp.NTrParVel = spp.isVel ? RateFlags(spp) : 0;
  spp.NTrPar = spp.NTrParCrd + spp.NTrParVel;
  spp.NPosParCrd = 3 * n;
  spp.NPosParVel = 3 * n * v;
  spp.NPosPar = spp.NPosParCrd + spp.NPosParVel;
  spp.NRed = spp.NObs - spp.NTrPar - spp.NPosPar;
}

namespace {

// The text and its blank must have equal length so that the columns stay in line when a parameter
// is off.
const char* Flag(bool on, const char* text, const char* blank) { return on ? text : blank; }

void PrintSystem(PointSet p, char letter, bool isVel)
{
  std::ostream& o = std::cout;
  o << " POINTS IN SYSTEM " << letter << ":\n"
    << " -------------------\n"
    << " Number of points: " << std::setw(10) << p.n << "\n\n";
  o << std::setw(7) << "PT" << std::setw(16) << "X    " << std::setw(16) << "Y    " << std::setw(16)
    << "Z    " << std::setw(8) << "sX" << std::setw(8) << "sY" << std::setw(8) << "sZ";
  if (isVel)
    o << std::setw(10) << "T[year]" << '\n'
      << std::setw(7) << " " << std::setw(16) << "VX    " << std::setw(16) << "VY    " << std::setw(16)
      << "VZ    " << std::setw(8) << "sVX" << std::setw(8) << "sVY" << std::setw(8) << "sVZ";
  o << '\n';
  const std::string rule = " " + std::string(78 + (isVel ? 10 : 0), '-');
  o << rule << '\n';
  auto values = [&](FieldLine& line, const xyz& value, const xyz& sigma) {
    SetXyzPrint(16, 5, xyzns::M);
    PutXyz(line, o, value);
    SetXyzPrint(8, 2, xyzns::MM);
    PutXyz(line, o, sigma);
  };
  // The rows composed in memory; the first value sets the fixed notation.
  if (p.n > 0) o << std::fixed;
  FieldLine line(o);
  for (std::int32_t i = 0; i < p.n; ++i) {
    if (isVel && i > 0) line.End();
    line.Text(p.PT(i), 7);
    values(line, p.Pos(i), p.SPos(i));
    if (isVel) {
      line.Fixed(p.T(i), 10, 4);
      line.End();
      line.Text(" ", 7);
      values(line, p.Vel(i), p.SVel(i));
    }
    line.End();
    line.Flush(kTablePiece);
  }
  line.Flush();
  o << rule << '\n' << "   UNITS:      CRD[m]  SIGCRD[mm]";
  if (isVel) o << "      VEL[m/year]  SIGVEL[mm/year]";
  o << "\n\n\n";
}

}  // namespace

void PrintData(VelmorPP& spp)
{
  std::ostream& o = std::cout;
  const bool vel = spp.isVel;
  SubTitleVelmorPP(o, "INPUT FILE AND DATA - INPUT COORDINATES");
  o << " Input file name: " << std::setw(30) << spp.InputFile << "\n\n\n";
  PrintSystem(SystemA(spp), 'A', vel);
  PrintSystem(SystemB(spp), 'B', vel);

  o << " IDENTICAL POINTS IN SYSTEM A AND B:\n"
    << " -----------------------------------\n"
    << " Number of identical points: " << std::setw(10) << spp.nAB << "\n\n"
    << std::setw(7) << "PT" << std::setw(10) << "ixA" << std::setw(10) << "ixB" << '\n'
    << " ---------------------------\n";
  long double sx = 0, sy = 0, sz = 0;
  FieldLine line(o);
  for (std::int32_t i = 0; i < spp.nA; ++i) {
    if (spp.ixAB(i) < 0) continue;
    line.Text(spp.PTA(i), 7);
    line.Int(i + 1, 10);
    line.Int(spp.ixAB(i) + 1, 10);
    line.End();
    line.Flush(kTablePiece);
    sx += spp.PosA(i).GetX();
    sy += spp.PosA(i).GetY();
    sz += spp.PosA(i).GetZ();
  }
  line.Flush();
  o << " ---------------------------\n\n";

  spp.PosCentr.Set(sx / spp.nAB, sy / spp.nAB, sz / spp.nAB);
  spp.PosCentrG = xyz2flh(spp.PosCentr, spp.ELL);

  o << std::fixed << std::setprecision(1) << " Scale/Multiply factor for rotations: " << std::setw(14)
    << spp.RotScale << '\n'
    << " Scale/Multiply factor for scale    : " << std::setw(14) << spp.ScScale << '\n';
  xyzns::NDec = 1;
  xyzns::Width = 12;
  xyzns::Unit = xyzns::M;
  o << " Centroid of geodetic network - XYZ[m]    : " << spp.PosCentr << '\n';
  flhns::NDecFL = 6;
  flhns::NDecH = 1;
  flhns::WidthFL = 14;
  flhns::WidthH = 10;
  flhns::Unit = flhns::DEG;
  o << " Centroid of geodetic network - GEO[deg|m]: " << spp.PosCentrG << "\n\n\n";

  spp.nTransPar = PositionFlags(spp) + (vel ? RateFlags(spp) : 0);
  spp.nTransParElim = (vel ? 14 : 7) - spp.nTransPar;
  const std::string rule = std::string(" --------------------------------") + (vel ? std::string(14, '-') : "");
  o << " TRANSFORMATION PARAMETERS IN ESTIMATION:\n"
    << " ----------------------------------------\n\n"
    << " Parameter type       COORDINATES" << (vel ? "    VELOCITIES" : "") << '\n'
    << rule << '\n';
  o << " Translation         " << Flag(spp.iTX, "  TX", "    ") << Flag(spp.iTY, "  TY", "    ")
    << Flag(spp.iTZ, "  TZ", "    ");
  if (vel)
    o << "     " << Flag(spp.idTX, " TX", "   ") << Flag(spp.idTY, " TY", "   ") << Flag(spp.idTZ, " TZ", "   ");
  o << '\n' << " Rotation            " << Flag(spp.iRX, "  RX", "    ") << Flag(spp.iRY, "  RY", "    ")
    << Flag(spp.iRZ, "  RZ", "    ");
  if (vel)
    o << "     " << Flag(spp.idRX, " RX", "   ") << Flag(spp.idRY, " RY", "   ") << Flag(spp.idRZ, " RZ", "   ");
  o << '\n' << " Scale                         " << Flag(spp.iD, "DM", "  ");
  if (vel) o << "            " << Flag(spp.idD, "DM", "  ");
  o << '\n'
    << rule << '\n'
    << " Number of parameters in estimation: " << std::setw(10) << spp.nTransPar << '\n'
    << " Number of discarded parameters    : " << std::setw(10) << spp.nTransParElim << "\n\n";

  o << " MAXIMUM OUTLIER THRESHOLD IN TRANSFORMATION:\n"
    << " --------------------------------------------\n\n"
    << " Perform coordinate outlier detection:" << std::setw(7) << (spp.isMaxResDNEU ? "YES" : "NO") << '\n';
  o << std::fixed << std::setprecision(1);
  if (spp.isMaxResDNEU)
    o << " Maximum DN:" << std::setw(30) << spp.maxDN << " mm\n"
      << " Maximum DE:" << std::setw(30) << spp.maxDE << " mm\n"
      << " Maximum DU:" << std::setw(30) << spp.maxDU << " mm\n";
  o << '\n' << " Perform velocity outlier detection:  " << std::setw(7) << (spp.isMaxResDvNEU ? "YES" : "NO") << '\n';
  if (spp.isMaxResDvNEU)
    o << " Maximum DVN:" << std::setw(29) << spp.maxDvN << " mm\n"
      << " Maximum DVE:" << std::setw(29) << spp.maxDvE << " mm\n"
      << " Maximum DVU:" << std::setw(29) << spp.maxDvU << " mm\n";
  o << '\n';
}

// A NEQ solution file held in memory: the keyword header with the reference
// epoch and the counts of the adjustment, the estimated station positions,
// the reference variance and the cofactor matrix of the unknowns as a sparse
// list of (i, j, value) triples.  All stations share the one epoch.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

#include "gdata/TimeClasses.h"
#include "gdata/myList.h"
#include "gdata/xyz.h"
#include "matrix/matrix.h"

class gNData {
 public:
  gNData();
  ~gNData() = default;
  gNData(const gNData&) = delete;
  gNData& operator=(const gNData&) = delete;

  // Takes the file's name; a file that does not open ends the run.
  void SetFile(const char* infile);
  // Reads the file in two passes: header, stations, variance and the count of
  // the triples first, then the triples.  A departure from the layout ends the run.
  void ReadFile();

  std::int32_t GetNGPoints() const { return nGPoints; }
  std::string& ValPt(long i) { return PT(i); }
  xyz& ValPos(long i) { return POS(i); }
  mjd& ValEph(long) { return eph; }

  std::int32_t& ValNGPoints() { return nGPoints; }
  std::int32_t& ValNObs() { return nObs; }
  std::int32_t& ValNUnk() { return nUnk; }
  std::int32_t& ValNConstr() { return nConstr; }
  std::int32_t& ValNRed() { return nRed; }
  std::int32_t& GetNQ() { return nQ; }
  myList<std::string>& ValPt() { return PT; }
  myList<xyz>& ValPos() { return POS; }
  mjd& ValEph() { return eph; }
  long double& ValVar0() { return Var0; }
  bool& ValDeleteObs(long i) { return DeleteObs(i); }
  myList<bool>& ValDeleteObs() { return DeleteObs; }

  // The whole data set in the file layout.
  void Print(std::ostream& neq);
  // Whether the writer's columns hold a position, and that of station i.
  static bool InLayout(const xyz& pos);
  bool InLayout(long i) { return InLayout(POS(i)); }
  // Whether the writer's columns keep a marker name apart from its index.
  static bool NameInLayout(const std::string& name);

  // The symmetric nUnk x nUnk cofactor matrix; the file's indices are taken
  // as 0-based matrix indices.
  void GetCoffactors(matrix<long double>& Q);
  // The inverse of the cofactor matrix; a singular one ends the run.
  void GetWeights(matrix<long double>& P);
  // Marks in isPt every station of this file found in ptT; a station that
  // is not there ends the run.
  void CheckPts(myList<std::string>& ptT, myList<bool>& isPt);

 private:
  void CountRec();
  void ReadRec();

  std::string file;
  std::int32_t nGPoints;
  std::int32_t nObs;
  std::int32_t nUnk;
  std::int32_t nConstr;
  std::int32_t nRed;
  std::int32_t nQ;
  myList<std::string> PT;
  mjd eph;
  myList<xyz> POS;
  long double Var0;
  matrix<std::int32_t> iQ, jQ;
  matrix<long double> Qij;
  myList<bool> DeleteObs;
  // Where the cofactor triples begin, found by the first pass.
  long long triplesAt;
};

// Processing phase: choose the parameter set that joins the two frames, show
// it, transform every record at its own epoch, tabulate input, result and
// difference, and keep the transformed values in the records.
#include <iomanip>
#include <iostream>
#include <string>

#include "Kartex.h"
#include "functions/FixedText.h"
#include "gdata/TimeConversions.h"
#include "pgminc/ProgramError.h"
#include "pgminc/ProgramOutput.h"
#include "pgminc/VarCout.h"
#include "trfs/trpar14.h"

namespace {

struct KindTexts {
  const char* routine;
  const char* start;
  const char* section;
  const char* table;
  const char* done;  // ends in " positions!" or " positions+velocities!"
};

const KindTexts kPPP = {"ProcData_PPP", "PROCESSING DATA - TRANSFORMING PPP/KVB COORDINATES",
                        "PROCESSING DATA - TRANSFORMATION OF PPP/KVB POSITIONS:",
                        "PERFORMING 14 PARAMETERS TRANSFORMATION - CALCULATION OF TRANSFORMED "
                        "COORDINATES:",
                        " positions!"};
const KindTexts kBSW = {"ProcData_BSW", "PROCESSING DATA - TRANSFORMING BSW SNX>CRD COORDINATES",
                        "PROCESSING DATA - TRANSFORMATION OF BSW SNX>CRD POSITIONS:", kPPP.table,
                        " positions!"};
const KindTexts kNEQ = {"ProcData_NEQ", "PROCESSING DATA - TRANSFORMING NEQ COORDINATES",
                        "PROCESSING DATA - TRANSFORMATION OF NEQ POSITIONS:", kPPP.table,
                        " positions!"};
const KindTexts kGCV = {"ProcData_gCV",
                        "PROCESSING DATA - TRANSFORMING Zolva-CV COORDINATES+VELOCITIES",
                        "PROCESSING DATA - TRANSFORMATION OF Zolva-CV POSITIONS WITH VELOCITIES:",
                        "PERFORMING 14 PARAMETERS TRANSFORMATION - CALCULATION OF TRANSFORMED "
                        "COORDINATES+VELOCITIES:",
                        " positions+velocities!"};

void Trace(bool verbose, const KindTexts& k, const std::string& text) {
  if (verbose) ProgramCerrPrintItem("Kartex", k.routine, text.c_str(), "", 0, 0);
}

void FrameLines(Kartex& mcs) {
  mcs.dFrom.Print("  Starting coordinate frame [from]            : ", std::cout);
  mcs.dTo.Print("  Final coordinate frame [to]                 : ", std::cout);
}

// Common start of every kind: section title, frames, choice of the set and its
// table.  Returns false when the frames are equal and nothing is to be
// transformed.
bool ChooseSet(Kartex& mcs, const KindTexts& k, std::string& inF, std::string& outF) {
  const bool verbose = mcs.Verbose.IsSet();
  ProgramSubTitle(k.section, 0);
  inF = mcs.dFrom.Rec;
  outF = mcs.dTo.Rec;

  if (inF == outF) {
    FrameLines(mcs);
    std::cout << "\n"
              << "  Starting and final coordinate frame are EQUAL - NO TRANSFORMATION NEEDED!!\n"
              << "\n\n";
    Trace(verbose, k, "Transformation from " + inF + " to " + outF + " - NO TRANSFORMATION NEEDED!");
    return false;
  }

  // Without a set joining the frames nothing can be transformed: the run ends
  // here, before any result file is opened, rather than pass on the data as
  // read under the final frame's name.
  if (!mcs.TPs14.SetParameters(inF, outF)) {
    const std::string text = "INPUT DATUM <" + mcs.dFrom.Rec + "> AND/OR OUTPUT DATUM <" +
                             mcs.dTo.Rec + "> NOT FOUND IN 14 PARAMETERS TRANSFORMATION FILE!";
    ProgramError("Kartex", text.c_str(), false);
  }

  mcs.TPs14.SetTransMatrix();
  Trace(verbose, k, "Transformation from " + inF + " to " + outF);
  FrameLines(mcs);
  std::cout << "  Index of tranformation parameters in file   : "
            << mcs.TPs14.GetParametersIndex() + 1 << "\n\n";
  trpar14ns::PrintType = trpar14ns::OUT;
  mcs.TPs14.PrintIthData(std::cout);
  std::cout << "\n";
  ProgramSubSubSubTitle(k.table, 2);
  return true;
}

// Decimal year of a record epoch and the model's terms at it; the records of
// one day share their epoch, so the last conversion is kept.
class EpochYear {
 public:
  explicit EpochYear(const tpModel& m) : model(m) {}
  long double Of(const mjd& t) {
    if (!known || t.GetMJDay() != day || t.GetSecond() != second) {
      ymdhms ephi = mjd2ymdhms(t);
      const long double y = ephi.GetYearDec();
      if (!known || y != year) terms = model.AtEpoch(y);
      year = y;
      day = t.GetMJDay();
      second = t.GetSecond();
      known = true;
    }
    return year;
  }
  // The terms at the epoch of the last Of().
  const tpModel::EpochTerms& Terms() const { return terms; }

 private:
  const tpModel& model;
  bool known = false;
  std::uint32_t day = 0;
  long double second = 0;
  long double year = 0;
  tpModel::EpochTerms terms;
};

// Fields 4 to 6 of a row: input, result and their difference.
void Triple(FieldLine& r, long double in, long double res, int w1, int w2) {
  r.Fixed(in, w1, 5);
  r.Fixed(res, w2, 5);
  r.Fixed(res - in, 14, 5);
}

// Fields 3 to 6 of a Y or Z row, under the CRD column.
void LowerPos(FieldLine& r, const char* crd, long double in, long double res) {
  r.Text(crd, 21);
  Triple(r, in, res, 20, 18);
}

// The velocity fields of a CV row: VEL label, input, result and difference.
void VelFields(FieldLine& r, const char* vel, long double in, long double res) {
  r.Text(vel, 6);
  Triple(r, in, res, 16, 14);
}

// A Y or Z row of a CV record: position, a blank epoch column, velocity.
void LowerCVRow(FieldLine& r, const char* crd, long double pIn, long double pRes, const char* vel,
                long double vIn, long double vRes) {
  LowerPos(r, crd, pIn, pRes);
  r.Text("", 14);
  VelFields(r, vel, vIn, vRes);
  r.End();
}

void HeaderStart(std::ostream& out, const std::string& inF, const std::string& outF) {
  out << std::right << std::setw(6) << "ID" << std::setw(9) << "STATION" << std::setw(6) << "CRD"
      << std::setw(20) << inF << std::setw(18) << outF << std::setw(14) << "DIFFERENCE"
      << std::setw(14) << "EPOCH";
}

void RowStart(FieldLine& r, long i, const std::string& ptN) {
  r.Int(i + 1, 6);
  r.Text(ptN, 9);
  r.Text("X", 6);
}

// Closing rule of a table, and the count of transformed records in the trace.
void TableEnd(std::ostream& out, int rule, bool verbose, const KindTexts& k, long n) {
  PrintChar('-', rule, 2);
  out << "\n\n";
  Trace(verbose, k, "Transformed " + std::to_string(n) + k.done);
}

// PPP, BSW and NEQ: positions only.
template <class Data>
void ProcPositions(Kartex& mcs, Data& data, const KindTexts& k) {
  const bool verbose = mcs.Verbose.IsSet();
  if (verbose) ProgramCerrPrint("Kartex", k.routine, k.start, '-');
  std::string inF, outF;
  if (ChooseSet(mcs, k, inF, outF)) {
    std::ostream& out = std::cout;
    HeaderStart(out, inF, outF);
    out << "\n";
    PrintChar('-', 85, 2);
    FieldLine r(out);
    EpochYear epochs(mcs.TPs14);
    const long n = data.GetNGPoints();
    for (long i = 0; i < n; ++i) {
      const std::string& ptN = data.ValPt(i);
      xyz pi = data.ValPos(i);
      const long double ti = epochs.Of(data.ValEph(i));
      xyz pe = tpModel::TransPosition(pi, epochs.Terms());

      RowStart(r, i, ptN);
      Triple(r, pi.GetX(), pe.GetX(), 20, 18);
      r.Fixed(ti, 14, 3);
      r.End();
      LowerPos(r, "Y", pi.GetY(), pe.GetY());
      r.End();
      LowerPos(r, "Z", pi.GetZ(), pe.GetZ());
      r.End();
      if (i + 1 < n) r.End();
      r.Flush(1 << 20);  // the rows go out in blocks of a megabyte
      data.ValPos(i) = pe;
    }
    r.Flush();
    TableEnd(out, 85, verbose, k, n);
  }
  if (verbose) ProgramCerrPrint("Kartex", k.routine, "++ -", '-');
}

}  // namespace

void ProcData_PPP(Kartex& mcs) { ProcPositions(mcs, mcs.cPPPid, kPPP); }
void ProcData_BSW(Kartex& mcs) { ProcPositions(mcs, mcs.cBSWid, kBSW); }
void ProcData_NEQ(Kartex& mcs) { ProcPositions(mcs, mcs.cNEQid, kNEQ); }

// CV: positions and velocities; the ellipsoidal position and the local
// velocity of each record are recomputed from the transformed values.
void ProcData_gCV(Kartex& mcs) {
  const KindTexts& k = kGCV;
  const bool verbose = mcs.Verbose.IsSet();
  if (verbose) ProgramCerrPrint("Kartex", k.routine, k.start, '-');
  std::string inF, outF;
  gCVData& data = mcs.cGCVid;
  if (ChooseSet(mcs, k, inF, outF)) {
    std::ostream& out = std::cout;
    HeaderStart(out, inF, outF);
    out << std::setw(6) << "VEL" << std::setw(16) << inF << std::setw(14) << outF << std::setw(14)
        << "DIFFERENCE" << "\n";
    PrintChar('-', 135, 2);
    FieldLine r(out);
    EpochYear epochs(mcs.TPs14);
    const long n = data.GetNGPoints();
    for (long i = 0; i < n; ++i) {
      const std::string& ptN = data.ValPt(i);
      xyz pi = data.ValXPos(i);
      xyz vi = data.ValXVel(i);
      const long double ti = epochs.Of(data.ValEph(i));
      xyz pe = tpModel::TransPosition(pi, epochs.Terms());
      xyz ve = mcs.TPs14.TransVelocity(vi, pi);

      RowStart(r, i, ptN);
      Triple(r, pi.GetX(), pe.GetX(), 20, 18);
      r.Fixed(ti, 14, 3);
      VelFields(r, "VX", vi.GetX(), ve.GetX());
      r.End();
      LowerCVRow(r, "Y", pi.GetY(), pe.GetY(), "VY", vi.GetY(), ve.GetY());
      LowerCVRow(r, "Z", pi.GetZ(), pe.GetZ(), "VZ", vi.GetZ(), ve.GetZ());
      if (i + 1 < n) r.End();
      // Each record's rows go out before the next: a position that cannot be
      // converted ends the run after the rows before it.
      r.Flush();
      data.ValXPos(i) = pe;
      data.ValXVel(i) = ve;
      data.ValGPos(i) = xyz2flh(pe, mcs.eRef);
      data.ValGVel(i) = g2lg(ve, data.ValGPos(i));
    }
    TableEnd(out, 135, verbose, k, n);
  }
  if (verbose) ProgramCerrPrint("Kartex", k.routine, "++ -", '-');
}

void ProcData(Kartex& mcs) {
  if (mcs.cPPPi.IsSet()) ProcData_PPP(mcs);
  if (mcs.cBSWi.IsSet()) ProcData_BSW(mcs);
  if (mcs.cNEQi.IsSet()) ProcData_NEQ(mcs);
  if (mcs.cGCVi.IsSet()) ProcData_gCV(mcs);
}

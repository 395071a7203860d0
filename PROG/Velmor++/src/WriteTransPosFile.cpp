// Result file of the transformed points of system A with their differences to
// system B: a commented header, one fixed-column record per A point.
#include "WriteTransPosFile.h"

#include <unistd.h>

#include <fstream>
#include <iomanip>
#include <memory>
#include <sstream>
#include <string>

#include "functions/FileBuffer.h"
#include "functions/FixedText.h"
#include "functions/OutputFile.h"
#include "PROGINC/ProgramError.h"
#include "PROGINC/VarCout.h"
#include "PrintSettings.h"
#include "gdata/elipsoid.h"
#include "gdata/flh.h"

namespace {

[[noreturn]] void TransPosFileFault(const VelmorPP& spp, const char* what)
{
  const std::string msg =
      std::string("OUTPUT FILE WITH TRANSFORMED COORDINATES ") + what + ": " + spp.TransPosFile;
  ProgramError("Velmor++", msg.c_str());
}

void PutMissing(FieldLine& line)
{
  for (int k = 0; k < 3; ++k) line.Text("-.--", 10);
}

// out << std::left << std::setw(w) << t << std::right: t, then the blanks up to w.
void PutLeft(FieldLine& line, const std::string& t, std::size_t w)
{
  line.Text(t);
  if (t.size() < w) line.Text("", static_cast<int>(w - t.size()));
}

// The widths here repeat those of the record loop in WriteTransPosFile, in the same order; change
// both together. With neither option the line has 20 + 54 + 30 = 104 characters.
std::string ColumnHeader(bool vel, bool ell)
{
  std::ostringstream h;
  // The mark and the 5 columns of ID cover the 6 columns of the point number.
  h << "#" << std::setw(5) << "ID" << " " << std::left << std::setw(13) << "STATION NAME"
    << std::right;
  h << std::setw(18) << "X[m]  " << std::setw(18) << "Y[m]  " << std::setw(18) << "Z[m]  ";
  h << std::setw(10) << "DX[mm]" << std::setw(10) << "DY[mm]" << std::setw(10) << "DZ[mm]";
  if (vel) {
    h << std::setw(14) << "VX[m/y]" << std::setw(14) << "VY[m/y]" << std::setw(14) << "VZ[m/y]";
    h << std::setw(10) << "DVX[mm/y]" << std::setw(10) << "DVY[mm/y]" << std::setw(10)
      << "DVZ[mm/y]";
  }
  if (ell) {
    h << std::setw(17) << "LAT[deg]" << std::setw(17) << "LON[deg]" << std::setw(12) << "HGT[m]";
    h << std::setw(10) << "DLAT[mm]" << std::setw(10) << "DLON[mm]" << std::setw(10)
      << "DHGT[mm]";
    // Local velocities need both options, as in the records.
    if (vel) {
      h << std::setw(14) << "VN[m/y]" << std::setw(14) << "VE[m/y]" << std::setw(14)
        << "VH[m/y]";
      h << std::setw(10) << "DVN[mm/y]" << std::setw(10) << "DVE[mm/y]" << std::setw(10)
        << "DVH[mm/y]";
    }
  }
  if (vel) h << std::setw(15) << "EPOCH [y]";
  return h.str();
}

}  // namespace

void WriteTransPosFile(VelmorPP& spp, CoordDiffResults& r)
{
  // A large buffer: the file of a big network goes out in few writes.
  const std::size_t size = WriteBufferSize(static_cast<std::size_t>(spp.nA));
  const auto buffer = NewBuffer(size);
  // Written beside its name: an earlier file of the name stays as it was until
  // this one is complete.
  ResultFile file;
  if (!file.Open(spp.TransPosFile, buffer.get(), size))
    TransPosFileFault(spp, "CAN NOT BE CREATED");
  std::fstream& out = file.Stream();

  const std::string header = ColumnHeader(spp.isVel, spp.isELL);
  const int ruleLength = static_cast<int>(header.size()) - 1;
  out << "#" << '\n';
  out << "# TRANSFORMED COORDINATES [AND VELOCITIES] WITH THEIR DIFFERENCES TO ORIGINAL POSITION "
         "AS  dX = TR[X(A)] - X(B)"
      << '\n';
  out << "#" << '\n';
  out << header << '\n';
  out << "#";
  PrintChar('-', ruleLength, out);

  if (spp.isELL) {
    flhns::NDecFL = 11;
    flhns::NDecH = 5;
    flhns::WidthFL = 17;
    flhns::WidthH = 12;
    flhns::Unit = flhns::DEG;
  }
  // The records composed in memory; the first value sets the fixed notation. The positions
  // on the ellipsoid go through the stream's own inserter.
  if (spp.nA > 0) out << std::fixed;
  FieldLine line(out);
  for (long i = 0; i < spp.nA; ++i) {
    const bool partner = spp.ixABp(i) != -1;
    line.Int(i + 1, 6);
    line.Char(' ');
    PutLeft(line, spp.PTA(i), 13);
    SetXyzPrint(18, 5, xyzns::M);
    PutXyz(line, out, r.PA2BT(i));
    SetXyzPrint(10, 2, xyzns::MM);
    if (partner)
      PutXyz(line, out, r.dPxyzTr(i));
    else
      PutMissing(line);
    if (spp.isVel) {
      SetXyzPrint(14, 5, xyzns::M);
      PutXyz(line, out, r.VA2BT(i));
      SetXyzPrint(10, 2, xyzns::MM);
      if (partner)
        PutXyz(line, out, r.dVxyzTr(i));
      else
        PutMissing(line);
    }
    if (spp.isELL) {
      line.Flush();
      out << r.PA2BTflh(i);
      SetNeuPrint(10, 2, neuns::MM);
      if (partner)
        PutNeu(line, out, r.dPneuTr(i));
      else
        PutMissing(line);
      if (spp.isVel) {
        SetNeuPrint(14, 5, neuns::M);
        PutNeu(line, out, r.VA2BTneu(i));
        SetNeuPrint(10, 2, neuns::MM);
        if (partner)
          PutNeu(line, out, r.dVneuTr(i));
        else
          PutMissing(line);
      }
    }
    if (spp.isVel) line.Fixed(spp.TRef, 15, 4);
    line.End();
    line.Flush(kTablePiece);
  }
  line.Flush();
  out << "#";
  PrintChar('-', ruleLength, out);
  // The report so far first: a run whose report is lost leaves the earlier file.
  EndIfReportNotWritten("Velmor++");
  if (!file.Commit()) TransPosFileFault(spp, "COULD NOT BE WRITTEN COMPLETELY");
}

void VelmorPP::CheckTransPosFile() const
{
  if (!isTransPosFile) return;
  if (SameFile(TransPosFile, InputFile)) TransPosFileFault(*this, "IS THE INPUT DATA FILE");
  if (IsFileOfDescriptor(TransPosFile, STDOUT_FILENO))
    TransPosFileFault(*this, "IS THE FILE OF STANDARD OUTPUT");
  if (IsFileOfDescriptor(TransPosFile, STDERR_FILENO))
    TransPosFileFault(*this, "IS THE FILE OF STANDARD ERROR");
}

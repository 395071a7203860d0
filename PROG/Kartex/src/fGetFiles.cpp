// Command line of Kartex: the two passes over the arguments, the checks of the
// settings and the settings echo.
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "Kartex.h"
#include "functions/OutputFile.h"
#include "functions/cfilef.h"
#include "pHelp.h"
#include "pgminc/ProgramError.h"
#include "pgminc/ProgramOutput.h"
#include "pgminc/ProgramUtil.h"

namespace {

const char* const Pgm = prgutil::ProgName;

// Files that receive standard output and standard error when -wo / -we ask for
// it, opened by the first pass over the arguments.  Objects of process
// lifetime: the restorer is built after the two files and is therefore
// destroyed before them, on return from main and on exit() after a fatal error
// alike: both streams get their own buffers back, and the files receive
// everything up to the end before they are flushed and closed.
std::ofstream coutRedirect;
std::ofstream cerrRedirect;

class StreamRestorer {
 public:
  // Lets `stream` write into the open `file`.
  void Redirect(std::ostream& stream, std::ofstream& file) {
    stream.flush();
    std::streambuf* own = stream.rdbuf(file.rdbuf());
    if (&stream == &std::cout && coutOwn == nullptr) coutOwn = own;
    if (&stream == &std::cerr && cerrOwn == nullptr) cerrOwn = own;
  }
  bool CoutRedirected() const { return coutOwn != nullptr; }
  bool CerrRedirected() const { return cerrOwn != nullptr; }
  // Standard error back on its own buffer (the terminal).
  void RestoreCerr() {
    std::cerr.flush();
    std::cerr.rdbuf(cerrOwn);
    cerrOwn = nullptr;
  }
  ~StreamRestorer() {
    if (coutOwn != nullptr) {
      std::cout.flush();
      std::cout.rdbuf(coutOwn);
    }
    if (cerrOwn != nullptr) RestoreCerr();
  }

 private:
  std::streambuf* coutOwn = nullptr;
  std::streambuf* cerrOwn = nullptr;
};

StreamRestorer restorer;

bool Key(const char* arg, char key) {
  return arg[1] == key || arg[1] == static_cast<char>(key - 'a' + 'A');
}

// A two-letter key with each letter in either case (-df, -dt).
bool KeyAnyCase(const char* arg, char k1, char k2) {
  return Key(arg, k1) && (arg[2] == k2 || arg[2] == static_cast<char>(k2 - 'a' + 'A'));
}

// A two-letter key in lower case or in upper case only (-wo, -we).
bool KeyOneCase(const char* arg, const char* key) {
  return (arg[1] == key[0] && arg[2] == key[1]) ||
         (arg[1] == key[0] - 'a' + 'A' && arg[2] == key[1] - 'a' + 'A');
}

void Trace(const char* fun, const char* text, const Kartex& mcs) {
  if (mcs.Verbose.IsSet()) ProgramCerrPrint(Pgm, fun, text, '-');
}

// The files the second pass will read, and the result file it will name: of
// each option the last value given.
struct FileNames {
  std::vector<std::string> inputs;
  std::string result;  // empty without -r
};

FileNames FirstPassNames(int argc, char* argv[]) {
  const char keys[] = {'p', 'b', 'n', 'g', 't', 'r'};
  std::vector<std::string> names(sizeof keys);
  for (int i = 1; i < argc; ++i) {
    if (argv[i][0] != '-') continue;
    for (std::size_t k = 0; k < sizeof keys; ++k) {
      if (!Key(argv[i], keys[k])) continue;
      pChars value;
      value.Parse(argv[i], 2, false, "", "");
      names[k] = value.Rec;
      break;
    }
  }
  FileNames files;
  files.result = names.back();
  names.pop_back();
  files.inputs = names;
  return files;
}

bool IsInput(const std::string& name, const std::vector<std::string>& inputs) {
  for (const std::string& input : inputs)
    if (!input.empty() && SameFile(name, input)) return true;
  return false;
}

struct RedirectTexts {
  const char* notCreated;
  const char* isInput;
};

// Opens a redirection file; a file that cannot be created leaves the stream on
// the terminal.  So does a file that the run reads, by any name (also one that
// is not there yet): opening it would empty the input, and what the stream
// writes into it would be read back as data, each bad line adding another
// warning without end.
bool OpenRedirect(std::ofstream& file, const pChars& name, const RedirectTexts& texts,
                  const std::vector<std::string>& inputs) {
  if (!name.IsSet()) return false;
  if (IsInput(name.Rec, inputs)) {
    ProgramWarning(Pgm, texts.isInput);
    return false;
  }
  file.open(name.Rec, std::ios::out | std::ios::trunc);
  if (!file.is_open()) {
    ProgramWarning(Pgm, texts.notCreated);
    return false;
  }
  return true;
}

// The result file may be none of the files the run reads or writes otherwise:
// writing it would destroy an input, or mix the result with the report or the
// messages.  Checked before any file is opened for writing.
void CheckResultName(const Kartex& mcs, const FileNames& files) {
  const std::string& result = files.result;
  if (result.empty()) return;
  if (IsInput(result, files.inputs)) ResultFault(result, "IS AN INPUT FILE!");
  // A device or a FIFO takes what each stream writes as it comes: the result
  // and a redirected stream may share /dev/null.
  const bool shared = IsStreamFile(result);
  if (!shared && mcs.CoutFile.IsSet() && SameFile(result, mcs.CoutFile.Rec))
    ResultFault(result, "IS THE COUT REDIRECTION FILE!");
  if (!shared && mcs.CerrFile.IsSet() && SameFile(result, mcs.CerrFile.Rec))
    ResultFault(result, "IS THE CERR REDIRECTION FILE!");
  if (IsFileOfDescriptor(result, STDOUT_FILENO))
    ResultFault(result, "IS THE FILE OF STANDARD OUTPUT!");
  if (IsFileOfDescriptor(result, STDERR_FILENO))
    ResultFault(result, "IS THE FILE OF STANDARD ERROR!");
}

// Neither standard stream may go into a file the run reads: appended, the
// report changes the input, and the input the shell emptied for it would be
// read back as the report's own lines; the messages would be read back as data,
// each bad line adding another warning without end.  Checked before anything
// is written; the error about standard error goes to standard output.
void CheckInputsNotStandardStreams(const FileNames& files) {
  for (const std::string& input : files.inputs) {
    if (input.empty()) continue;
    if (IsFileOfDescriptor(input, STDOUT_FILENO)) {
      const std::string text = "INPUT FILE: >" + input + "< IS THE FILE OF STANDARD OUTPUT!";
      ProgramError(Pgm, text.c_str(), false);
    }
    if (IsFileOfDescriptor(input, STDERR_FILENO)) {
      const std::string text = "INPUT FILE: >" + input + "< IS THE FILE OF STANDARD ERROR!";
      ProgramErrorCout(Pgm, text.c_str(), false);
    }
  }
}

}  // namespace

void ValidateArgs(int argc) {
  if (argc != 1) return;
  pHelp();
  std::cout.flush();
  // Wait for one key press; pending input is thrown away only on a terminal.
  if (isatty(STDIN_FILENO)) tcflush(STDIN_FILENO, TCIFLUSH);
  std::cin.get();
  std::exit(1);
}

void ParseArgumentsFirst(Kartex& mcs, int argc, char* argv[]) {
  const FileNames files = FirstPassNames(argc, argv);
  CheckInputsNotStandardStreams(files);

  // The first character of an argument is not examined here: any argument with
  // v or V in second place switches verbose mode on, and any with wo/WO or
  // we/WE in second and third place names a redirection file.
  for (int i = 1; i < argc; ++i) {
    const char* arg = argv[i];
    if (std::strlen(arg) < 2) continue;
    if (arg[1] == 'v' || arg[1] == 'V')
      mcs.Verbose.Parse(arg, 2, false, "ParseArgumentsFirst", "VERBOSE mode: ");
    else if (KeyOneCase(arg, "wo"))
      mcs.CoutFile.Parse(arg, 3, false, "ParseArgumentsFirst", "COUT redirection file: ");
    else if (KeyOneCase(arg, "we"))
      mcs.CerrFile.Parse(arg, 3, false, "ParseArgumentsFirst", "CERR redirection file: ");
  }

  if (mcs.CerrFile.IsSet() && mcs.CerrFile.CheckEmpty()) {
    ProgramWarning(Pgm, "CERR REDIRECTION FILE SET WITHOUT FILENAME: CERR GOES TO TERMINAL!");
    mcs.CerrFile.Reset();
  }
  if (mcs.CoutFile.IsSet() && mcs.CoutFile.CheckEmpty()) {
    ProgramWarning(Pgm, "COUT REDIRECTION FILE SET WITHOUT FILENAME: COUT GOES TO TERMINAL!");
    mcs.CoutFile.Reset();
  }
  // One file by two spellings is one name.
  if (mcs.CoutFile.IsSet() && mcs.CerrFile.IsSet() &&
      (mcs.CoutFile.Rec == mcs.CerrFile.Rec || SameFile(mcs.CoutFile.Rec, mcs.CerrFile.Rec))) {
    ProgramWarning(Pgm,
                   "COUT AND CERR REDIRECTION FILE SET EQUALLY: APPENDING .CERR TO CERR FILENAME!");
    mcs.CerrFile.Rec += ".CERR";
  }

  // Both files are opened before either stream is redirected, so that a
  // warning about a file that cannot be created reaches the terminal.
  CheckResultName(mcs, files);
  const std::vector<std::string>& inputs = files.inputs;
  const bool toCerr =
      OpenRedirect(cerrRedirect, mcs.CerrFile,
                   {"CERR REDIRECTION FILE CAN NOT BE CREATED: CERR GOES TO TERMINAL!",
                    "CERR REDIRECTION FILE IS AN INPUT FILE: CERR GOES TO TERMINAL!"},
                   inputs);
  const bool toCout =
      OpenRedirect(coutRedirect, mcs.CoutFile,
                   {"COUT REDIRECTION FILE CAN NOT BE CREATED: COUT GOES TO TERMINAL!",
                    "COUT REDIRECTION FILE IS AN INPUT FILE: COUT GOES TO TERMINAL!"},
                   inputs);
  if (toCerr) restorer.Redirect(std::cerr, cerrRedirect);
  if (toCout) restorer.Redirect(std::cout, coutRedirect);
}

void CheckOutputWritten(const Kartex& mcs) {
  if (restorer.CerrRedirected() && !StreamWritten(std::cerr)) {
    restorer.RestoreCerr();
    const std::string text =
        "CERR REDIRECTION FILE: >" + mcs.CerrFile.Rec + "< COULD NOT BE WRITTEN COMPLETELY!";
    ProgramError(Pgm, text.c_str(), false);
  }
  if (restorer.CoutRedirected()) {
    if (StreamWritten(std::cout)) return;
    const std::string text =
        "COUT REDIRECTION FILE: >" + mcs.CoutFile.Rec + "< COULD NOT BE WRITTEN COMPLETELY!";
    ProgramError(Pgm, text.c_str(), false);
  }
  if (!ReportWritten())
    ProgramError(Pgm, "REPORT ON STANDARD OUTPUT COULD NOT BE WRITTEN COMPLETELY!", false);
}

void ParseArguments(Kartex& mcs, int argc, char* argv[]) {
  StartProg(mcs.Verbose.IsSet(),
            " ***** 14 PARS. TRASFORMATION (Kartex) - STARTING APPLICATION *****");
  Trace("ParseArguments", "PARSING INPUT PARAMETERS", mcs);

  const bool V = mcs.Verbose.IsSet();
  const char* fun = "ParseArguments";
  for (int i = 1; i < argc; ++i) {
    const char* arg = argv[i];
    if (arg[0] != '-') {
      const std::string text = std::string("Input command line parameter unknown: >") + arg + "<!";
      ProgramWarning(Pgm, text.c_str());
      continue;
    }
    if (Key(arg, 'p'))
      mcs.cPPPi.Parse(arg, 2, V, fun, "Input COORDINATE filename (PPP,KV[?] format): ");
    else if (Key(arg, 'b'))
      mcs.cBSWi.Parse(arg, 2, V, fun, "Input COORDINATE filename (BSW SNX>CRD format): ");
    else if (Key(arg, 'n'))
      mcs.cNEQi.Parse(arg, 2, V, fun, "Input COORDINATE filename (NEQ format): ");
    else if (Key(arg, 'g'))
      mcs.cGCVi.Parse(arg, 2, V, fun, "Input COORDINATE+VELOCITY filename (Zolva CV format): ");
    else if (Key(arg, 't'))
      mcs.TPs14f.Parse(arg, 2, V, fun, "Input 14 TRANSFORMATION PARAMETERS filename: ");
    else if (KeyAnyCase(arg, 'd', 'f'))
      mcs.dFrom.Parse(arg, 3, V, fun, "Coordinate datum - from: ");
    else if (KeyAnyCase(arg, 'd', 't'))
      mcs.dTo.Parse(arg, 3, V, fun, "Coordinate datum - to  : ");
    else if (Key(arg, 'r'))
      mcs.cCRDr.Parse(arg, 2, V, fun, "Output COORDINATE filename: ");
    else if (Key(arg, 'e'))
      mcs.eRefE.Parse(arg, 2, V, fun, "Reference ellipsoid: ");
    else if (KeyOneCase(arg, "wo"))
      mcs.CoutFile.Parse(arg, 3, V, fun, "COUT redirection file: ");
    else if (KeyOneCase(arg, "we"))
      mcs.CerrFile.Parse(arg, 3, V, fun, "CERR redirection file: ");
    else if (Key(arg, 'v'))
      mcs.Verbose.Parse(arg, 2, V, fun, "VERBOSE mode: ");
    else if (Key(arg, 'h'))
      mcs.Help.Parse(arg, 2, V, fun, "Print HELP to stdout: ");
  }

  if (mcs.eRefE.IsSet()) mcs.eRef.Set(mcs.eRefE.Rec);
  Trace("ParseArguments", "++ -", mcs);
}

namespace {

struct InputKind {
  pChars Kartex::*option;
  const char* label;
  const char* noName;
  const char* noFile;
};

const InputKind InputKinds[] = {
    {&Kartex::cPPPi, "Input PPP/KVB data file", "Input PPP/KVB data file SET WITHOUT FILE NAME!",
     "Input PPP/KVB data file CAN NOT BE OPENED!"},
    {&Kartex::cBSWi, "Input BSW SNX>CRD data file",
     "Input BSW SNX>CRD data file SET WITHOUT FILE NAME!",
     "Input BSW SNX>CRD data file CAN NOT BE OPENED!"},
    {&Kartex::cNEQi, "Input NEQ data file", "Input NEQ data file SET WITHOUT FILE NAME!",
     "Input NEQ data file CAN NOT BE OPENED!"},
    {&Kartex::cGCVi, "Input Zolva-CV data file", "Input Zolva-CV data file SET WITHOUT FILE NAME!",
     "Input Zolva-CV data file CAN NOT BE OPENED!"},
};

}  // namespace

void CheckArguments(Kartex& mcs) {
  const char* fun = "CheckArguments";
  Trace(fun, "CHECKING INPUT PARAMETERS", mcs);

  int nInputs = 0;
  for (const InputKind& kind : InputKinds) {
    pChars& option = mcs.*kind.option;
    if (!option.IsSet()) continue;
    if (mcs.Verbose.IsSet()) ProgramCerrPrintItem(Pgm, fun, kind.label, "", 0, 0);
    if (option.CheckEmpty()) {
      ProgramWarning(Pgm, kind.noName);
      option.Reset();
    }
    if (!option.IfExistF()) {
      ProgramWarning(Pgm, kind.noFile);
      option.Reset();
    }
    if (option.IsSet()) ++nInputs;
  }

  if (nInputs == 0) ProgramError(Pgm, "None of the input files (PPP/KVB, BSW, NEQ, Zolva-CV) SET!", false);
  if (nInputs > 1) ProgramError(Pgm, "More than one input files (PPP/KVB, BSW, NEQ) SET!", false);
  if (!mcs.TPs14f.IsSet()) ProgramError(Pgm, "Input 14 TRANSFORMATION PARAMETERS file NOT SET!", false);
  if (mcs.TPs14f.CheckEmpty())
    ProgramError(Pgm, "Input 14 TRANSFORMATION PARAMETERS file SET WITHOUT FILE NAME!", false);
  if (!mcs.TPs14f.IfExistF())
    ProgramWarning(Pgm, "Input 14 TRANSFORMATION PARAMETERS file CAN NOT BE OPENED!");

  Trace(fun, "++ -", mcs);
}

void PrintArguments(Kartex& mcs) {
  const char* fun = "PrintArguments";
  Trace(fun, "PRINTING INPUT PARAMETERS TO STDOUT", mcs);

  std::strcpy(POut::ProgramName, "Kartex");
  std::strcpy(POut::ProgramDescription, "14 PARS TRANSFORMATION");
  std::strcpy(POut::Author, "GEOSUITE DEVELOPERS");
  std::strcpy(POut::ValidationDate, "2018 - 20XX");
  std::strcpy(POut::Release, "12 DEC 2024");
  ProgramTitle();

  ProgramSubTitle("PROGRAM SETTINGS AND INPUT PARAMETERS:", 0);

  ProgramSubSubTitle("INPUT FILES:", 0);
  mcs.cPPPi.Print("  Input coordinate file (PPP,KVB)             : ", std::cout);
  mcs.cBSWi.Print("  Input coordinate file (BSW SNX>CRD)         : ", std::cout);
  mcs.cNEQi.Print("  Input coordinate file (NEQ)                 : ", std::cout);
  mcs.cGCVi.Print("  Input coordinate+velocity file (Zolva-CV)    : ", std::cout);
  mcs.TPs14f.Print("  14 transformation parameters file           : ", std::cout);
  std::cout << std::endl;

  ProgramSubSubTitle("PROCESSING SETTINGS:", 0);
  mcs.dFrom.Print("  Starting coordinate frame [from]            : ", std::cout);
  mcs.dTo.Print("  Final coordinate frame [to]                 : ", std::cout);
  std::cout << std::endl;

  ProgramSubSubTitle("RESULT FILES:", 0);
  mcs.cCRDr.Print("  Output coordinate file (format of in-file)  : ", std::cout);
  std::cout << std::endl << std::endl;

  Trace(fun, "++ -", mcs);
}

#include "pgminc/ProgramError.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <limits>
#include <new>

#include "functions/FixedText.h"
#include "functions/cfilef.h"

namespace {

void WriteFrame(std::ostream& out, const char* mark, const char* prog, const char* kind,
                const char* text, const char* goOn) {
  // Lines composed for a report go out before the frame that interrupts them.
  FlushPendingLines();
  out << "\n" << mark << " " << prog << ": " << kind << " -> " << text << " " << mark << "\n"
      << "     " << goOn << " " << prog << " ... \n\n";
  out.flush();
}

// Waits for one key press.  Pending input is thrown away only on a terminal: from a file or a
// pipe the next character is the answer, and at end of input there is nothing to wait for.
void WaitForKey() {
  if (isatty(STDIN_FILENO)) {
    std::cin.clear();
    std::cin.ignore(std::cin.rdbuf()->in_avail());
  }
  std::cin.get();
}

[[noreturn]] void Fatal(std::ostream& out, const char* prog, const char* error, bool wait) {
  WriteFrame(out, "****", prog, "Error", error, "Exiting");
  if (wait) WaitForKey();
  std::exit(1);
}

}  // namespace

void ProgramError(const char* prog, const char* error, bool wait) {
  Fatal(std::cerr, prog, error, wait);
}

void ProgramErrorCout(const char* prog, const char* error, bool wait) {
  Fatal(std::cout, prog, error, wait);
}

void ProgramWarning(const char* prog, const char* warn) {
  WriteFrame(std::cerr, "####", prog, "Warning", warn, "Continuing");
}

void ProgramWarningCout(const char* prog, const char* warn) {
  WriteFrame(std::cout, "####", prog, "Warning", warn, "Continuing");
}

namespace {
const char* memoryProg = "";
void OutOfMemory() { ProgramError(memoryProg, "NOT ENOUGH MEMORY TO CONTINUE!", false); }
}  // namespace

void ProgramErrorOnMemoryExhaustion(const char* prog) {
  memoryProg = prog;
  std::set_new_handler(OutOfMemory);
}

void RequireReadableFile(const char* prog, const char* what, const std::string& file) {
  if (!FileExists(file)) {
    std::string msg = std::string(what) + ": " + file + " CAN NOT BE OPENED!";
    ProgramError(prog, msg.c_str(), false);
  }
}

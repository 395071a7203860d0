#include "matrix/MError.h"

#include <cstdlib>
#include <iomanip>
#include <iostream>
#include <string>

#include "functions/FixedText.h"

namespace {

const std::string kStars(60, '*');

// The header and the message: a line end, the asterisk row, the kind, then
// an empty line and the message after a tab.
void Open(const char* kind, const char* err)
{
  FlushPendingLines();  // the lines composed before the fault first
  std::cout << "\n" << kStars << "\n" << kind << "\n\n\t" << err;
}

// An empty line and the asterisk row.
void Close() { std::cout << "\n\n" << kStars << "\n"; }

[[noreturn]] void Exit()
{
  Close();
  std::cout << "Exiting program..." << std::endl << std::endl;
  std::exit(1);
}

std::ostream& W5(long n) { return std::cout << std::setw(5) << n; }

// "[a,b]" with both numbers in fields of width 5.
void Pair(long a, long b)
{
  std::cout << "[";
  W5(a) << ",";
  W5(b) << "]";
}

void Pivot(long double ods, long j)
{
  std::cout << std::setw(10) << ods << " 10**-15 " << std::setw(5) << j;
}

const char kError[] = "MATRIX::ERROR:";
const char kWarning[] = "MATRIX::WARNING:";

}  // namespace

void Error(const char* err, long i, long r)
{
  Open(kError, err);
  W5(i) << " -> ";
  Pair(0, r);
  Exit();
}

void Error(const char* err, long r1, long c1, long r2, long c2)
{
  Open(kError, err);
  std::cout << "  ";
  Pair(r1, c1);
  std::cout << " -> ";
  Pair(r2, c2);
  Exit();
}

void invError(const char* err, long r, long c)
{
  Open(kError, err);
  std::cout << " ";
  Pair(r, c);
  Exit();
}

void UError(const char* err, long n)
{
  Open(kError, err);
  std::cout << " [";
  W5(n) << "]";
  Exit();
}

void invError(const char* err, long double ods, long j)
{
  Open(kError, err);
  Pivot(ods, j);
  Exit();
}

void invWarning(const char* err, long double ods, long j)
{
  Open(kWarning, err);
  Pivot(ods, j);
  Close();
}

void normWarning(const char* err)
{
  Open(kWarning, err);
  Close();
  std::cout << "Continuing program..." << "\n\n";
}

void qrgivError(const char* err)
{
  Open(kError, err);
  Exit();
}

void subnormError(const char* err, long n, long r, long c)
{
  Open(kError, err);
  std::cout << " ";
  Pair(r, c);
  std::cout << " -> n = " << n;
  Exit();
}

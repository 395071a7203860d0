#include "matrix/MError.h"

#include <cstdlib>
#include <iomanip>
#include <iostream>
#include <string>

namespace {

const std::string kStars(60, '*');

// The header and the message: a line end, the asterisk row, the kind, then
// an empty line and the message after a tab.
void Open(const char* kind, const char* err)
{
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

void W5(long n) { std::cout << std::setw(5) << n; }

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
  W5(i);
  std::cout << " -> [";
  W5(0);
  std::cout << ",";
  W5(r);
  std::cout << "]";
  Exit();
}

void Error(const char* err, long r1, long c1, long r2, long c2)
{
  Open(kError, err);
  std::cout << "  [";
  W5(r1);
  std::cout << ",";
  W5(c1);
  std::cout << "] -> [";
  W5(r2);
  std::cout << ",";
  W5(c2);
  std::cout << "]";
  Exit();
}

void invError(const char* err, long r, long c)
{
  Open(kError, err);
  std::cout << " [";
  W5(r);
  std::cout << ",";
  W5(c);
  std::cout << "]";
  Exit();
}

void UError(const char* err, long n)
{
  Open(kError, err);
  std::cout << " [";
  W5(n);
  std::cout << "]";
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
  std::cout << " [";
  W5(r);
  std::cout << ",";
  W5(c);
  std::cout << "] -> n = " << n;
  Exit();
}

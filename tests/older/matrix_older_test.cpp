// The estimation programs' matrix fault reports: the MATRIX frame on
// standard output, exit code 1 for the faults, and the warnings that return.
#include <functional>
#include <iostream>
#include <string>

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "matrix/MError.h"
#include "matrix/inv.h"
#include "matrix/matrix.h"

namespace {

using M = matrix<long double>;

// Both frames use this rule of 60 stars, above and below the message, so a change of its length
// alters every expected text here.
const std::string kStars(60, '*');

// The frame of a fault that ends the run: `text` is the message with the
// numbers that follow it.
std::string ErrorFrame(const std::string& text)
{
  // The message starts after one tab, and line breaks inside it are kept as they stand, so its
  // later lines begin at the left margin.
  return "\n" + kStars + "\nMATRIX::ERROR:\n\n\t" + text + "\n\n" + kStars +
         "\nExiting program...\n\n";
}

// Unlike the fault frame, this one ends with the lower rule and has no closing sentence. A report
// that adds one, as normWarning does, has to be spelled out in its test.
std::string WarningFrame(const std::string& text)
{
  return "\n" + kStars + "\nMATRIX::WARNING:\n\n\t" + text + "\n\n" + kStars + "\n";
}

// One call that must end the run. `text` is the bare message that ErrorFrame wraps, and `name` is
// seen only when the case fails.
struct FaultCase {
  const char* name;
  std::function<void()> body;
  std::string text;
};

// Takes a pointer pair so that tables of different lengths can share it. EXPECT_TRUE does not stop
// the loop, so one failing case still lets the rest run. The empty last argument demands that
// nothing is written to standard error.
void ExpectFaults(const FaultCase* begin, const FaultCase* end)
{
  for (const FaultCase* c = begin; c != end; ++c) {
    EXPECT_TRUE(testsupport::EndsFatally(c->body, ErrorFrame(c->text), "")) << c->name;
  }
}

TEST(OlderMatrixFaults, AccessSumsAndProducts)
{
  // Numbers are padded to five places and longer ones are printed in full, as with 1048576. A
  // single index runs over all elements, so a 2 x 3 matrix allows 0 to 5. Where two things are
  // wrong, the case fixes which is reported: m(1, 7) on a 1 x 3 matrix names the row. The last two
  // cases fail on size: 2^20 x 2^12 is 2^32 elements, and 0 x 5000000000 is refused although it
  // holds none.
  const FaultCase cases[] = {
      {"index on an empty matrix: not set, not the index", [] { M m; m(5) = 1; },
       "Operator:   ()\nMatrix is not set:  [    0,    0]"},
      {"two indices, one dimension 0", [] { M m(2, 0); m(0, 0) = 1; },
       "Operator:   ()\nMatrix is not set:  [    2,    0]"},
      {"single index", [] { M m(2, 3); m(7) = 1; },
       "Operator:   ()\nMatrix index not in range:     7 -> [    0,    5]"},
      {"negative single index", [] { matrix<long> m(4); m(-1) = 1; },
       "Operator:   ()\nMatrix index not in range:    -1 -> [    0,    3]"},
      {"row before column", [] { M m(1, 3); m(1, 7) = 1; },
       "Operator:   ()\nRow index not in range:     1 -> [    0,    0]"},
      {"column", [] { M m(1, 3); m(0, 3) = 1; },
       "Operator:   ()\nColumn index not in range:     3 -> [    0,    2]"},
      {"+=", [] { M a(3, 1, 1.0L), b(1, 3, 1.0L); a += b; },
       "Operator:   +=\nMatrix dims do not agree:   [    3,    1] -> [    1,    3]"},
      {"-=", [] { M a(2, 2, 1.0L), b(2, 1, 1.0L); a -= b; },
       "Operator:   -=\nMatrix dims do not agree:   [    2,    2] -> [    2,    1]"},
      {"product", [] { M a(2, 3), b(2, 3); a * b; },
       "Function:   matrix operator *\nMatrix dimensions do not fit!  [    2,    3] -> [    2,    3]"},
      {"scalar times empty", [] { M e; 2.0L * e; },
       "Operator:   * (value)\nMatrix is not declared:     0 -> [    0,    0]"},
      {"sum", [] { M a(3, 1), b(1, 3); a + b; },
       "Operator:   +\nMatrix dims do not agree:   [    3,    1] -> [    1,    3]"},
      {"too many elements", [] { M m(1L << 20, 1L << 12); },
       "Function:   matrix::Resize()\nMatrix dimensions not valid:  [1048576, 4096]"},
      {"no rows, too many columns for the index", [] { M m(0, 5000000000L); },
       "Function:   matrix::Resize()\nMatrix dimensions not valid:  [    0,5000000000]"},
  };
  ExpectFaults(std::begin(cases), std::end(cases));
}

// The older order: the block, then the square test, then the empty one.
TEST(OlderMatrixFaults, InversionChecks)
{
  // Each case with two faults pins the order of the tests. For block order 3 on a 2 x 3 matrix the
  // numbers shown are the dimensions less the block: 2 - 3 = -1 and 3 - 3 = 0. A block of order 0
  // shares its message with the empty matrix, and only the dimensions [2, 2] tell them apart.
  const FaultCase cases[] = {
      {"not square", [] { inv(M(2, 3, 1.0L), -1); },
       "Function:   inv\nMatrix is not square:  [    2,    3]"},
      {"empty", [] { inv(M(), -1); }, "Function:   inv\nMatrix is not defined:  [    0,    0]"},
      {"no rows: the square test comes first", [] { inv(M(0, 3), -1); },
       "Function:   inv\nMatrix is not square:  [    0,    3]"},
      {"block of order 0", [] { inv(M(2, 2, 1.0L), 0); },
       "Function:   inv\nMatrix is not defined:  [    2,    2]"},
      {"block too large, before the square test", [] { inv(M(2, 3, 1.0L), 3); },
       "Function:   inv\nDimension of submatrix inproper:  [   -1,    0]"},
  };
  ExpectFaults(std::begin(cases), std::end(cases));
}

TEST(OlderMatrixFaults, ReportsOfTheLuAndNormRoutines)
{
  // The report functions are called directly, one for each layout of the numbers behind the
  // message: one number, none, a pivot with its index, and two dimensions with n. The pivot value
  // is printed as passed, ten places wide, and 10**-15 is fixed text behind it.
  const FaultCase cases[] = {
      {"UError", [] { UError("Operator:   ()\nUMatrix is not set: ", 0); },
       "Operator:   ()\nUMatrix is not set:  [    0]"},
      {"qrgivError", [] { qrgivError("Function:   lur::dcmp(A)\n\t\tMatrix is SINGULAR!"); },
       "Function:   lur::dcmp(A)\n\t\tMatrix is SINGULAR!"},
      {"invError with a pivot", [] { invError("Function:   inv\nMatrix is SINGULAR: ", 0.5L, 3); },
       "Function:   inv\nMatrix is SINGULAR:        0.5 10**-15     3"},
      {"subnormError", [] { subnormError("Function:   norm\nBad order: ", 123456, 2, 3); },
       "Function:   norm\nBad order:  [    2,    3] -> n = 123456"},
  };
  ExpectFaults(std::begin(cases), std::end(cases));
}

TEST(OlderMatrixWarnings, ReturnAndTheRunGoesOn)
{
  // The word "after" can reach the output only if both warnings return. It comes last in the
  // expected text, which also fixes the order of the two frames.
  auto res = testsupport::RunInChild([] {
    invWarning("Function:   inv\nMatrix is SINGULAR: ", -2.5L, 1);
    normWarning("Function:   norm\nNorm not defined!");
    std::cout << "after";
  });
  EXPECT_EQ(res.code, 0);
  EXPECT_EQ(res.out, WarningFrame("Function:   inv\nMatrix is SINGULAR:       -2.5 10**-15     1") +
                         "\n" + kStars + "\nMATRIX::WARNING:\n\n\tFunction:   norm\nNorm not defined!" +
                         "\n\n" + kStars + "\nContinuing program...\n\n" + "after");
  EXPECT_EQ(res.err, "");
}

// Only a too small last pivot is reported; the flag is set and the run goes
// on.  The last pivot here is -2^-50 exactly: 2 - 0.5 * (4 + 2^-49), and
// over the threshold (the double 1e-14) it is -0.0888178 to six digits.
TEST(OlderMatrixWarnings, InversionSingularAtTheLastPivot)
{
  auto res = testsupport::RunInChild([] {
    M a(2, 2);
    a(0, 0) = 1;
    a(0, 1) = 2;
    a(1, 0) = 2;
    a(1, 1) = 4 + 0x1p-49L;  // rows exchanged: the pivot row is [2, 4 + 2^-49]
    // Cleared first, so that the 1 printed below must have been set by this inversion.
    invns::IsSingular = false;
    M r = inv(a, -1);
    // A singular last pivot still gives a result of full order. Only its dimensions are checked,
    // not its elements, so callers have to look at the flag.
    std::cout << "flag " << invns::IsSingular << " order " << r.NRow() << "x" << r.NCol();
  });
  EXPECT_EQ(res.code, 0);
  EXPECT_EQ(res.err, "");
  // The number behind the pivot is its index counted from 0, so 1 is the last one of a 2 x 2
  // matrix.
  EXPECT_EQ(res.out, WarningFrame("Function:   inv\nMatrix is SINGULAR: -0.0888178 10**-15     1") +
                         "flag 1 order 2x2");

  // A too small first pivot sets the flag without a message, and a regular
  // matrix prints nothing.
  res = testsupport::RunInChild([] {
    // The first column stays all zero, so exchanging rows cannot supply a first pivot either.
    M z(2, 2, 0.0L);
    z(0, 1) = 1;
    invns::IsSingular = false;
    inv(z, -1);
    std::cout << "flag " << invns::IsSingular;
    // The flag is not cleared by hand between the two inversions. That it reads 0 afterwards shows
    // that inv resets it for a regular matrix.
    M a(2, 2);
    a(0, 0) = 4;
    a(0, 1) = 7;
    a(1, 0) = 2;
    a(1, 1) = 6;
    M r = inv(a, -1);
    // The determinant is 4 * 6 - 7 * 2 = 10, so element (0, 1) of the inverse is -7 / 10 = -0.7.
    std::cout << " flag " << invns::IsSingular << " " << r(0, 1);
  });
  EXPECT_EQ(res.code, 0);
  EXPECT_EQ(res.out, "flag 1 flag 0 -0.7");
  EXPECT_EQ(res.err, "");
}

}  // namespace

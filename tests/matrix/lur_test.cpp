/*
 * Tests the pivoted LU decomposition of lur and the shared-slot storage of umatrix. Small systems
 * with known answers pin the row order, factors, determinant, solution and inverse, and lu is
 * filled by dcmp before its results are read. Faults that end the run are provoked in a separate
 * process, with the expected text built by Frame and W5. The last test sends the same systems to
 * numpy and then checks the residuals, which bound the error without relying on numpy's accuracy.
 */
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "matrix/lur.h"
#include "matrix/umatrix.h"

namespace {

using M = matrix<long double>;

// The column count follows from the number of values, so that number must be a multiple of rows,
// and rows must not be 0. Values are listed row by row: Make(2, {1, 2, 3, 4}) has 1, 2 in row 0
// and 3, 4 in row 1.
M Make(long rows, std::initializer_list<long double> vals)
{
  M m(rows, static_cast<long>(vals.size()) / rows);
  long k = 0;
  for (long double x : vals) m(k++) = x;
  return m;
}

// The older matrix fault frame on standard output; `body` is the message
// with the numbers that follow it.
std::string Frame(const std::string& body)
{
  const std::string stars(60, '*');
  return "\n" + stars + "\nMATRIX::ERROR:\n\n\t" + body + "\n\n" + stars +
         "\nExiting program...\n\n";
}

// Indices in the expected messages are right-aligned in five columns: 3 becomes four blanks and
// the digit, -1 three blanks and the number.
std::string W5(long n)
{
  char buf[32];
  std::snprintf(buf, sizeof buf, "%5ld", n);
  return buf;
}

// The bound is inclusive, and a NaN fails because its comparison is false. The values are narrowed
// to double for the message alone, so a tiny failing difference may print as two equal numbers.
void ExpectNear(long double got, long double want, long double tol, const char* what)
{
  EXPECT_LE(std::fabs(got - want), tol)
      << what << ": " << static_cast<double>(got) << " vs " << static_cast<double>(want);
}

// L times U of a decomposition, to compare with the permuted matrix.
M Product(const lur<long double>& lu)
{
  const long n = lu.GetL().Dim();
  M p(n, n);
  for (long i = 0; i < n; ++i)
    for (long j = 0; j < n; ++j) {
      long double s = 0;
      // L has nothing right of its diagonal and U nothing below it, so terms beyond the smaller
      // index do not belong to the sum. For i = 2, j = 1 just k = 0 and 1 count.
      for (long k = 0; k <= std::min(i, j); ++k)
        s += lu.GetL()(i, k) * lu.GetU()(k, j);
      p(i, j) = s;
    }
  return p;
}

TEST(Lur, SmallSystemsPivotAndSolve)
{
  struct Case {
    const char* name;
    M a;
    // Entry i is the row of a that ends up as row i of the factors: {2, 0, 1} puts row 2 of a
    // first.
    std::vector<long> perm;
    // For {1, 2, 3, 4} the pivots are 3 and 2 - 4/3 = 2/3; their product 2 changes sign with the
    // one exchange and gives -2.
    long double det;  // sign of the exchanges times the pivots
    M b, x, ainv;
  };
  // The case with two exchanges, worked through: 4 is the first pivot, leaving (2, 0.5) from row 0
  // with multiplier 0.25 and (-1, 2) from row 1 with multiplier 0.5. Row 0 then supplies the pivot
  // 2, and the last pivot is 2 + 0.5 * 0.5 = 2.25. The determinant is 4 * 2 * 2.25 = 18, positive
  // after two exchanges.
  const Case cases[] = {
      {"rows exchanged once", Make(2, {1, 2, 3, 4}), {1, 0}, -2, Make(2, {5, 6}),
       Make(2, {-4, 4.5L}), Make(2, {-2, 1, 1.5L, -0.5L})},
      {"order kept", Make(2, {2, 1, 1, 3}), {0, 1}, 5, Make(2, {3, 4}), Make(2, {1, 1}),
       Make(2, {0.6L, -0.2L, -0.2L, 0.4L})},
      // Equal magnitudes: the topmost row stays the pivot row.
      {"tie in column 0", Make(2, {3, 1, -3, 2}), {0, 1}, 9, Make(2, {4, -1}), Make(2, {1, 1}),
       Make(2, {2 / 9.0L, -1 / 9.0L, 1 / 3.0L, 1 / 3.0L})},
      {"tie in column 1", Make(3, {4, 0, 0, 0, 2, 1, 0, -2, 3}), {0, 1, 2}, 32,
       Make(3, {4, 3, 1}), Make(3, {1, 1, 1}),
       Make(3, {0.25L, 0, 0, 0, 0.375L, -0.125L, 0, 0.25L, 0.25L})},
      // Exchanges at columns 0 and 1; the multiplier of column 0 moves with
      // its row at the second exchange.
      {"two exchanges", Make(3, {1, 3, 1, 2, 1, 3, 4, 4, 2}), {2, 0, 1}, 18,
       Make(3, {5, 6, 10}), Make(3, {1, 1, 1}),
       Make(3, {-10 / 18.0L, -2 / 18.0L, 8 / 18.0L, 8 / 18.0L, -2 / 18.0L, -1 / 18.0L,
                4 / 18.0L, 8 / 18.0L, -5 / 18.0L})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    lur<long double> lu;
    lu.dcmp(c.a);
    const long n = c.a.NRow();
    // The sizes are asserted before elements are compared, so a result of the wrong order stops
    // the test instead of being indexed out of range.
    ASSERT_EQ(lu.GetP().NRow(), n);
    for (long i = 0; i < n; ++i) EXPECT_EQ(lu.GetP()(i), c.perm[i]) << i;
    ExpectNear(lu.det(), c.det, 1e-17L, "det");
    const M lu_prod = Product(lu);
    for (long i = 0; i < n; ++i)
      for (long j = 0; j < n; ++j) {
        EXPECT_EQ(lu.GetL()(i, i), 1);
        // Row i of L times U must reproduce row perm[i] of the input, not row i.
        ExpectNear(lu_prod(i, j), c.a(c.perm[i], j), 1e-18L, "LU");
      }
    // b is passed in the original row order; applying the permutation is left to solve.
    const M x = lu.solve(c.b);
    ASSERT_EQ(x.NRow(), n);
    ASSERT_EQ(x.NCol(), 1);
    for (long i = 0; i < n; ++i) ExpectNear(x(i), c.x(i), 1e-17L, "x");
    const M ai = lu.inv();
    ASSERT_EQ(ai.NRow(), n);
    ASSERT_EQ(ai.NCol(), n);
    for (long k = 0; k < n * n; ++k)
      ExpectNear(ai(k), c.ainv(k), 1e-17L, "inv");
  }
}

// 3 and -3 tie in magnitude and row 0 stays on top, so the multiplier is -1 and the second pivot
// is 2 + 1 = 3. Had the lower row won, U(0,0) would be -3.
TEST(Lur, TiePivotKeepsUpperRowsFactors)
{
  lur<long double> lu;
  lu.dcmp(Make(2, {3, 1, -3, 2}));
  EXPECT_EQ(lu.GetU()(0, 0), 3);
  EXPECT_EQ(lu.GetU()(0, 1), 1);
  EXPECT_EQ(lu.GetL()(1, 0), -1);
  EXPECT_EQ(lu.GetU()(1, 1), 3);
}

// One object goes through orders 3, 1 and 2, so a size, factor or permutation left from an earlier
// call would show in the later results.
TEST(Lur, NewDecompositionReplacesTheFactors)
{
  lur<long double> lu;
  M a = Make(3, {1, 1, 1, 2, 1, 3, 4, 4, 2});
  // Compared after the call to show that dcmp leaves its argument unchanged, even though this
  // matrix needs row exchanges.
  const M copy = a;
  lu.dcmp(a);
  EXPECT_TRUE(a == copy);
  lu.dcmp(Make(1, {4}));
  EXPECT_EQ(lu.GetL().Dim(), 1);
  EXPECT_EQ(lu.GetL()(0, 0), 1);
  EXPECT_EQ(lu.GetU()(0, 0), 4);
  EXPECT_EQ(lu.inv()(0, 0), 0.25L);
  EXPECT_EQ(lu.solve(Make(1, {2}))(0), 0.5L);
  lu.dcmp(Make(2, {1, 2, 3, 4}));
  ExpectNear(lu.solve(Make(2, {5, 6}))(1), 4.5L, 1e-18L, "x");
}

// The pivot threshold: a magnitude equal to lurns::thres is accepted, one
// below it ends the run.
TEST(Lur, PivotThreshold)
{
  // The threshold is a double value widened to long double, so the cases use the constant itself;
  // a literal 1e-13L can differ from it in the last digits.
  const long double t = lurns::thres;
  EXPECT_EQ(t, static_cast<long double>(1e-13));
  lur<long double> lu;
  // A negative pivot shows that the magnitude is what gets compared.
  lu.dcmp(Make(1, {-t}));
  EXPECT_EQ(lu.GetU()(0, 0), -t);
  // No expectation is needed here: a rejected pivot would end the run.
  lu.dcmp(Make(2, {t, 0, 0, 1}));
  lu.dcmp(Make(2, {1, 0, 0, t}));
  EXPECT_EQ(lu.GetU()(1, 1), t);
}

TEST(LurFaults, EndTheRunWithTheMatrixFrame)
{
  // The nearest long double under the threshold, so that these cases and PivotThreshold enclose
  // the limit from both sides.
  const long double below = std::nextafter(lurns::thres, 0.0L);
  const std::string singular = Frame("Function:   lur::dcmp(A)\n\t\tMatrix is SINGULAR!");
  struct Case {
    const char* name;
    std::function<void()> body;
    std::string out;
  };
  // The zero may appear only during elimination: for {1, 2, 2, 4} the pivot is 2 and the last
  // element becomes 2 - 0.5 * 4 = 0.
  const Case cases[] = {
      {"column 0 zero: first pivot", [] { lur<long double>().dcmp(Make(2, {0, 1, 0, 2})); },
       singular},
      {"last pivot", [] { lur<long double>().dcmp(Make(2, {1, 2, 2, 4})); }, singular},
      {"first pivot below threshold",
       [below] { lur<long double>().dcmp(Make(2, {below, 1, -below, 1})); }, singular},
      {"1x1 below threshold", [below] { lur<long double>().dcmp(Make(1, {below})); }, singular},
      {"3x3 rank 2 at the middle pivot",
       [] { lur<long double>().dcmp(Make(3, {1, 2, 3, 2, 4, 6, 1, 0, 1})); }, singular},
      {"not square", [] { lur<long double>().dcmp(M(2, 3)); },
       Frame("Function:   lu::dcmp(A)\n\t\t#Row != #Cols -> Underdetermined/overdetermined "
             "system!")},
      {"empty", [] { lur<long double>().dcmp(M()); },
       Frame("Function:   lu::dcmp(A)\n\t\tMatrix is not set!")},
      {"inv before dcmp", [] { lur<long double>().inv(); },
       Frame("Function:   lu::inv\nSistem has not been decomposed yet (run lu::dcmp(A,f) or "
             "lu::dcmp(A))!")},
      {"b of another row count",
       [] {
         lur<long double> lu;
         // A valid decomposition comes first, so the shape of b is the one thing left to fail.
         lu.dcmp(Make(2, {1, 2, 3, 4}));
         lu.solve(Make(3, {1, 2, 3}));
       },
       Frame("Function:   lur::solve(b,x)\n\t\tVector b is not of proper size!")},
      {"b of two columns",
       [] {
         lur<long double> lu;
         lu.dcmp(Make(2, {1, 2, 3, 4}));
         // Four values in two rows make a 2 x 2 matrix: the row count fits and the second column
         // is what gets refused.
         lu.solve(Make(2, {1, 2, 3, 4}));
       },
       Frame("Function:   lur::solve(b,x)\n\t\tVector b is not of proper size!")},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(testsupport::EndsFatally(c.body, c.out, "")) << c.name;
  }
}

TEST(UMatrix, OneSlotPerPairAndBothOrdersShareIt)
{
  const long n = 7;
  umatrix<long double> u(n);
  EXPECT_EQ(u.Dim(), n);
  long double k = 0;
  // Order 7 has 7 * 8 / 2 = 28 pairs, numbered 0 to 27. Since each pair gets its own number, two
  // pairs sharing a slot would overwrite one another and be caught in the second pass.
  for (long i = 0; i < n; ++i)
    for (long j = i; j < n; ++j) u(i, j) = k++;
  k = 0;
  for (long i = 0; i < n; ++i)
    for (long j = i; j < n; ++j) {
      EXPECT_EQ(u(i, j), k) << i << "," << j;
      EXPECT_EQ(u(j, i), k) << j << "," << i;
      ++k;
    }
  umatrix<long double> s(3);
  s(1, 2) = 4;
  // The second write replaces the first, with no change of sign between the two index orders.
  s(2, 1) = -4;
  EXPECT_EQ(s(1, 2), -4);

  // The copy must keep its own elements while u is resized and refilled, and it then restores u.
  umatrix<long double> copy(u);
  u.Resize(2, 0.5L);
  EXPECT_EQ(u.Dim(), 2);
  EXPECT_EQ(u(1, 0), 0.5L);
  // Element (6,5) is the slot of (5,6), the last but one written, hence 26.
  EXPECT_EQ(copy(6, 5), 26);
  u = copy;
  EXPECT_EQ(u.Dim(), n);
  EXPECT_EQ(u(6, 6), 27);
}

TEST(UMatrixFaults, AccessOutsideTheOrderEndsTheRun)
{
  const std::string row = "Operator:   ()\nRow index not in range: ";
  const std::string col = "Operator:   ()\nColumn index not in range: ";
  struct Case {
    const char* name;
    std::function<void()> body;
    std::string out;
  };
  // The cases fix the order of the tests: an unset matrix is reported before any index, and the
  // row before the column, as (-1, 5) shows with both indices out of range.
  const Case cases[] = {
      {"order 0", [] { umatrix<long double>(0)(0, 0) = 1; },
       Frame("Operator:   ()\nUMatrix is not set:  [" + W5(0) + "]")},
      {"row past the end", [] { umatrix<long double>(3)(3, 0) = 1; },
       Frame(row + W5(3) + " -> [" + W5(0) + "," + W5(2) + "]")},
      {"negative column", [] { umatrix<long double>(3)(1, -1) = 1; },
       Frame(col + W5(-1) + " -> [" + W5(0) + "," + W5(2) + "]")},
      {"row tested first", [] { umatrix<long double>(2)(-1, 5) = 1; },
       Frame(row + W5(-1) + " -> [" + W5(0) + "," + W5(1) + "]")},
      {"resized to 0", [] {
         umatrix<long double> u(3);
         u.Resize(0);
         u(0, 0) = 1;
       },
       Frame("Operator:   ()\nUMatrix is not set:  [" + W5(0) + "]")},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(testsupport::EndsFatally(c.body, c.out, "")) << c.name;
  }
}

// An order that the 32-bit count cannot hold ends the run through the
// matrix dimension fault, without an abort.
TEST(UMatrixFaults, OrderOutsideTheCountEndsTheRun)
{
  for (long nn : {-1L, 3000000000L}) {
    auto r = testsupport::RunInChild([nn] { umatrix<long double> u(nn); });
    EXPECT_EQ(r.code, 1) << nn;
    EXPECT_NE(r.err.find("Matrix dimensions not valid: [" + std::to_string(nn) + "," +
                         std::to_string(nn) + "]"),
              std::string::npos)
        << r.err;
  }
  // The largest order the count holds: its array of about 2^61 elements
  // cannot be allocated, which ends the run with the memory fault.
  auto r = testsupport::RunInChild([] { umatrix<long double> u(2147483647L); });
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("Not enough memory for the matrix: [2147483647,2147483647]"),
            std::string::npos)
      << r.err;
}

// Solution and inverse against numpy's LAPACK solver, on matrices that need
// pivoting, one badly scaled and one ill-conditioned (Hilbert, order 8).
TEST(LurNumpy, SolveAndInverseMatchNumpy)
{
  const std::string py = testsupport::PythonCommand();
  // Without numpy the test is skipped, unless the environment demands the tools; then it fails, so
  // the cross-check cannot drop out unnoticed.
  if (py.empty()) {
    if (testsupport::ToolsRequired()) FAIL() << "python3 with numpy is not installed";
    GTEST_SKIP() << "python3 with numpy is not installed; cross-check skipped";
  }
  struct Case {
    const char* name;
    long n;
    std::vector<double> a, b;
  };
  std::vector<Case> cases = {
      {"pivoting 4x4", 4, {0, 2, 1, 3, 1, 1, 0, 2, 3, 0, 1, 1, 2, 1, 4, 0}, {1, -2, 3, 0.5}},
      {"badly scaled", 3, {1e6, 2, 3, 2, 1e-3, 0, 3, 0, 1}, {1, 2, 3}},
  };
  Case rnd{"pseudo-random 6x6", 6, {}, {}};
  // A fixed seed gives the same matrix on each run. The state stays below 2^31, so dividing by
  // 2^30 and subtracting 1 yields values from -1 up to, but not including, 1. The draws for a come
  // before those for b; swapping them would change the system.
  unsigned long seed = 12345;
  auto next = [&seed] {
    seed = (seed * 1103515245UL + 12345UL) % 2147483648UL;
    return static_cast<double>(seed) / 1073741824.0 - 1.0;
  };
  for (int k = 0; k < 36; ++k) rnd.a.push_back(next());
  for (int k = 0; k < 6; ++k) rnd.b.push_back(next());
  cases.push_back(rnd);
  Case hilbert{"Hilbert 8x8", 8, {}, {}};
  for (int i = 0; i < 8; ++i) {
    for (int j = 0; j < 8; ++j) hilbert.a.push_back(1.0 / (i + j + 1));
    hilbert.b.push_back(1.0);
  }
  cases.push_back(hilbert);

  // The script reads n, then n * n matrix elements row by row, then n elements of b. It prints the
  // condition number, the solution and the inverse in that order, and the reading code below
  // depends on it.
  const std::string script =
      "import sys, numpy as np\n"
      "w = sys.stdin.read().split()\n"
      "n = int(w[0])\n"
      "a = np.array([float(t) for t in w[1:1+n*n]]).reshape(n, n)\n"
      "b = np.array([float(t) for t in w[1+n*n:1+n*n+n]])\n"
      "out = [np.linalg.cond(a)] + list(np.linalg.solve(a, b)) + list(np.linalg.inv(a).flatten())\n"
      "print(\" \".join(repr(float(v)) for v in out))\n";
  const std::string script_path = testsupport::ScratchDir() + "/lur_check.py";
  testsupport::WriteFile(script_path, script);

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const long n = c.n;
    std::ostringstream in;
    // Seventeen significant digits carry a double through text unchanged. With fewer, numpy would
    // solve a slightly different system, and poor conditioning would magnify the difference.
    in.precision(17);
    in << n;
    for (double v : c.a) in << ' ' << v;
    for (double v : c.b) in << ' ' << v;
    auto r = testsupport::RunCommand(py + " '" + script_path + "'", in.str());
    ASSERT_EQ(r.code, 0) << r.err;
    std::istringstream res(r.out);
    double cond = 0;
    ASSERT_TRUE(res >> cond);
    std::vector<double> xr(n), ir(n * n);
    for (double& v : xr) ASSERT_TRUE(res >> v);
    for (double& v : ir) ASSERT_TRUE(res >> v);

    M a(n, n), b(n, 1);
    for (long k = 0; k < n * n; ++k) a(k) = c.a[k];
    for (long k = 0; k < n; ++k) b(k) = c.b[k];
    lur<long double> lu;
    lu.dcmp(a);
    const M x = lu.solve(b);
    const M ai = lu.inv();

    // numpy works in double: its own error grows with the condition number.
    const double rel = 1e-14 * std::max(1.0, cond);
    // The tolerance is relative to the largest component, because small components of an
    // ill-conditioned solution carry errors of that scale. With a condition number of 1.5e10, rel
    // is 1.5e-4.
    double xmax = 0, imax = 0;
    for (double v : xr) xmax = std::max(xmax, std::fabs(v));
    for (double v : ir) imax = std::max(imax, std::fabs(v));
    for (long i = 0; i < n; ++i)
      EXPECT_NEAR(static_cast<double>(x(i)), xr[i], rel * xmax) << "x " << i;
    for (long k = 0; k < n * n; ++k)
      EXPECT_NEAR(static_cast<double>(ai(k)), ir[k], rel * imax) << "inv " << k;

    // Backward stable in extended precision: small residuals of A x = b and
    // A A^-1 = I.
    for (long i = 0; i < n; ++i) {
      // These bounds leave out the condition number, so they stay tight where the comparison with
      // numpy is loose. In row 0 of the Hilbert matrix amax is 1, which allows 8e-16 * xmax.
      long double s = 0, amax = 0;
      for (long j = 0; j < n; ++j) {
        s += a(i, j) * x(j);
        amax = std::max(amax, std::fabs(a(i, j)));
      }
      EXPECT_LE(static_cast<double>(std::fabs(s - b(i))), 1e-16 * n * amax * xmax) << "residual " << i;
      // Uses amax of the whole row, so it has to follow the loop that finds it.
      for (long j = 0; j < n; ++j) {
        long double e = 0;
        for (long k = 0; k < n; ++k) e += a(i, k) * ai(k, j);
        EXPECT_LE(static_cast<double>(std::fabs(e - (i == j ? 1 : 0))), 1e-16 * n * amax * imax)
            << "A inv " << i << "," << j;
      }
    }
  }
}

}  // namespace

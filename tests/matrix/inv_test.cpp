#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "matrix/inv.h"

namespace {

using M = matrix<long double>;

M Make(long n, std::initializer_list<long double> vals)
{
  M m(n, static_cast<long>(vals.size()) / n);
  long k = 0;
  for (long double x : vals) m(k++) = x;
  return m;
}

void ExpectNear(const M& got, const M& want, long double tol)
{
  ASSERT_EQ(got.NRow(), want.NRow());
  ASSERT_EQ(got.NCol(), want.NCol());
  for (long k = 0; k < want.NRow() * want.NCol(); ++k)
    EXPECT_LE(std::fabs(got(k) - want(k)), tol)
        << "element " << k << ": " << static_cast<double>(got(k)) << " vs "
        << static_cast<double>(want(k));
}

TEST(Inv, RegularMatrices)
{
  struct Case {
    const char* name;
    M a, ainv;
  };
  const Case cases[] = {
      {"2x2", Make(2, {4, 7, 2, 6}), Make(2, {0.6L, -0.7L, -0.2L, 0.4L})},
      {"row exchange", Make(2, {0, 1, 1, 0}), Make(2, {0, 1, 1, 0})},
      {"3x3 with exchanges", Make(3, {0, 2, 1, 1, 1, 0, 3, 0, 1}),
       Make(3, {-1 / 5.0L, 2 / 5.0L, 1 / 5.0L, 1 / 5.0L, 3 / 5.0L, -1 / 5.0L,
                3 / 5.0L, -6 / 5.0L, 2 / 5.0L})},
      {"negative pivots", Make(2, {-2, 1, 1, -3}), Make(2, {-0.6L, -0.2L, -0.2L, -0.4L})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    invns::IsSingular = true;  // an inversion of order 2 or more clears it
    ExpectNear(inv(c.a, -1), c.ainv, 1e-18L);
    EXPECT_FALSE(invns::IsSingular);
  }
}

TEST(Inv, TinyOffDiagonalGivesExactIdentity)
{
  M r = inv(Make(2, {1, 1e-15L, 1e-15L, 1}), -1);
  EXPECT_EQ(r(0, 0), 1);
  EXPECT_EQ(r(0, 1), 0);
  EXPECT_EQ(r(1, 0), 0);
  EXPECT_EQ(r(1, 1), 1);
  EXPECT_FALSE(invns::IsSingular);
}

TEST(Inv, ThresholdIsAbsoluteAndItsEqualityCounts)
{
  const long double t = 1e-14;  // the threshold: the double value widened
  EXPECT_EQ(invns::thres, t);
  EXPECT_NE(invns::thres, 1e-14L);

  // A pivot equal to the threshold is accepted ...
  M r = inv(Make(2, {t, 0, 0, 1}), -1);
  EXPECT_FALSE(invns::IsSingular);
  EXPECT_EQ(r(0, 0), 1 / t);
  r = inv(Make(2, {1, 0, 0, t}), -1);  // the last pivot likewise
  EXPECT_FALSE(invns::IsSingular);
  EXPECT_EQ(r(1, 1), 1 / t);
  // ... one just below is not.
  inv(Make(2, {1, 0, 0, t * (1 - 0x1p-60L)}), -1);
  EXPECT_TRUE(invns::IsSingular);
  inv(Make(2, {t * (1 - 0x1p-60L), 0, 0, 1}), -1);
  EXPECT_TRUE(invns::IsSingular);

  // A sub-diagonal element equal to the threshold is left in place, so
  // the inverse has no -t below the diagonal.
  r = inv(Make(2, {1, 0, t, 1}), -1);
  EXPECT_FALSE(invns::IsSingular);
  EXPECT_EQ(r(1, 0), 0);
  r = inv(Make(2, {1, 0, 2 * t, 1}), -1);
  EXPECT_EQ(r(1, 0), -2 * t);
}

TEST(Inv, SingularSetsTheFlagAndGoesOn)
{
  // At the last pivot: the result is minv after forward elimination.
  M r = inv(Make(2, {1, 2, 2, 4}), -1);
  EXPECT_TRUE(invns::IsSingular);
  ExpectNear(r, Make(2, {0, 1, 1, -0.5L}), 0);

  // At the first pivot: nothing is exchanged or eliminated.
  r = inv(Make(3, {0, 1, 2, 0, 3, 4, 0, 5, 7}), -1);
  EXPECT_TRUE(invns::IsSingular);
  ExpectNear(r, I(3, 1), 0);
}

TEST(Inv, TopmostOfEqualPivotCandidatesWins)
{
  // Column 0 holds 3 and -3; the matrix turns singular at column 1, so the
  // returned minv shows which row was taken as the first pivot.
  M r = inv(Make(3, {3, 1, 1, -3, -1, 2, 0, 0, 5}), -1);
  EXPECT_TRUE(invns::IsSingular);
  ExpectNear(r, Make(3, {1, 0, 0, 1, 1, 0, 0, 0, 1}), 0);

  // The same tie lower down: rows 1 and 2 of column 1 hold -2 and 2.
  r = inv(Make(3, {1, 0, 0, 0, -2, 1, 0, 2, -1}), -1);
  EXPECT_TRUE(invns::IsSingular);
  ExpectNear(r, Make(3, {1, 0, 0, 0, 1, 0, 0, 1, 1}), 0);
}

TEST(Inv, OrdersOneAndZeroAndLeadingBlocks)
{
  for (bool before : {false, true}) {
    invns::IsSingular = before;
    M r = inv(Make(1, {4}), -1);
    ASSERT_EQ(r.NRow(), 1);
    EXPECT_EQ(r(0), 0.25L);
    EXPECT_EQ(invns::IsSingular, before);
  }
  // A vanishing element of order 1 is not divided by.
  invns::IsSingular = false;
  M z = inv(Make(1, {0}), -1);
  EXPECT_TRUE(invns::IsSingular);
  EXPECT_EQ(z(0), 0);

  M a = Make(3, {4, 7, 9, 2, 6, 9, 9, 9, 9});
  // Block of order 1: the whole matrix with its first element inverted.
  ExpectNear(inv(a, 1), Make(3, {0.25L, 7, 9, 2, 6, 9, 9, 9, 9}), 0);
  EXPECT_EQ(inv(a, 0).NRow(), 0);
  EXPECT_EQ(inv(a, 0).NCol(), 0);
  ExpectNear(inv(a, 2), Make(2, {0.6L, -0.7L, -0.2L, 0.4L}), 1e-18L);
  // Non-square matrix with a square leading block.
  M b = Make(2, {4, 7, 1, 2, 6, 1});
  ExpectNear(inv(b, 2), Make(2, {0.6L, -0.7L, -0.2L, 0.4L}), 1e-18L);
}

// The 8 x 8 Hilbert matrix against its exact inverse, computed with
// rational arithmetic.  Its condition number is about 1.5e10, so extended
// precision (2^-64) leaves about 1e-9 of relative error, double precision
// some 1e-6.
TEST(Inv, HilbertEightAgainstExactInverse)
{
  REQUIRE_TOOL("python3");
  const char* script =
      "from fractions import Fraction as F\n"
      "n=8\n"
      "a=[[F(1,i+j+1) for j in range(n)]+[F(int(i==j)) for j in range(n)] for i in range(n)]\n"
      "for j in range(n):\n"
      "  p=a[j][j]\n"
      "  a[j]=[x/p for x in a[j]]\n"
      "  for i in range(n):\n"
      "    if i!=j:\n"
      "      f=a[i][j]\n"
      "      a[i]=[x-f*y for x,y in zip(a[i],a[j])]\n"
      "print(' '.join(str(x) for r in a for x in r[n:]))\n";
  auto res = testsupport::RunCommand("python3 -", script);
  ASSERT_EQ(res.code, 0) << res.err;
  std::istringstream in(res.out);
  std::vector<long double> exact;
  long long x;
  while (in >> x) exact.push_back(static_cast<long double>(x));
  ASSERT_EQ(exact.size(), 64u);

  M h(8, 8);
  for (long i = 0; i < 8; ++i)
    for (long j = 0; j < 8; ++j) h(i, j) = 1.0L / (i + j + 1);
  M hinv = inv(h, -1);
  EXPECT_FALSE(invns::IsSingular);
  long double worst = 0, biggest = 0;
  for (long k = 0; k < 64; ++k) {
    worst = std::max(worst, std::fabs(hinv(k) - exact[k]));
    biggest = std::max(biggest, std::fabs(exact[k]));
  }
  EXPECT_LT(worst / biggest, 1e-9L) << static_cast<double>(worst / biggest);
}

TEST(InvFaults, EndTheRunWithTheErrorFrame)
{
  struct Case {
    const char* name;
    M m;
    long dim;
    std::string err;
  };
  const std::string fn = "Function:   matrix::inv()";
  const Case cases[] = {
      {"empty", M(), -1,
       "\n**** Operator:   matrix::inv(): Error -> Matrix is not set: dim = (0,0) ****\n"
       "     Exiting Operator:   matrix::inv() ... \n\n"},
      {"empty, block 0", M(), 0,
       "\n**** Operator:   matrix::inv(): Error -> Matrix is not set: dim = (0,0) ****\n"
       "     Exiting Operator:   matrix::inv() ... \n\n"},
      {"not square", M(2, 3), -1,
       "\n**** " + fn + ": Error -> Matrix is not square: [2,3] ****\n     Exiting " + fn +
           " ... \n\n"},
      {"block too large", M(2, 3), 3,
       "\n**** " + fn + ": Error -> Dimension of submatrix inproper: MX=[2,3], [-1,0] ****\n"
       "     Exiting " + fn + " ... \n\n"},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(testsupport::EndsFatally([&] { inv(c.m, c.dim); }, "", c.err)) << c.name;
  }
}

}  // namespace

/*
 * Checks the matrix template through its public operators: storage order, copy and move, Resize,
 * arithmetic, comparison, blocks and faults. Make builds operands from a flat row-by-row list, and
 * ExpectMatrix reads results back through the same single index, so most tests rest on the
 * agreement of m(k) with m(i, j) that the first test establishes. A fault ends the process, so
 * such code runs through the testsupport helpers and its error text is compared with the one Frame
 * builds.
 */
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "matrix/I.h"
#include "matrix/matrix.h"

namespace {

using M = matrix<long double>;

// The list may be shorter than r * c: the remaining elements are not assigned here, so Make(3, 3,
// {}) serves only for its dimensions. A longer list runs into the index fault of m(k).
M Make(long r, long c, std::initializer_list<long double> vals)
{
  M m(r, c);
  long k = 0;
  for (long double x : vals) m(k++) = x;
  return m;
}

// Only as many elements as the list holds are compared, so a short list leaves the rest unchecked.
// A failed ASSERT leaves this helper but not the calling test.
void ExpectMatrix(const M& m, long r, long c, std::initializer_list<long double> vals)
{
  ASSERT_EQ(m.NRow(), r);
  ASSERT_EQ(m.NCol(), c);
  long k = 0;
  for (long double x : vals) {
    EXPECT_EQ(m(k), x) << "element " << k;
    ++k;
  }
}

// The frame of a fatal matrix fault in Kartex.
std::string Frame(const std::string& label, const std::string& msg)
{
  return "\n**** " + label + ": Error -> " + msg + " ****\n     Exiting " + label + " ... \n\n";
}

TEST(Matrix, RowByRowStorage)
{
  M m = Make(2, 3, {1, 2, 3, 4, 5, 6});
  // Element (i, j) lies at i * NCol + j: (1, 0) is 1 * 3 + 0 = 3, the fourth value; (1, 2) below
  // is index 5.
  EXPECT_EQ(m(1, 0), 4);
  EXPECT_EQ(m(0, 2), 3);
  m(1, 2) = 60;
  EXPECT_EQ(m(5), 60);
  M col = Make(3, 1, {7, 8, 9});
  EXPECT_EQ(col(2), 9);
  EXPECT_EQ(col(2, 0), 9);
}

TEST(Matrix, ValueSemantics)
{
  M a = Make(2, 2, {1, 2, 3, 4});
  M b(a);
  // Writing to the source after the copy shows that b has its own array.
  a(0) = 10;
  ExpectMatrix(b, 2, 2, {1, 2, 3, 4});

  M c = Make(1, 3, {5, 6, 7});
  c = a;  // other dimensions: array replaced
  ExpectMatrix(c, 2, 2, {10, 2, 3, 4});
  a(3) = 40;
  EXPECT_EQ(c(3), 4);

  M& self = c;
  c = self;
  ExpectMatrix(c, 2, 2, {10, 2, 3, 4});

  M e;
  M f(e);
  EXPECT_EQ(f.NRow(), 0);
  f = e;
  EXPECT_EQ(f.NCol(), 0);
}

TEST(Matrix, MoveLeavesSourceEmpty)
{
  M a = Make(2, 1, {1, 2});
  // The same address after the move proves that the array was handed over, not copied.
  const long double* p = &a(0);
  M b(std::move(a));
  EXPECT_EQ(&b(0), p);
  EXPECT_EQ(a.NRow(), 0);
  EXPECT_EQ(a.NCol(), 0);
  M c = Make(3, 3, {});
  c = std::move(b);
  ExpectMatrix(c, 2, 1, {1, 2});
  EXPECT_EQ(b.NRow(), 0);
  b = c;  // a moved-from matrix is usable again
  ExpectMatrix(b, 2, 1, {1, 2});
}

TEST(Matrix, Resize)
{
  M m = Make(2, 3, {1, 2, 3, 4, 5, 6});
  const long double* p = &m(0);
  m.Resize(2, 3);
  ExpectMatrix(m, 2, 3, {1, 2, 3, 4, 5, 6});
  m.Resize(2, 3, 0);
  EXPECT_EQ(&m(0), p);
  ExpectMatrix(m, 2, 3, {0, 0, 0, 0, 0, 0});
  // p is not compared from here on: other dimensions need not keep the array.
  m.Resize(3, 1, 7);
  ExpectMatrix(m, 3, 1, {7, 7, 7});
  m.Resize(0, 0);
  EXPECT_EQ(m.NRow(), 0);

  matrix<long> idx;
  idx.Resize(2, 2);
  idx(3) = 42;
  EXPECT_EQ(idx(3), 42);
}

TEST(Matrix, DiagonalProductsAndSums)
{
  ExpectMatrix(I(3, 2), 3, 3, {2, 0, 0, 0, 2, 0, 0, 0, 2});
  EXPECT_EQ(I(0, 1).NRow(), 0);

  M a = Make(2, 3, {1, 2, 3, 4, 5, 6});
  M x = Make(3, 1, {1, -1, 2});
  // Row 0 gives 1 - 2 + 6 = 5, row 1 gives 4 - 5 + 12 = 11.
  ExpectMatrix(a * x, 2, 1, {5, 11});
  ExpectMatrix(a * I(3, 1), 2, 3, {1, 2, 3, 4, 5, 6});
  ExpectMatrix(2.5L * x, 3, 1, {2.5, -2.5, 5});
  x *= -2;
  ExpectMatrix(x, 3, 1, {-2, 2, -4});
  ExpectMatrix(a + a, 2, 3, {2, 4, 6, 8, 10, 12});

  // Each element is accumulated in extended precision in the order of k:
  // 1 + 2^-60 - 1 is kept in long double, lost in double.
  M r = Make(1, 3, {1, 0x1p-60L, -1});
  // 1 + 2^-60 needs 61 significant bits, which fit the 64 of an extended long double but not the
  // 53 of a double.
  M ones = Make(3, 1, {1, 1, 1});
  EXPECT_EQ((r * ones)(0), 0x1p-60L);
}

TEST(Matrix, ValueOperatorsComparisonAndBlocks)
{
  M a = Make(2, 2, {1, 2, 3, 4});
  a += 0.5L;
  ExpectMatrix(a, 2, 2, {1.5, 2.5, 3.5, 4.5});
  a -= 1;
  ExpectMatrix(a, 2, 2, {0.5, 1.5, 2.5, 3.5});
  // This is the matrix product, so a changes from 2 x 2 to 2 x 1: 0.5 * 2 - 1.5 * 2 = -2 and 2.5 *
  // 2 - 3.5 * 2 = -2.
  a *= Make(2, 1, {2, -2});
  ExpectMatrix(a, 2, 1, {-2, -2});

  EXPECT_TRUE(Make(1, 2, {1, 2}) == Make(1, 2, {1, 2}));
  EXPECT_FALSE(Make(1, 2, {1, 2}) != Make(1, 2, {1, 2}));
  EXPECT_TRUE(Make(1, 2, {1, 2}) != Make(2, 1, {1, 2}));
  EXPECT_TRUE(Make(1, 2, {1, 2}) != Make(1, 2, {1, 3}));
  EXPECT_TRUE(M() == M());

  M big = Make(3, 3, {1, 1, 1, 1, 1, 1, 1, 1, 1});
  big.Insert(Make(2, 2, {5, 6, 7, 8}), 1, 1);
  ExpectMatrix(big, 3, 3, {1, 1, 1, 1, 5, 6, 1, 7, 8});
  big.Add(Make(1, 3, {10, 20, 30}), 0, 0);
  ExpectMatrix(big, 3, 3, {11, 21, 31, 1, 5, 6, 1, 7, 8});
  big.Insert(M(), 5, 5);  // an empty block changes nothing
  ExpectMatrix(big, 3, 3, {11, 21, 31, 1, 5, 6, 1, 7, 8});

  // A block that does not fit ends the run before anything is changed.
  auto res = testsupport::RunInChild([] {
    M m(2, 2);
    // Two rows placed from row 1 would end at row 1 + 2 - 1 = 2, the index the message names.
    m.Insert(Make(2, 2, {1, 2, 3, 4}), 1, 0);
  });
  EXPECT_EQ(res.code, 1);
  EXPECT_EQ(res.err, Frame("Operator:   matrix::()", "Row index not in range: i=2 not in [0,1]"));
  res = testsupport::RunInChild([] {
    M m(2, 3);
    m *= M(2, 3);
  });
  EXPECT_EQ(res.code, 1);
  EXPECT_EQ(res.err, Frame("Operator:   matrix::*",
                           "Matrix dimensions do not agree: [2,3] and [2,3]"));
}

TEST(MatrixFaults, EndTheRunWithTheErrorFrame)
{
  struct Case {
    const char* name;
    std::function<void()> body;
    std::string err;
  };
  const std::string acc = "Operator:   matrix::()";
  const std::string mul = "Operator:   matrix::*";
  // Some entries fix which fault is reported: m(1, 7) on 1 x 3 is wrong in both indices and names
  // the row, and a 3 x 0 matrix is reported as (0,0). 2^20 x 2^12 is refused for its 2^32
  // elements, while 5000000000 is refused even beside a 0, where the element count is 0.
  const Case cases[] = {
      {"empty, two indices", [] { M m; m(0, 0) = 1; },
       Frame(acc, "Matrix is not set: dim = (0,0)")},
      {"one dimension 0, single index", [] { M m(3, 0); m(5) = 1; },
       Frame(acc, "Matrix is not set: dim = (0,0)")},
      {"single index", [] { M m(2, 3); m(6) = 1; },
       Frame(acc, "Matrix index not in range: i=6 not in [0,5]")},
      {"negative single index", [] { matrix<long> m(2, 3); m(-1) = 1; },
       Frame(acc, "Matrix index not in range: i=-1 not in [0,5]")},
      {"row before column", [] { M m(1, 3); m(1, 7) = 1; },
       Frame(acc, "Row index not in range: i=1 not in [0,0]")},
      {"column", [] { M m(1, 3); m(0, 3) = 1; },
       Frame(acc, "Column index not in range: j=3 not in [0,2]")},
      {"product", [] { M a(2, 3), b(2, 3); a * b; },
       Frame(mul, "Matrix dimensions do not agree: [2,3] and [2,3]")},
      {"scalar times empty", [] { M e; 2.0L * e; },
       Frame(mul, "Matrix is not set: dim = (0,0)")},
      {"sum", [] { M a(3, 1), b(1, 3); a + b; },
       Frame("Operator:   matrix::+", "Matrix dimensions do not agree: [3,1] and [1,3]")},
      {"too many elements", [] { M m(1L << 20, 1L << 12); },
       Frame("Function:   matrix::Resize()",
             "Matrix dimensions not valid: [1048576,4096]")},
      {"no rows, too many columns for the index", [] { M m(0, 5000000000L); },
       Frame("Function:   matrix::Resize()",
             "Matrix dimensions not valid: [0,5000000000]")},
      {"too many rows for the index, no columns", [] { M m(5000000000L, 0); },
       Frame("Function:   matrix::Resize()",
             "Matrix dimensions not valid: [5000000000,0]")},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(testsupport::EndsFatally(c.body, "", c.err)) << c.name;
  }
}

}  // namespace

// The column and filled constructors, column Resize, Length, fill
// assignment, element-wise += and -=, the transposition and the element
// types of the estimation programs.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "gdata/neu.h"
#include "gdata/xyz.h"
#include "matrix/matrix.h"
#include "matrix/tr.h"

namespace {

using M = matrix<long double>;

// r x c with the elements first, first + 1, ... row by row.
M Seq(long r, long c, long double first = 1)
{
  M m(r, c);
  for (long k = 0; k < m.Length(); ++k) m(k) = first + k;
  return m;
}

template <class IT>
void ExpectAll(const matrix<IT>& m, long r, long c, const IT& value)
{
  ASSERT_EQ(m.NRow(), r);
  ASSERT_EQ(m.NCol(), c);
  ASSERT_EQ(m.Length(), r * c);
  for (long k = 0; k < m.Length(); ++k) EXPECT_EQ(m(k), value) << "element " << k;
}

TEST(MatrixMembers, ConstructorsAndLength)
{
  ExpectAll(M(2, 3, 1.5L), 2, 3, 1.5L);
  ExpectAll(matrix<bool>(1, 4, true), 1, 4, true);
  ExpectAll(M(0, 3, 1.0L), 0, 3, 1.0L);

  matrix<long> col(4);
  EXPECT_EQ(col.NRow(), 4);
  EXPECT_EQ(col.NCol(), 1);
  EXPECT_EQ(col.Length(), 4);
  EXPECT_EQ(M().Length(), 0);
}

TEST(MatrixMembers, ColumnResize)
{
  struct Case {
    long rows, cols, newRows;
    bool keeps;
  };
  const Case cases[] = {
      {4, 1, 4, true},   // already that column
      {4, 2, 4, false},  // same rows, another column count
      {1, 4, 4, false},  // a row is not the column
      {0, 0, 3, false},
      {3, 1, 0, false},
  };
  for (const Case& c : cases) {
    matrix<long> m(c.rows, c.cols, 9);
    const long* before = m.Length() > 0 ? &m(0) : nullptr;
    m.Resize(c.newRows);
    EXPECT_EQ(m.NRow(), c.newRows);
    EXPECT_EQ(m.NCol(), 1);
    if (c.keeps) {
      EXPECT_EQ(&m(0), before);
      ExpectAll(m, c.newRows, 1, 9L);
    }
  }
}

TEST(MatrixMembers, ResizeWithValueKeepsOrReplacesArray)
{
  matrix<long> m(2, 2, 1);
  const long* before = &m(0);
  m.Resize(2, 2, 7);
  EXPECT_EQ(&m(0), before);
  ExpectAll(m, 2, 2, 7L);
  m.Resize(3, 1, -2);
  ExpectAll(m, 3, 1, -2L);
}

TEST(MatrixMembers, FillAssignmentKeepsDimensions)
{
  M m = Seq(2, 3);
  M& same = (m = 0.25L);
  EXPECT_EQ(&same, &m);
  ExpectAll(m, 2, 3, 0.25L);
  M e;
  e = 3.0L;
  EXPECT_EQ(e.Length(), 0);
}

TEST(MatrixMembers, ElementWiseSumAndDifference)
{
  M a = Seq(2, 2);
  const M b = 10.0L * Seq(2, 2);
  M& r = (a += b);
  EXPECT_EQ(&r, &a);
  EXPECT_EQ(a, 11.0L * Seq(2, 2));
  a -= b;
  a -= b;
  EXPECT_EQ(a, -9.0L * Seq(2, 2));
  const M& same = a;  // the operand is the matrix itself
  a -= same;
  EXPECT_EQ(a, M(2, 2, 0.0L));

  // The value forms stay what they were.
  a += 1.0L;
  EXPECT_EQ(a, M(2, 2, 1.0L));

}

// This library's form of the dimension fault: its error frame on standard
// error, with nothing changed before.
TEST(MatrixMembers, SumAndDifferenceOfOtherDimensionsEndTheRun)
{
  auto frame = [](const std::string& op) {
    return "\n**** Operator:   matrix::" + op +
           ": Error -> Matrix dimensions do not agree: [3,1] and [1,3] ****\n     Exiting "
           "Operator:   matrix::" +
           op + " ... \n\n";
  };
  auto res = testsupport::RunInChild([] {
    M a(3, 1, 1.0L), b(1, 3, 1.0L);
    a += b;
  });
  EXPECT_EQ(res.code, 1);
  EXPECT_EQ(res.out, "");
  EXPECT_EQ(res.err, frame("+="));
  res = testsupport::RunInChild([] {
    M a(3, 1, 1.0L), b(1, 3, 1.0L);
    a -= b;
  });
  EXPECT_EQ(res.code, 1);
  EXPECT_EQ(res.err, frame("-="));
}

TEST(MatrixMembers, Transposition)
{
  const M m = Seq(2, 3);  // [[1, 2, 3], [4, 5, 6]]
  const M mt = tr(m);
  ASSERT_EQ(mt.NRow(), 3);
  ASSERT_EQ(mt.NCol(), 2);
  const long double rows[] = {1, 4, 2, 5, 3, 6};
  for (long k = 0; k < 6; ++k) EXPECT_EQ(mt(k), rows[k]) << "element " << k;
  EXPECT_EQ(mt(2, 1), 6);
  EXPECT_EQ(tr(mt), m);

  EXPECT_EQ(tr(Seq(3, 1, 7)), Seq(1, 3, 7));

  // The normal-equation form: A^T A is symmetric.
  const M n = tr(m) * m;
  EXPECT_EQ(n, tr(n));

  const M e = tr(M());
  EXPECT_EQ(e.NRow(), 0);
  EXPECT_EQ(e.NCol(), 0);
}

// Every element type the estimation programs keep in a matrix, with the
// members they use on it.
TEST(MatrixMembers, ElementTypes)
{
  matrix<double> d;
  d.Resize(2, 1);
  d(1) = 2015.5;
  EXPECT_EQ(d(1), 2015.5);

  matrix<bool> use;
  use.Resize(3, 1, true);
  use(1) = false;
  EXPECT_EQ(use.Length(), 3);
  EXPECT_TRUE(use(0));
  EXPECT_FALSE(use(1));

  matrix<short> s;
  s.Resize(1, 2);
  s(0) = -32768;
  EXPECT_EQ(s(0), -32768);
  matrix<unsigned short> us;
  us.Resize(1, 2);
  us(1) = 65535;
  EXPECT_EQ(us(1), 65535);

  matrix<long> idx(3);
  idx.Resize(2, 1, -1);
  EXPECT_EQ(idx(1), -1L);

  // Class elements: a Resize to other dimensions gives default-constructed
  // elements, one to the same dimensions keeps them.
  matrix<std::string> names;
  names.Resize(2, 1);
  names(0) = "GRAZ";
  names(1) = "WTZR";
  names.Resize(2, 1);
  EXPECT_EQ(names(0), "GRAZ");
  names.Resize(3, 1);
  ExpectAll(names, 3, 1, std::string());

  matrix<xyz> pts;
  pts.Resize(2, 1);
  EXPECT_EQ(pts(1), xyz());
  pts(1) = xyz(4198944.6, 1162979.4, 4647245.7);
  EXPECT_EQ(pts(1).GetY(), xyz(4198944.6, 1162979.4, 4647245.7).GetY());
  matrix<xyz> copy(pts);
  EXPECT_EQ(copy(1), pts(1));

  matrix<neu> dn;
  dn.Resize(1, 2);
  EXPECT_EQ(dn(0), neu());
  dn(1) = neu(0.001L, -0.002L, 0.003L);
  EXPECT_EQ(dn(1).GetE(), -0.002L);
}

}  // namespace

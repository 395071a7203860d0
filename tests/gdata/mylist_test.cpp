// The growable list: shapes, growth, removal, search and its refusals.
#include <string>

#include "TestSupport.h"
#include "gdata/myList.h"

using testsupport::RunInChild;

namespace {
template <class T>
void ExpectShape(myList<T>& l, long rows, long cols) {
  EXPECT_EQ(l.NRow(), rows);
  EXPECT_EQ(l.NCol(), cols);
  // Ties the length to the shape: a 0 x 3 list must report length 0.
  EXPECT_EQ(l.Length(), rows * cols);
}
}  // namespace

TEST(ListGrowth, ColumnRowAndDegenerateShapes) {
  // An unset list grows as a column: the first append gives 1 x 1, the second 2 x 1.
  myList<std::string> col;
  col.PushBack("a");
  ExpectShape(col, 1, 1);
  col.PushBack("b");
  ExpectShape(col, 2, 1);
  EXPECT_EQ(col(1), "b");

  myList<int> row;
  row.Resize(1, 3, 7);
  // With one row and several columns the append adds a column, so the shape becomes 1 x 4 and the
  // three 7s stay in front.
  row.PushBack(8);
  ExpectShape(row, 1, 4);
  EXPECT_EQ(row(0), 7);
  EXPECT_EQ(row(3), 8);

  for (auto [r, c] : {std::pair{0L, 3L}, std::pair{3L, 0L}}) {
    myList<long> empty;
    empty.Resize(r, c);
    empty.PushBack(1);
    ExpectShape(empty, r, c);  // a 0 x N list does not grow
  }
}

TEST(ListGrowth, ManyAppendsKeepOrder) {
  myList<long> l;
  for (long i = 0; i < 100000; ++i) l.PushBack(i * 3);
  ExpectShape(l, 100000, 1);
  // Checks about a hundred elements spread over the list, enough to show a block lost or moved
  // while it grew.
  for (long i = 0; i < 100000; i += 997) ASSERT_EQ(l(i), i * 3);
  myList<std::string> copy;
  myList<std::string> names;
  for (int i = 0; i < 50; ++i) {
    std::string name = "ST";
    name += std::to_string(i);
    names.PushBack(name);
  }
  copy = names;
  EXPECT_TRUE(copy == names);
  // Writing to the copy must not reach the source, so assignment has to duplicate the elements
  // rather than share them.
  copy(49) = "X";
  EXPECT_EQ(names(49), "ST49");
}

TEST(ListRemove, ShiftsAndEmpties) {
  myList<std::string> l;
  for (const char* s : {"a", "b", "c"}) l.PushBack(s);
  // The later elements move down by one: "c" goes from index 2 to index 1.
  l.Remove(1);
  ExpectShape(l, 2, 1);
  EXPECT_EQ(l(0), "a");
  EXPECT_EQ(l(1), "c");

  myList<int> one;
  one.PushBack(5);
  one.Remove(0);
  // Removing the last element must give 0 x 0, not 0 x 1. A list with only one dimension zero does
  // not grow, so the append below depends on this.
  ExpectShape(one, 0, 0);
  one.PushBack(6);
  ExpectShape(one, 1, 1);
  EXPECT_EQ(one(0), 6);

  myList<int> row;
  row.Resize(1, 2, 0);
  row.Remove(1);
  row.Remove(0);
  // A row that runs empty also ends as 0 x 0, not 1 x 0.
  ExpectShape(row, 0, 0);
}

TEST(ListRefusals, WarningsLeaveTheListUnchanged) {
  auto r = RunInChild([] {
    myList<int> square;
    // With two rows and two columns there is no single direction to grow or shrink in, so both
    // calls below are refused.
    square.Resize(2, 2, 1);
    square.PushBack(3);
    square.Remove(0);
    myList<int> col;
    col.Resize(3, 1, 0);
    col.Remove(-1);
    col.Remove(3);
    myList<int> empty;
    // The upper bound in the warning is the length minus one, hence the range [0,-1] for an empty
    // list.
    empty.Remove(0);
    // The lengths 4 and 3 show that the refused calls changed nothing, and printing them shows
    // that the child ran on after the warnings.
    std::cout << square.Length() << " " << col.Length();
  });
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.out, "4 3");
  EXPECT_EQ(r.err,
            "\n#### Function:   myList::PushBack(IT): Warning -> PushBack function works for 1-D lists! ####\n"
            "     Continuing Function:   myList::PushBack(IT) ... \n\n"
            "\n#### Function:   myList::Remove(long): Warning -> Remove function works for 1-D lists! ####\n"
            "     Continuing Function:   myList::Remove(long) ... \n\n"
            "\n#### Function:   myList::Remove(long): Warning -> Index of to-be-removed item must not be negative: i=-1 ####\n"
            "     Continuing Function:   myList::Remove(long) ... \n\n"
            "\n#### Function:   myList::Remove(long): Warning -> Index of to-be-removed item not in range: i=3 not in [0,2] ####\n"
            "     Continuing Function:   myList::Remove(long) ... \n\n"
            "\n#### Function:   myList::Remove(long): Warning -> Index of to-be-removed item not in range: i=0 not in [0,-1] ####\n"
            "     Continuing Function:   myList::Remove(long) ... \n\n");
}

TEST(ListAccess, IndexFaultsEndTheRun) {
  auto unset = RunInChild([] {
    myList<int> l;
    // With no elements the message gives the dimensions instead of an index range.
    l(0);
  });
  EXPECT_EQ(unset.code, 1);
  EXPECT_EQ(unset.err,
            "\n**** Operator:   myList::(): Error -> List is not set: dim = (0,0) ****\n"
            "     Exiting Operator:   myList::() ... \n\n");
  auto past = RunInChild([] {
    myList<int> l;
    l.PushBack(1);
    l.PushBack(2);
    // Two elements allow indexes 0 and 1, so 2 is the first one past the end.
    l(2);
  });
  EXPECT_EQ(past.code, 1);
  EXPECT_EQ(past.err,
            "\n**** Operator:   myList::(): Error -> List index not in range: i=2 not in [0,1] ****\n"
            "     Exiting Operator:   myList::() ... \n\n");
}

TEST(ListResizeAndSearch, KeepOrLoseContents) {
  myList<std::string> l;
  l.Resize(5);
  l(4) = "kept";
  l.Resize(5);
  EXPECT_EQ(l(4), "kept");
  // Resize(5) made a 5 x 1 list, so this asks for the shape it already has and the contents stay.
  l.Resize(5, 1);
  EXPECT_EQ(l(4), "kept");
  // A real change of size drops the contents, even at index 4, which exists in both shapes.
  // PushBack is the way to grow and keep them.
  l.Resize(6);
  EXPECT_EQ(l(4), "");

  myList<std::string> s;
  std::string x = "x";
  EXPECT_FALSE(s.Find(x));
  EXPECT_EQ(s.IndexFirst(x), -1);
  for (const char* t : {"a", "x", "b", "x"}) s.PushBack(t);
  EXPECT_TRUE(s.Find(x));
  // "x" stands at 1 and 3; the lower index is returned, and -1 means not found.
  EXPECT_EQ(s.IndexFirst(x), 1);

  myList<bool> flags;
  flags.Resize(3, 1, false);
  // Assigning a single value fills the whole list and keeps its shape.
  flags = true;
  EXPECT_TRUE(flags(2));
}

TEST(ListArithmetic, ElementwiseWithListsAndValues) {
  myList<double> a(3, 1, 2.0);
  myList<double> b(3, 1, 0.5);
  // One element differs, so checking 0 and 2 shows that each is paired with its own partner. The
  // intermediate values are exact in binary, which allows exact comparison.
  b(2) = 4.0;
  a += b;
  a *= 2.0;
  a -= 1.0;
  a /= b;
  EXPECT_EQ(a(0), 8.0);   // ((2 + 0.5) * 2 - 1) / 0.5
  EXPECT_EQ(a(2), 2.75);  // ((2 + 4) * 2 - 1) / 4
  a *= b;
  a -= b;
  a /= 2.0;
  a += 1.0;
  EXPECT_EQ(a(0), 2.75);  // (8 * 0.5 - 0.5) / 2 + 1
  EXPECT_EQ(a(2), 4.5);   // (2.75 * 4 - 4) / 2 + 1
  auto r = RunInChild([] {
    myList<double> x(3, 1, 1.0);
    // Both lists hold three elements; the shapes must match, not just the lengths.
    myList<double> y(1, 3, 1.0);
    x += y;
  });
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.err,
            "\n**** Operator:   myList::+=: Error -> List dimensions not equal: (3,1) and (1,3) ****\n"
            "     Exiting Operator:   myList::+= ... \n\n");
}

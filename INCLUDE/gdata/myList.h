// Growable list of one element type, used as a column (r x 1) or a row (1 x c).
#pragma once

#include <cstdint>
#include <cstdio>
#include <new>
#include <utility>

#include "pgminc/ProgramError.h"

template <class IT>
class myList {
 public:
  myList() = default;
  myList(long newRows, long newCols) { Resize(newRows, newCols); }
  explicit myList(long newRows) { Resize(newRows); }
  myList(long newRows, long newCols, IT value) { Resize(newRows, newCols, value); }
  myList(const myList& rhs) { *this = rhs; }
  ~myList() { Release(); }

  void Resize(long newRows, long newCols);
  void Resize(long newRows) {
    if (newRows == r && c == 1) return;
    Resize(newRows, 1);
  }
  void Resize(long newRows, long newCols, IT value) {
    Resize(newRows, newCols);
    *this = value;
  }

  long Length() const { return r * c; }
  long NRow() const { return r; }
  long NCol() const { return c; }

  void PushBack(IT val);
  // Appends a default element, as PushBack(IT()) does, and returns it;
  // nullptr (after PushBack's warning) when the list takes no element.
  IT* EmplaceBack();
  // Storage for n elements at least, allocated now (true), so that appending
  // up to n elements moves none; false when that storage cannot be had, and
  // the list grows as it would without the call.
  bool Reserve(long n);
  long Capacity() const { return capacity; }
  void PushFront(IT val) { PushAt(std::move(val), 0); }
  void PushAt(IT val, long ix);
  void Remove(long ix);

  bool Find(IT& val) const { return IndexFirst(val) >= 0; }
  long IndexFirst(IT& val) const {
    for (long i = 0; i < r * c; ++i)
      if (v[i] == val) return i;
    return -1;
  }

  IT& First() { return (*this)(0); }
  IT& Last() { return (*this)(r * c - 1); }

  myList& operator=(const myList& rhs);
  myList& operator=(IT val) {
    for (long i = 0; i < r * c; ++i) v[i] = val;
    return *this;
  }

  IT& operator()(long i);
  const IT& operator()(long i) const { return const_cast<myList&>(*this)(i); }
  IT& operator()(long i, long j) { return (*this)(i * c + j); }

  // Element by element; a list of other dimensions ends the run.
  myList& operator+=(const myList& rhs) {
    return Apply(rhs, "Operator:   myList::+=", [](IT& a, const IT& b) { a += b; });
  }
  myList& operator-=(const myList& rhs) {
    return Apply(rhs, "Operator:   myList::-=", [](IT& a, const IT& b) { a -= b; });
  }
  myList& operator*=(const myList& rhs) {
    return Apply(rhs, "Operator:   myList::*=", [](IT& a, const IT& b) { a *= b; });
  }
  myList& operator/=(const myList& rhs) {
    return Apply(rhs, "Operator:   myList::/=", [](IT& a, const IT& b) { a /= b; });
  }
  myList& operator+=(const IT& val) {
    for (long i = 0; i < r * c; ++i) v[i] += val;
    return *this;
  }
  myList& operator-=(const IT& val) {
    for (long i = 0; i < r * c; ++i) v[i] -= val;
    return *this;
  }
  myList& operator*=(const IT& val) {
    for (long i = 0; i < r * c; ++i) v[i] *= val;
    return *this;
  }
  myList& operator/=(const IT& val) {
    for (long i = 0; i < r * c; ++i) v[i] /= val;
    return *this;
  }

  bool operator==(const myList& rhs) const {
    if (r != rhs.r || c != rhs.c) return false;
    for (long i = 0; i < r * c; ++i)
      if (!(v[i] == rhs.v[i])) return false;
    return true;
  }
  bool operator!=(const myList& rhs) const { return !(*this == rhs); }

 private:
  static IT* Allocate(long n, const char* routine);
  template <class Op>
  myList& Apply(const myList& rhs, const char* routine, Op op) {
    if (r != rhs.r || c != rhs.c) {
      char msg[128];
      std::snprintf(msg, sizeof msg, "List dimensions not equal: (%ld,%ld) and (%ld,%ld)",
                    static_cast<long>(r), static_cast<long>(c), static_cast<long>(rhs.r),
                    static_cast<long>(rhs.c));
      ProgramError(routine, msg, false);
    }
    for (long i = 0; i < r * c; ++i) op(v[i], rhs.v[i]);
    return *this;
  }
  bool IsTwoDimensional() const { return r >= 2 && c >= 2; }
  // Room for at least `need` elements; the storage grows geometrically so that appending
  // one element at a time costs amortised constant time.
  void Grow(long need);
  // Moves the elements into fresh storage for `room` elements.
  void MoveTo(IT* fresh, long room);
  // Where the next element of PushBack goes; nullptr when the list takes none.
  IT* Slot();
  // Counts the element constructed at Slot().
  void Added();
  void ShrinkByOne();
  // Destroys the elements, last to first, and frees the storage.
  void Release();

  std::int32_t r = 0;
  std::int32_t c = 0;
  IT* v = nullptr;
  // Storage for `capacity` elements, of which the first r*c are constructed.
  std::int32_t capacity = 0;
};

template <class IT>
IT* myList<IT>::Allocate(long n, const char* routine) {
  void* p = ::operator new(static_cast<size_t>(n > 0 ? n : 1) * sizeof(IT), std::nothrow);
  if (p == nullptr) ProgramError(routine, "Not enough memory for the list", false);
  return static_cast<IT*>(p);
}

template <class IT>
void myList<IT>::Release() {
  for (long i = static_cast<long>(r) * c - 1; i >= 0; --i) v[i].~IT();
  ::operator delete(v);
  v = nullptr;
  capacity = 0;
}

template <class IT>
void myList<IT>::Resize(long newRows, long newCols) {
  if (newRows == r && newCols == c) return;
  const long long n = static_cast<long long>(newRows) * newCols;
  if (newRows < 0 || newCols < 0 || n > INT32_MAX)
    ProgramError("Function:   myList::Resize(long,long)", "List dimensions not valid", false);
  IT* fresh = Allocate(static_cast<long>(n), "Function:   myList::Resize(long,long)");
  for (long long i = 0; i < n; ++i) new (fresh + i) IT;  // plain types stay uninitialised
  Release();
  v = fresh;
  r = static_cast<std::int32_t>(newRows);
  c = static_cast<std::int32_t>(newCols);
  capacity = static_cast<std::int32_t>(n);
}

template <class IT>
void myList<IT>::MoveTo(IT* fresh, long room) {
  const long n = static_cast<long>(r) * c;
  for (long i = 0; i < n; ++i) new (fresh + i) IT(std::move(v[i]));
  Release();
  v = fresh;
  capacity = static_cast<std::int32_t>(room);
}

template <class IT>
void myList<IT>::Grow(long need) {
  if (need <= capacity) return;
  if (need >= INT32_MAX)
    ProgramError("Function:   myList::PushBack(IT)", "List too long for its index", false);
  long long grown = static_cast<long long>(capacity) * 2;
  if (grown < need) grown = need;
  if (grown < 8) grown = 8;
  if (grown > INT32_MAX - 1) grown = INT32_MAX - 1;
  MoveTo(Allocate(static_cast<long>(grown), "Function:   myList::PushBack(IT)"),
         static_cast<long>(grown));
}

template <class IT>
bool myList<IT>::Reserve(long n) {
  if (n <= capacity) return true;
  if (n >= INT32_MAX) return false;
  void* p = ::operator new(static_cast<size_t>(n) * sizeof(IT), std::nothrow);
  if (p == nullptr) return false;
  MoveTo(static_cast<IT*>(p), n);
  return true;
}

template <class IT>
void myList<IT>::ShrinkByOne() {
  if (c == 1)
    --r;
  else if (r == 1)
    --c;
  if (r == 0 || c == 0) r = c = 0;
}

template <class IT>
IT* myList<IT>::Slot() {
  if (IsTwoDimensional()) {
    ProgramWarning("Function:   myList::PushBack(IT)", "PushBack function works for 1-D lists!");
    return nullptr;
  }
  // An empty list becomes a single element; a column grows down, a row along the row.
  // A list with one dimension 0 and the other 2 or more keeps counting no element.
  const bool empty = r == 0 && c == 0;
  if (!empty && c != 1 && r != 1) return nullptr;
  const long n = static_cast<long>(r) * c;
  Grow(n + 1);
  return v + n;
}

template <class IT>
void myList<IT>::Added() {
  if (r == 0 && c == 0)
    r = c = 1;
  else if (c == 1)
    ++r;
  else
    ++c;
}

template <class IT>
void myList<IT>::PushBack(IT val) {
  IT* slot = Slot();
  if (slot == nullptr) return;
  new (slot) IT(std::move(val));
  Added();
}

template <class IT>
IT* myList<IT>::EmplaceBack() {
  IT* slot = Slot();
  if (slot == nullptr) return nullptr;
  new (slot) IT();
  Added();
  return slot;
}

template <class IT>
void myList<IT>::PushAt(IT val, long ix) {
  const long n = r * c;
  if (ix < 0 || ix > n) return;
  PushBack(val);
  if (r * c != n + 1) return;
  for (long i = n; i > ix; --i) std::swap(v[i], v[i - 1]);
}

template <class IT>
void myList<IT>::Remove(long ix) {
  const char* routine = "Function:   myList::Remove(long)";
  char msg[160];
  if (IsTwoDimensional()) {
    ProgramWarning(routine, "Remove function works for 1-D lists!");
    return;
  }
  if (ix < 0) {
    std::snprintf(msg, sizeof msg, "Index of to-be-removed item must not be negative: i=%ld", ix);
    ProgramWarning(routine, msg);
    return;
  }
  const long n = r * c;
  if (ix >= n) {
    std::snprintf(msg, sizeof msg, "Index of to-be-removed item not in range: i=%ld not in [0,%ld]",
                  ix, n - 1);
    ProgramWarning(routine, msg);
    return;
  }
  for (long i = ix; i + 1 < n; ++i) v[i] = std::move(v[i + 1]);
  v[n - 1].~IT();
  ShrinkByOne();
}

template <class IT>
myList<IT>& myList<IT>::operator=(const myList& rhs) {
  if (this == &rhs) return *this;
  if (r != rhs.r || c != rhs.c) {
    const long n = static_cast<long>(rhs.r) * rhs.c;
    IT* fresh = Allocate(n, "Operator:   myList::=");
    for (long i = 0; i < n; ++i) new (fresh + i) IT(rhs.v[i]);
    Release();
    v = fresh;
    r = rhs.r;
    c = rhs.c;
    capacity = static_cast<std::int32_t>(n);
    return *this;
  }
  for (long i = 0; i < r * c; ++i) v[i] = rhs.v[i];
  return *this;
}

template <class IT>
IT& myList<IT>::operator()(long i) {
  if (r == 0 || c == 0) ProgramError("Operator:   myList::()", "List is not set: dim = (0,0)", false);
  if (i < 0 || i >= r * c) {
    char msg[128];
    std::snprintf(msg, sizeof msg, "List index not in range: i=%ld not in [0,%ld]", i,
                  static_cast<long>(r) * c - 1);
    ProgramError("Operator:   myList::()", msg, false);
  }
  return v[i];
}

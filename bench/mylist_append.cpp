// Appends 1,000,000 elements to a list, one at a time, and prints the time it took.
#include <chrono>
#include <iostream>

#include "gdata/myList.h"

namespace prgutil {
extern const char ProgName[];
const char ProgName[] = "mylist_append";
}  // namespace prgutil

int main() {
  const long n = 1000000;
  auto start = std::chrono::steady_clock::now();
  myList<long> l;
  for (long i = 0; i < n; ++i) l.PushBack(i);
  double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::cout << "appended " << l.Length() << " elements in " << s << " s\n";
  return l(n - 1) == n - 1 ? 0 : 1;
}

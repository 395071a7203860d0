// Storage for the records of a coordinate file, taken from the file's size.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>

#include "functions/Prefault.h"

namespace crdscan {

// Before each record is appended, Before() makes room in the list for the
// records still to come, estimated from the file's size and the mean length
// of the record lines so far: a file of equal lines is stored in one block,
// written once, without the moves and the spare half of geometric growth.
// A file of unknown size (a pipe) grows as the list grows by itself.
class ListReserve {
 public:
  explicit ListReserve(const std::string& file) {
    std::error_code ec;
    const std::uintmax_t n = std::filesystem::file_size(file, ec);
    if (!ec) size = n;
  }

  template <class List>
  void Before(List& list, std::size_t lineLength) {
    used += lineLength + 1;
    const long n = list.Length();
    if (n > 0 && n % kAhead == 0 && n < list.Capacity()) {
      // The storage of the next records mapped in one request, a block at a
      // time so that no more is mapped than the records fill.
      const long k = list.Capacity() - n < kAhead ? list.Capacity() - n : kAhead;
      PrefaultForWriting(&list(0) + n, static_cast<std::size_t>(k) * sizeof(list(0)));
    }
    if (size == 0 || n < list.Capacity()) return;
    const long double mean = static_cast<long double>(used) / (n + 1);
    const long double rest = size > used ? static_cast<long double>(size - used) / mean : 0;
    // A file of longer lines later on takes another block at least a quarter larger.
    long double want = n + 1 + rest + 1;
    if (n > 0 && want < n + n / 4.0L) want = n + n / 4.0L;
    if (want < 2147483000.0L) list.Reserve(static_cast<long>(want));
  }

 private:
  static constexpr long kAhead = 4096;  // records
  std::uintmax_t size = 0;  // 0: not known
  std::uintmax_t used = 0;  // bytes of the record lines so far
};

}  // namespace crdscan

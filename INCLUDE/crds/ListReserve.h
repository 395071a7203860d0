// Storage for the records of a coordinate file, taken from the file's size.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>

#include "functions/Prefault.h"

namespace crdscan {

// Before the first record is appended, Before() reserves room in the list for
// as many records as the file's size can hold at the fewest bytes a record
// line takes (`shortest`, its line end included): the file is stored in one
// block, written once, without the moves of growth, whatever the lengths of
// its lines.  The block is only reserved: its pages are mapped as the records
// fill them, so the records of longer lines leave the rest untouched and
// unpaid for.  Where that block cannot be had (a system that counts reserved
// memory as used), and when a file grows while it is read, the room is
// estimated from the size and the mean length of the record lines so far.  A
// file of unknown size (a pipe) grows as the list grows by itself.
class ListReserve {
 public:
  ListReserve(const std::string& file, std::size_t shortest) {
    std::error_code ec;
    const std::uintmax_t n = std::filesystem::file_size(file, ec);
    if (!ec) size = n;
    most = (size + 1) / shortest;  // the last line may lack its line end
  }

  template <class List>
  void Before(List& list, std::size_t lineLength) {
    used += lineLength + 1;
    const long n = list.Length();
    if (n == 0 && most > 0) {
      if (most < 2147483000u) list.Reserve(static_cast<long>(most));
      most = 0;
    }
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
  std::uintmax_t most = 0;  // the records the file can hold; 0 once reserved
  std::uintmax_t used = 0;  // bytes of the record lines so far
};

}  // namespace crdscan

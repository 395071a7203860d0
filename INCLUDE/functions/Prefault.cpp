/*
 * Populates only pages lying wholly inside the block: with 4096-byte pages, 10000 bytes from
 * address 5000 give the single page from 8192 to 12288.
 */
#include "functions/Prefault.h"

#include <cstdint>

#include <sys/mman.h>
#include <unistd.h>

void PrefaultForWriting(void* p, std::size_t bytes)
{
#ifdef MADV_POPULATE_WRITE
  static const std::uintptr_t page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  const std::uintptr_t from = (reinterpret_cast<std::uintptr_t>(p) + page - 1) & ~(page - 1);
  const std::uintptr_t to = (reinterpret_cast<std::uintptr_t>(p) + bytes) & ~(page - 1);
  if (to > from) madvise(reinterpret_cast<void*>(from), to - from, MADV_POPULATE_WRITE);
#else
  (void)p;
  (void)bytes;
#endif
}

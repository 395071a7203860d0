/*
 * Picks buffer sizes from the file's length or the record count, and grows a buffer by copying its
 * text to a larger block.
 */
#include "functions/FileBuffer.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstring>

std::size_t ReadBufferSize(std::FILE* in, std::size_t room, std::size_t most)
{
  struct stat st;
  if (in == nullptr || fstat(fileno(in), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < 0)
    return most;
  const std::size_t whole = static_cast<std::size_t>(st.st_size) + room;
  return whole < most ? whole : most;
}

std::size_t WriteBufferSize(std::size_t records)
{
  // 10 records give 4096 + 5120 = 9216 bytes; from 2040 records on the cap holds.
  return std::min<std::size_t>(1 << 20, (1 << 12) + 512 * records);
}

void WidenBuffer(std::unique_ptr<char[]>& buf, std::size_t& size, std::size_t used)
{
  std::unique_ptr<char[]> wider = NewBuffer(2 * size);
  std::memcpy(wider.get(), buf.get(), used);
  buf = std::move(wider);
  size *= 2;
}

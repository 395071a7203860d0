/*
 * Sizes a read buffer through fstat: 100 bytes with room 16 and most 4096 give 116, not 4096.
 */
#include "functions/ReadBuffer.h"

#include <sys/stat.h>

std::size_t ReadBufferSize(std::FILE* in, std::size_t room, std::size_t most)
{
  struct stat st;
  if (in == nullptr || fstat(fileno(in), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < 0)
    return most;
  const std::size_t whole = static_cast<std::size_t>(st.st_size) + room;
  return whole < most ? whole : most;
}

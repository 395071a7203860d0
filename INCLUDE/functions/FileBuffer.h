// The buffers that files are read into and written through: not cleared
// before use (their text is always written before it is read), and for a
// small file about its size, so that it does not take (and, under the
// sanitizers, touch) a block meant for a big one.
#pragma once

#include <cstddef>
#include <cstdio>
#include <memory>

// The size of the buffer a file is read into: the size of the open file `in`
// plus `room`, at most `most`; `most` when the size is not known (no regular
// file, or none open).
std::size_t ReadBufferSize(std::FILE* in, std::size_t room, std::size_t most);

// The size of the buffer a result file of `records` records is written
// through: about the file's size, at most a megabyte.
std::size_t WriteBufferSize(std::size_t records);

// An uncleared buffer of `size` bytes.
inline std::unique_ptr<char[]> NewBuffer(std::size_t size)
{
  return std::make_unique_for_overwrite<char[]>(size);
}

// `buf` of `size` bytes made twice as large, its first `used` bytes kept.
void WidenBuffer(std::unique_ptr<char[]>& buf, std::size_t& size, std::size_t used);

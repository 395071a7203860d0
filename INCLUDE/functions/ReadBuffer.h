// The size of the buffer a file is read into: the file and some room after
// it, but at most a given block, so that a small file does not take (and,
// under the sanitizers, touch) a block meant for a big one.
#pragma once

#include <cstddef>
#include <cstdio>

// The size of the open file `in` plus `room`, at most `most`; `most` when the
// size is not known (no regular file, or none open).
std::size_t ReadBufferSize(std::FILE* in, std::size_t room, std::size_t most);

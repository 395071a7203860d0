// Pages of a large block mapped for writing in one request.
#pragma once

#include <cstddef>

// Asks the system to map the whole pages of [p, p + bytes) for writing now, in
// one call, instead of one page fault each when they are first written.  A
// hint only: where the system has no such request, or refuses it, the pages
// fault in as usual.  The contents are not changed.
void PrefaultForWriting(void* p, std::size_t bytes);

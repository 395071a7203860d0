// Helpers of the two passes over the data file.
#pragma once

#include <istream>

// Reads nHeader lines; false when one cannot be read or, with test, is longer than the
// 2046 characters a header line may hold.
bool SkipTabuloHeader(std::istream& in, int nHeader, bool test);

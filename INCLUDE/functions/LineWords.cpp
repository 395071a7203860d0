#include "functions/LineWords.h"

#include <bit>
#include <cstring>

#include "functions/PlainNumber.h"
#include "functions/WhiteSpace.h"

namespace {

// Bit i set where p[i] is white space, for the 64 characters at p.
std::uint64_t WhiteMask(const char* p)
{
  std::uint64_t mask = 0;
  for (int k = 0; k < 4; ++k)
    mask |= static_cast<std::uint64_t>(WhiteMask16(p + 16 * k)) << (16 * k);
  return mask;
}

}  // namespace

void LineWords::Places(std::uint64_t marks, std::uint16_t base, std::uint16_t* at, long& n)
{
  for (; marks != 0; ++n, marks &= marks - 1)
    if (n < kMaxWords) at[n] = static_cast<std::uint16_t>(base + std::countr_zero(marks));
}

bool LineWords::Split(const char* line)
{
  const std::size_t n = std::strlen(line);
  count = 0;
  if (n > kRoom) return false;
  std::memcpy(text, line, n);
  std::memset(text + n, ' ', kPad);
  long ends = 0;
  std::uint64_t before = 1;  // the place before the line counts as white space
  // Up to the group that holds the blank after the last character, where the
  // last word ends.
  for (std::size_t base = 0; base <= n; base += 64) {
    const std::uint64_t white = WhiteMask(text + base);
    const std::uint64_t after = (white << 1) | before;  // white space before each place
    before = white >> 63;
    Places(~white & after, static_cast<std::uint16_t>(base), begin, count);
    Places(white & ~after, static_cast<std::uint16_t>(base), end, ends);
  }
  return true;
}

bool LineWords::Unsigned(int k, unsigned long& v) const
{
  const char* p = text + begin[k];
  long u;
  if (!PlainInteger(p, false, u)) return false;
  v = static_cast<unsigned long>(u);
  return true;
}

bool LineWords::Signed(int k, long& v) const
{
  const char* p = text + begin[k];
  return PlainInteger(p, true, v);
}

bool LineWords::Decimal(int k, long double& v) const
{
  const char* p = text + begin[k];
  return PlainDecimal(p, v);
}

bool LineWords::Decimals(int k, int count, long double* v) const
{
  for (int j = 0; j < count; ++j)
    if (!Decimal(k + j, v[j])) return false;
  return true;
}

#include "DataFile.h"

#include <cstring>
#include <memory>

#include "PROGINC/ProgramError.h"
#include "functions/FileBuffer.h"
#include "functions/NumberRange.h"

namespace {

constexpr std::size_t kChunk = std::size_t(1) << 20;
// Header lines are kept to the buffer of the data file's layout.
constexpr std::size_t kMaxHeaderLine = 2046;
// A word is named in the error message with at most this many of its bytes.
constexpr std::size_t kShownWord = 40;

bool Digit(char c) { return c >= '0' && c <= '9'; }

// The end of the stream's number syntax at s: a sign, digits with at most one decimal point
// (at least one digit), and an exponent of a sign and digits (exponent tells whether there is
// one); nullptr when s does not begin with that form.  The text goes on to white space (a
// line ends in its line end or the one written after it), where the syntax ends at the
// latest.  Hexadecimal numbers, infinities and NaNs are no numbers of the stream.
const char* NumberEnd(const char* s, bool& exponent)
{
  if (*s == '+' || *s == '-') ++s;
  const char* const d0 = s;
  while (Digit(*s)) ++s;
  long digits = s - d0;
  if (*s == '.') {
    const char* const f0 = ++s;
    while (Digit(*s)) ++s;
    digits += s - f0;
  }
  if (digits == 0) return nullptr;
  exponent = *s == 'e' || *s == 'E';
  if (exponent) {
    ++s;
    if (*s == '+' || *s == '-') ++s;
    if (!Digit(*s)) return nullptr;
    while (Digit(*s)) ++s;
  }
  return s;
}

// A number without an exponent of at most this many characters is below 1e300.
constexpr long kSurelyFinite = 300;

}  // namespace

TabuloDataFile::TabuloDataFile(const char* name)
    : file_(std::fopen(name, "rb")),
      capacity_(ReadBufferSize(file_, 2, kChunk + 1)),
      buf_(NewBuffer(capacity_))
{
}

TabuloDataFile::~TabuloDataFile()
{
  if (file_ != nullptr) std::fclose(file_);
}

bool TabuloDataFile::NextLine()
{
  if (next_ > size_) return false;  // the last line had no line end
  start_ = next_;
  for (std::size_t from = start_;;) {
    const void* nl = std::memchr(buf_.get() + from, '\n', size_ - from);
    if (nl != nullptr) {
      end_ = static_cast<const char*>(nl) - buf_.get();
      next_ = end_ + 1;
      break;
    }
    if (eof_ || file_ == nullptr) {
      if (start_ == size_) return false;
      end_ = size_;
      next_ = size_ + 1;
      buf_[end_] = '\n';  // the scan of a number ends at white space
      break;
    }
    // Keep the line begun so far at the front and read more after it; one byte stays free
    // for the line end of a last line without one.
    std::memmove(buf_.get(), buf_.get() + start_, size_ - start_);
    size_ -= start_;
    start_ = 0;
    if (size_ + 1 >= capacity_) WidenBuffer(buf_, capacity_, size_);
    from = size_;
    const std::size_t got = std::fread(buf_.get() + size_, 1, capacity_ - 1 - size_, file_);
    if (got == 0) {
      if (std::ferror(file_)) ProgramError("Tabulo", "INPUT DATA FILE CAN NOT BE READ!");
      eof_ = true;
    }
    size_ += got;
  }
  ++line_;
  at_ = buf_.get() + start_;
  lineEnd_ = buf_.get() + end_;
  return true;
}

bool TabuloDataFile::SkipHeader(int n, bool test)
{
  for (int i = 0; i < n; ++i) {
    if (!NextLine()) return false;
    if (test && LineLength() > kMaxHeaderLine) return false;
  }
  at_ = lineEnd_;  // no word of a header line is data
  return true;
}

bool TabuloDataFile::OtherWord(long double& x)
{
  const char* b = at_;
  const char* e = b;
  while (e < lineEnd_ && !White(*e)) ++e;
  bool exponent = false;
  if (NumberEnd(b, exponent) != e) NotANumber(b, e, "IS NOT A FINITE NUMBER");
  word_.assign(b, e);
  if (std::sscanf(word_.c_str(), "%Lf", &x) != 1) NotANumber(b, e, "IS NOT A FINITE NUMBER");
  // A number of the stream's form is finite; it does not read when it lies beyond the range of
  // double (1e400, 1e5000), as in every reader of the suite.  The values are summed up to their
  // fourth powers in the extended type, so every sum and statistic then stays finite.
  if (BeyondDouble(x)) NotANumber(b, e, "IS OUT OF RANGE");
  at_ = e;
  return true;
}

bool TabuloDataFile::NextWord()
{
  while (at_ < lineEnd_ && White(*at_)) ++at_;
  if (at_ >= lineEnd_) return false;
  bool exponent = false;
  const char* end = NumberEnd(at_, exponent);
  if (end != nullptr && White(*end) && !exponent && end - at_ <= kSurelyFinite) {
    at_ = end;
    return true;
  }
  long double x;
  return OtherWord(x);
}

void TabuloDataFile::NotANumber(const char* b, const char* e, const char* what) const
{
  static const char hex[] = "0123456789ABCDEF";
  std::string shown;
  for (const char* c = b; c < e && c < b + kShownWord; ++c) {
    const auto u = static_cast<unsigned char>(*c);
    if (u >= 0x20 && u < 0x7f) {
      shown += *c;
    } else {
      shown += "\\x";
      shown += hex[u >> 4];
      shown += hex[u & 15];
    }
  }
  if (e - b > static_cast<long>(kShownWord)) shown += "...";
  const std::string msg =
      "LINE " + std::to_string(line_) + ": '" + shown + "' " + what;
  ProgramError("Tabulo", msg.c_str());
}

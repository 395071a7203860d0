#include "functions/LineReader.h"

#include <cstring>

#include "functions/FileBuffer.h"

namespace {

// The room Fill keeps free behind the text read.
constexpr std::size_t kRoom = 1 << 16;

}  // namespace

LineReader::LineReader(const std::string& file)
    : in(std::fopen(file.c_str(), "rb")),
      size(ReadBufferSize(in, kRoom + 1, 1 << 20)),
      buf(NewBuffer(size))
{
  if (in != nullptr) std::setvbuf(in, nullptr, _IONBF, 0);  // the blocks are read into buf
}

LineReader::~LineReader()
{
  if (in != nullptr) std::fclose(in);
}

// Moves the part not handed out to the front and reads more after it; the
// buffer doubles when a line fills it.  False when nothing more was read.
bool LineReader::Fill()
{
  if (eof || in == nullptr) return false;
  if (begin > 0) {
    std::memmove(buf.get(), buf.get() + begin, end - begin);
    end -= begin;
    begin = 0;
  }
  if (size - end < kRoom) WidenBuffer(buf, size, end);
  const std::size_t got = std::fread(buf.get() + end, 1, size - end - 1, in);
  if (got == 0) eof = true;
  end += got;
  return got > 0;
}

bool LineReader::Next(const char*& line, std::size_t& length)
{
  std::size_t scanned = begin;  // no line end in buf[begin, scanned)
  for (;;) {
    char* const nl =
        static_cast<char*>(std::memchr(buf.get() + scanned, '\n', end - scanned));
    if (nl != nullptr) {
      *nl = '\0';
      line = buf.get() + begin;
      length = static_cast<std::size_t>(nl - line);
      begin = static_cast<std::size_t>(nl - buf.get()) + 1;
      return true;
    }
    const std::size_t done = end - begin;
    if (!Fill()) break;
    scanned = begin + done;
  }
  if (begin == end) return false;
  buf[end] = '\0';  // a last line without a line end (Fill keeps a byte free)
  line = buf.get() + begin;
  length = end - begin;
  begin = end;
  return true;
}

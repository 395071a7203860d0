// Fast fixed-point text of long double values for the large tables and files.
//
// PutFixed(out, v, w, p) writes exactly what
//     out << std::setw(w) << std::setprecision(p) << v
// writes on a stream in fixed notation: the same digits (the exact binary
// value rounded to p decimals, ties to even), the sign of negative values that
// round to zero, the stream's fill character and adjustment; the field width
// is reset and the precision left at p, as the manipulators and the inserter
// leave them.  Values it cannot do exactly (NaN, infinities, digits |v| 10^p
// of 2^64 or more, more than 19 decimals, other stream flags) go through the
// stream's own inserter.  The stream's locale is taken to be the classic one;
// no program of the suite imbues another.  Against the inserter this takes
// about 6 % off Velmor++'s time on an ellipsoidal network of 20,000 points,
// and the digits two at a time from a table about 11 % off Kartex's on a
// million PPP records.
#pragma once

#include <cstddef>
#include <cstring>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>

void PutFixed(std::ostream& out, long double v, int w, int p);

// Text of v in fixed notation with p decimals (no field width) into buf, which
// holds at least 64 characters; returns the length, or -1 when v is not one
// that PutFixed does itself.
int FixedDigits(long double v, int p, char* buf);

// out << std::setw(w) << v for an integer.
void PutInt(std::ostream& out, long v, int w);

// A line (or several) of fields composed in memory and written at once, exactly
// as the stream's own inserters would write them field by field: in the usual
// state of a report or file stream (fixed, right-aligned, blank fill, decimal)
// the fields are padded here, in any other state they go through a string
// stream that carries the target stream's flags, fill and precision.  After
// Flush the target keeps the precision that the last number set.
//
// Every line alive is known to FlushPendingLines(), so that a report written
// past the composed text (the frame of a fatal error or of a warning) finds
// it on its stream first, as if it had been written field by field.
class FieldLine {
 public:
  explicit FieldLine(std::ostream& out);
  ~FieldLine();
  FieldLine(const FieldLine&) = delete;
  FieldLine& operator=(const FieldLine&) = delete;
  void Text(const std::string& t, int w = 0) { Text(t.data(), t.size(), w); }
  void Text(const char* t, int w = 0) { Text(t, std::strlen(t), w); }
  void Char(char c) {
    if (!fast) return SideChar(c);
    Room(1);
    row[len++] = c;
  }
  void Int(long v, int w);
  // v by reference: its bytes are read where it is stored, not from a copy just made.
  void Fixed(const long double& v, int w, int p);
  void End() { Char('\n'); }
  // Writes the composed text; with `pending` bytes or more only (0: always).
  void Flush(std::size_t pending = 0);

 private:
  void Text(const char* t, std::size_t n, int w);
  // Fixed() for the fields that are not the usual one.
  [[gnu::noinline]] void FixedOther(const long double& v, int w, int p);
  void SideChar(char c);
  // Room for n more characters.
  void Room(std::size_t n) {
    if (len + n > row.size()) Grow(n);
  }
  void Grow(std::size_t n);
  void Pad(int w, std::size_t n) {
    if (w > 0 && n < static_cast<std::size_t>(w)) {
      const std::size_t k = static_cast<std::size_t>(w) - n;
      Room(k);
      std::memset(row.data() + len, ' ', k);
      len += k;
    }
  }
  // A field of width w (0: none) for a text of n characters that put(end)
  // writes so that it ends just before end.  The usual field, whose text
  // fits, is laid as 32 blanks with the text over their end: the place of
  // the next field does not wait for the length of this text (about 7 % off
  // Kartex's time on a million PPP records).
  template <class F>
  [[gnu::always_inline]] void Field(int w, std::size_t n, F put) {
    if (w <= 32 && n <= static_cast<std::size_t>(w)) return UsualField(w, put);
    Pad(w, n);
    Room(n);
    len += n;
    put(row.data() + len);
  }
  // The usual field of width w (up to 32) whose text put(end) fits.
  template <class F>
  [[gnu::always_inline]] void UsualField(int w, F put) {
    Room(32);
    char* const at = row.data() + len;
    std::memcpy(at, kBlanks, 32);
    put(at + w);
    len += static_cast<std::size_t>(w);
  }
  static constexpr char kBlanks[33] = "                                ";
  template <class F>
  void Side(F put);

  friend void FlushPendingLines();
  std::ostream& out;
  FieldLine* older;  // the lines alive, newest first
  FieldLine* newer = nullptr;
  std::unique_ptr<std::ostringstream> side;  // made when first needed
  std::string row;                           // row[0, len) is composed
  std::size_t len = 0;
  bool fast;
  int precision = -1;
};

// Writes the text composed but not yet written by every FieldLine alive, the
// oldest first, and flushes their streams: a fatal error ends the process
// without destroying the lines (nor a result file's stream), whose text would
// be lost.
void FlushPendingLines();

// The stored password is the first line of mm.dat. The line is scanned block
// by block as the file is read, so a line of any length and a two-byte
// character split between two blocks read the same as in one piece.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace lock {

class FirstLineScanner {
 public:
  // No edit box holds a password this long (an edit box takes 30,000
  // characters, at most 60,000 bytes in code page 936), so a longer line
  // can equal no typed password and routing only needs to know that there
  // is one: the scanner keeps this many bytes and stops asking for more, so
  // that a huge mm.dat costs no more memory than a small one.
  static constexpr size_t kLongestLine = 64 * 1024 + 1;

  // Takes the next block of the file. False once the line has ended: later
  // blocks would change nothing, so the caller may stop reading.
  bool Feed(std::string_view block);

  // The line read so far, without one trailing carriage return.
  std::string Line() const;

 private:
  std::string line_;
  bool trailPending_ = false;  // the last block ended on a lead byte
  bool ended_ = false;
};

// Whether a password stored as these bytes reads back whole as the file's
// first line. A line feed, a NUL or 0x1A would end the line early and a
// trailing carriage return is dropped, so such a password, pasted in, would
// lock its owner out.
bool ReadsBackWhole(std::string_view stored);

}  // namespace lock

#include "lock/first_line.h"

#include "platform/text/text.h"

namespace lock {

bool FirstLineScanner::Feed(std::string_view block) {
  if (ended_) return false;
  size_t i = 0;
  if (trailPending_ && !block.empty()) {
    trailPending_ = false;
    i = 1;  // the trail byte of a character begun in the last block, whatever its value
  }
  size_t end = block.size();
  bool lineEnds = false;
  while (i < block.size()) {
    const unsigned char c = static_cast<unsigned char>(block[i]);
    if (platform::text::IsLeadByte(c)) {
      i += 2;
      continue;
    }
    // Line feed, NUL and the DOS end-of-file mark end the line.
    if (c == 0x0A || c == 0x00 || c == 0x1A) {
      end = i;
      lineEnds = true;
      break;
    }
    ++i;
  }
  if (!lineEnds && i > block.size()) trailPending_ = true;
  const size_t room = kLongestLine - line_.size();
  if (end > room) {
    end = room;
    lineEnds = true;
  }
  line_.append(block.data(), end);
  ended_ = lineEnds;
  return !lineEnds;
}

std::string FirstLineScanner::Line() const {
  if (!line_.empty() && line_.back() == '\r') return line_.substr(0, line_.size() - 1);
  return line_;
}

bool ReadsBackWhole(std::string_view stored) {
  FirstLineScanner scanner;
  scanner.Feed(stored);
  return scanner.Line() == stored;
}

}  // namespace lock

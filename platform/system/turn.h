// One turn at a time per file across every running copy of the program.
#pragma once

#include <memory>
#include <string>

namespace platform::system {

// Two copies of the program (two windows, two first starts) each read a file,
// change it and write it whole: without a turn each, the later write carries
// the file as it was before the other's and undoes that change. A named
// mutex per path gives the turns across processes; Windows hands it on when
// a holder ends, even killed, and its write was whole or not at all. The
// turn lasts as long as this object.
class FileTurn {
 public:
  explicit FileTurn(const std::string& path);
  ~FileTurn();
  FileTurn(const FileTurn&) = delete;
  FileTurn& operator=(const FileTurn&) = delete;
  // False when the turn could not be had within the patience (a copy stuck
  // on a share that does not answer) or the mutex could not be made.
  bool Held() const { return held_; }

 private:
  struct Mutex;
  std::unique_ptr<Mutex> mutex_;
  bool held_ = false;
};

}  // namespace platform::system

// A file layer that stops part way, as a killed program or a power cut
// leaves the disk: every call is passed to the real layer up to call N, and
// from call N on nothing more reaches the disk and every call fails. Kill
// leaves the disk exactly as the real layer left it. PowerCut in addition
// empties every file written through this layer (WriteNew, WriteAll) and not
// flushed since (Flush of that file), as NTFS and ext4 give back data that
// never reached the disk, even when a rename after the write did.
//
// A sweep runs an operation once unstopped to learn how many calls it makes,
// then once for every N from 0 to that count, each time on a fresh disk:
//
//   support::StoppingFiles probe;               // never stops
//   Operation(probe);
//   for (int n = 0; n <= probe.calls(); ++n) {
//     ... fresh folder ...
//     support::StoppingFiles files(n, support::StoppingFiles::Mode::PowerCut);
//     Operation(files);
//     files.StopNow();  // a cut after the operation still empties what it left unflushed
//     ... look at the disk through platform::system::RealFiles() ...
//   }
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/system/files.h"
#include "support/temp_dir.h"

namespace support {

class StoppingFiles : public platform::system::Files {
 public:
  enum class Mode { Kill, PowerCut };
  static constexpr int kNever = -1;

  // Stops at call `stopAt` (counted from 0: 0 lets nothing through); kNever
  // passes everything on.
  explicit StoppingFiles(int stopAt = kNever, Mode mode = Mode::Kill,
                         platform::system::Files& real = platform::system::RealFiles())
      : real_(real), stopAt_(stopAt), mode_(mode) {}

  // The calls made so far, those refused after the stop included.
  int calls() const { return calls_; }
  bool stopped() const { return stopped_; }

  // Stops here, as if the next call were call N: in PowerCut mode the
  // unflushed files are emptied now. Nothing happens a second time.
  void StopNow() {
    if (stopped_) return;
    stopped_ = true;
    if (mode_ != Mode::PowerCut) return;
    for (const std::wstring& file : unflushed_) {
      const HANDLE h = CreateFileW(Literal(file).c_str(), GENERIC_WRITE,
                                   FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, TRUNCATE_EXISTING,
                                   FILE_ATTRIBUTE_NORMAL, nullptr);
      if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
    }
    unflushed_.clear();
  }

  // After the stop a look-up answers nothing: Unknown.
  platform::system::Entry Attributes(const std::string& path) override {
    return Go() ? real_.Attributes(path) : platform::system::Entry{};
  }
  bool SetAttributes(const std::string& path, uint32_t attributes) override {
    return Go() && real_.SetAttributes(path, attributes);
  }
  std::string LongForm(const std::string& path) override { return Go() ? real_.LongForm(path) : path; }
  bool IsLink(const std::string& path) override { return Go() && real_.IsLink(path); }
  bool Exists(const std::string& path) override { return Go() && real_.Exists(path); }
  platform::system::Sized FileSize(const std::string& path) override {
    return Go() ? real_.FileSize(path) : platform::system::Sized{};
  }
  bool Move(const std::string& from, const std::string& to) override {
    if (!Go() || !real_.Move(from, to)) return false;
    Moved(from, to);
    return true;
  }
  bool MoveReplace(const std::string& from, const std::string& to) override {
    if (!Go() || !real_.MoveReplace(from, to)) return false;
    Moved(from, to);
    return true;
  }
  bool Flush(const std::string& path) override {
    if (!Go() || !real_.Flush(path)) return false;
    Forget(Full(path));
    return true;
  }
  bool Delete(const std::string& path) override {
    if (!Go() || !real_.Delete(path)) return false;
    Forget(Full(path));
    return true;
  }
  bool ReadBlocks(const std::string& path, const std::function<bool(std::string_view)>& consume) override {
    return Go() && real_.ReadBlocks(path, consume);
  }
  bool WriteAll(const std::string& path, std::string_view content) override {
    if (!Go()) return false;
    Written(path);  // truncated at least, whatever the write then came to
    return real_.WriteAll(path, content);
  }
  platform::system::NewFile WriteNew(const std::string& path, std::string_view content) override {
    if (!Go()) return platform::system::NewFile::NotCreated;
    const platform::system::NewFile result = real_.WriteNew(path, content);
    if (result == platform::system::NewFile::Written || result == platform::system::NewFile::WriteFailed) {
      Written(path);
    }
    return result;
  }

 protected:
  // Runs before call `call` (counted from 0) reaches the stop or the real
  // layer: where a test plays another copy of the program in between.
  virtual void BeforeCall(int call) { (void)call; }

 private:
  // Counts the call; false once stopped.
  bool Go() {
    BeforeCall(calls_);
    if (!stopped_ && calls_ == stopAt_) StopNow();
    ++calls_;
    return !stopped_;
  }

  // The path as Windows resolves it (its dots taken as a file function
  // takes them), without a separator at the end: the name on disk, to be
  // reached again literally through "\\?\".
  static std::wstring Full(const std::string& path) {
    const std::wstring wide = Wide(path);
    std::wstring full(32768, L'\0');
    const DWORD n = GetFullPathNameW(wide.c_str(), static_cast<DWORD>(full.size()), &full[0], nullptr);
    full.resize(n < full.size() ? n : 0);
    while (full.size() > 3 && full.back() == L'\\') full.pop_back();
    return full;
  }

  // The full path with Windows' resolution switched off.
  static std::wstring Literal(const std::wstring& full) {
    if (full.rfind(L"\\\\?\\", 0) == 0) return full;
    if (full.rfind(L"\\\\", 0) == 0) return L"\\\\?\\UNC\\" + full.substr(2);
    return L"\\\\?\\" + full;
  }

  static bool Same(const std::wstring& a, const std::wstring& b) {
    return CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(), static_cast<int>(b.size()),
                                TRUE) == CSTR_EQUAL;
  }

  // `file` is `place` itself or lies below it.
  static bool Within(const std::wstring& file, const std::wstring& place) {
    return Same(file.substr(0, place.size()), place) && (file.size() == place.size() || file[place.size()] == L'\\');
  }

  void Written(const std::string& path) {
    const std::wstring full = Full(path);
    Forget(full);
    if (!full.empty()) unflushed_.push_back(full);
  }

  void Forget(const std::wstring& full) {
    std::vector<std::wstring> kept;
    for (const std::wstring& file : unflushed_) {
      if (!Same(file, full)) kept.push_back(file);
    }
    unflushed_.swap(kept);
  }

  // What stood at `to` is gone, what lay at or below `from` is now there.
  void Moved(const std::string& from, const std::string& to) {
    const std::wstring source = Full(from), target = Full(to);
    std::vector<std::wstring> kept;
    for (const std::wstring& file : unflushed_) {
      if (Within(file, source)) {
        kept.push_back(target + file.substr(source.size()));
      } else if (!Within(file, target)) {
        kept.push_back(file);
      }
    }
    unflushed_.swap(kept);
  }

  platform::system::Files& real_;
  const int stopAt_;
  const Mode mode_;
  int calls_ = 0;
  bool stopped_ = false;
  std::vector<std::wstring> unflushed_;  // full paths of files written and not flushed since
};

}  // namespace support

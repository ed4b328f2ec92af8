// The real file functions, wide: a path reaches Windows in UTF-16 through the
// one conversion (system_text.h), its dots and backslashes unchanged, since
// the lock depends on Windows resolving "name..\" to the on-disk name "name.".
#include "platform/system/files.h"

#include <windows.h>

#include "platform/base/owners_win.h"
#include "platform/text/system_text.h"

namespace platform {
namespace {

// Whether FindFirstFileW finds the path; `data` then describes the entry.
// A failed search closes nothing, so the last error is still FindFirstFileW's.
bool Find(const std::string& path, WIN32_FIND_DATAW* data) {
  return static_cast<bool>(FindHandle(FindFirstFileW(ToWide(path).c_str(), data)));
}

constexpr DWORD kReadBlock = 4096;

class WinFiles final : public Files {
 public:
  uint32_t Attributes(const std::string& path) override {
    const DWORD a = GetFileAttributesW(ToWide(path).c_str());
    if (a == INVALID_FILE_ATTRIBUTES) Remember();
    return a;
  }

  bool Exists(const std::string& path) override {
    WIN32_FIND_DATAW data;
    return Check(Find(path, &data));
  }

  std::optional<uint64_t> FileSize(const std::string& path) override {
    WIN32_FIND_DATAW data;
    if (!Check(Find(path, &data)) || (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
      return std::nullopt;
    }
    return (uint64_t{data.nFileSizeHigh} << 32) | data.nFileSizeLow;
  }

  bool Move(const std::string& from, const std::string& to) override {
    return Check(MoveFileW(ToWide(from).c_str(), ToWide(to).c_str()) != FALSE);
  }

  bool MoveReplace(const std::string& from, const std::string& to) override {
    return Check(MoveFileExW(ToWide(from).c_str(), ToWide(to).c_str(), MOVEFILE_REPLACE_EXISTING) != FALSE);
  }

  bool Delete(const std::string& path) override {
    return Check(DeleteFileW(ToWide(path).c_str()) != FALSE);
  }

  bool ReadBlocks(const std::string& path,
                  const std::function<bool(std::string_view block)>& consume) override {
    FileHandle file(CreateFileW(ToWide(path).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!Check(static_cast<bool>(file))) return false;
    char buffer[kReadBlock];
    for (;;) {
      DWORD got = 0;
      if (!Check(ReadFile(file.Get(), buffer, kReadBlock, &got, nullptr) != FALSE)) return false;
      if (got == 0) return true;
      if (!consume(std::string_view(buffer, got))) return true;
    }
  }

  bool WriteAll(const std::string& path, std::string_view content) override {
    FileHandle file(CreateFileW(ToWide(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!Check(static_cast<bool>(file))) return false;
    return Write(file, content);
  }

  NewFile WriteNew(const std::string& path, std::string_view content) override {
    FileHandle file(CreateFileW(ToWide(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) {
      const DWORD error = GetLastError();
      // A folder of that name answers "access denied" on Windows.
      if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS ||
          (error == ERROR_ACCESS_DENIED && GetFileAttributesW(ToWide(path).c_str()) != INVALID_FILE_ATTRIBUTES)) {
        return NewFile::Exists;
      }
      lastError_ = error;
      return NewFile::NotCreated;
    }
    return Write(file, content) ? NewFile::Written : NewFile::WriteFailed;
  }

  uint32_t LastError() override { return lastError_; }

 private:
  bool Write(FileHandle& file, std::string_view content) {
    while (!content.empty()) {
      DWORD wrote = 0;
      const DWORD chunk = content.size() > 0x10000 ? 0x10000 : static_cast<DWORD>(content.size());
      if (!Check(WriteFile(file.Get(), content.data(), chunk, &wrote, nullptr) != FALSE) ||
          wrote == 0) {
        return false;
      }
      content.remove_prefix(wrote);
    }
    return Check(file.Close());
  }

  void Remember() { lastError_ = GetLastError(); }
  bool Check(bool ok) {
    if (!ok) Remember();
    return ok;
  }

  uint32_t lastError_ = 0;
};

}  // namespace

Files& RealFiles() {
  static WinFiles instance;
  return instance;
}

}  // namespace platform

// The real file functions, wide: a path reaches Windows in UTF-16 through the
// one conversion (system_text.h), its dots and backslashes unchanged, since
// the lock depends on Windows resolving "name..\" to the on-disk name "name.".
#include "platform/system/files.h"

#include <windows.h>

#include "platform/base/owners_win.h"
#include "platform/text/system_text.h"

namespace platform::system {
namespace {

// Whether FindFirstFileW finds the path; `data` then describes the entry.
// A failed search closes nothing, so the last error is still FindFirstFileW's.
bool Find(const std::string& path, WIN32_FIND_DATAW* data) {
  return static_cast<bool>(base::FindHandle(FindFirstFileW(text::ToWide(path).c_str(), data)));
}

// What a failed look-up's error says: only "no such file" and "no such
// path" are absence, and what Wine answers for the same: ERROR_INVALID_NAME
// for a name no entry can have (the literal "\\?\C:\.", a wildcard) and for
// a listing through a file ("win.ini\x", where the attribute query says 3),
// ERROR_NO_MORE_FILES for a listing that holds no such name (a link to
// nothing). Any other error (refused, shared, an I/O error, a share gone)
// leaves it unknown.
Presence FailedLookUp(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_NO_MORE_FILES:
      return Presence::Absent;
    default:
      return Presence::Unknown;
  }
}

constexpr DWORD kReadBlock = 4096;

// The text a path function writes, for the functions that answer the length
// written, or the size they need (the zero included) when the buffer is too
// small; empty when the function fails.
template <typename Call>
std::wstring GrownText(Call call) {
  std::wstring text(MAX_PATH, L'\0');
  DWORD n = call(&text[0], static_cast<DWORD>(text.size()));
  if (n >= text.size()) {
    text.assign(n, L'\0');
    n = call(&text[0], static_cast<DWORD>(text.size()));
  }
  if (n == 0 || n >= text.size()) return std::wstring();
  text.resize(n);
  return text;
}

// The path the handle's file or folder is really reached by; empty when the
// system cannot say.
std::wstring FinalPath(HANDLE handle) {
  return GrownText([handle](wchar_t* buffer, DWORD size) {
    return GetFinalPathNameByHandleW(handle, buffer, size, FILE_NAME_NORMALIZED);
  });
}

class WinFiles final : public Files {
 public:
  Entry Attributes(const std::string& path) override {
    SetLastError(0);
    const DWORD attributes = GetFileAttributesW(text::ToWide(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return {FailedLookUp(GetLastError())};
    return {Presence::There, attributes};
  }

  bool SetAttributes(const std::string& path, uint32_t attributes) override {
    return SetFileAttributesW(text::ToWide(path).c_str(), attributes) != FALSE;
  }

  std::string LongForm(const std::string& path) override {
    std::wstring whole = text::ToWide(path);
    // A wildcard would have the listing answer for another name; the "\\?\"
    // prefix, which takes the name literally, is no wildcard.
    const size_t named = whole.rfind(L"\\\\?\\", 0) == 0 ? 4 : 0;
    if (whole.empty() || whole.find_first_of(L"*?", named) != std::wstring::npos) return path;
    std::wstring resolved = GrownText(
        [&whole](wchar_t* buffer, DWORD size) { return GetLongPathNameW(whole.c_str(), buffer, size); });
    if (resolved.empty()) return path;
    // The long form keeps the letter case it was given for a name that was
    // already long; the listing has the folder's own.
    WIN32_FIND_DATAW data;
    const size_t cut = resolved.find_last_of(L"\\/");
    if (cut != std::wstring::npos && cut + 1 < resolved.size() &&
        base::FindHandle(FindFirstFileW(resolved.c_str(), &data))) {
      resolved = resolved.substr(0, cut + 1) + data.cFileName;
    }
    return text::FromWide(resolved).value_or(path);
  }

  bool IsLink(const std::string& path) override {
    const std::wstring wide = text::ToWide(path);
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return false;
    if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) return true;
    // Wine shows a Unix link to a file as a plain file (a link to a folder
    // does carry the reparse attribute), and opens what it points to: the
    // handle's final path gives it away.
    const base::FileHandle entry(CreateFileW(wide.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                             nullptr, OPEN_EXISTING,
                                             FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    if (!entry) return false;
    BY_HANDLE_FILE_INFORMATION info;
    if (GetFileInformationByHandle(entry.Get(), &info) && !(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) &&
        info.nNumberOfLinks > 1) {
      return true;
    }
    const size_t cut = wide.find_last_of(L"\\/");
    WIN32_FIND_DATAW listed;
    if (cut == std::wstring::npos || !base::FindHandle(FindFirstFileW(wide.c_str(), &listed))) return false;
    const base::FileHandle parent(CreateFileW(wide.substr(0, cut + 1).c_str(), 0,
                                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                              OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!parent) return false;
    std::wstring own = FinalPath(parent.Get());
    if (own.empty()) return false;
    if (own.back() != L'\\') own += L'\\';
    own += listed.cFileName;
    const std::wstring reached = FinalPath(entry.Get());
    return !reached.empty() && CompareStringOrdinal(own.c_str(), -1, reached.c_str(), -1, TRUE) != CSTR_EQUAL;
  }

  bool Exists(const std::string& path) override {
    WIN32_FIND_DATAW data;
    return Find(path, &data);
  }

  Sized FileSize(const std::string& path) override {
    WIN32_FIND_DATAW data;
    SetLastError(0);
    if (!Find(path, &data)) return {FailedLookUp(GetLastError())};
    if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return {Presence::Absent};
    return {Presence::There, (uint64_t{data.nFileSizeHigh} << 32) | data.nFileSizeLow};
  }

  bool Move(const std::string& from, const std::string& to) override {
    return MoveFileW(text::ToWide(from).c_str(), text::ToWide(to).c_str()) != FALSE;
  }

  bool MoveReplace(const std::string& from, const std::string& to) override {
    return MoveFileExW(text::ToWide(from).c_str(), text::ToWide(to).c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != FALSE;
  }

  bool Flush(const std::string& path) override {
    // The data waits in the system's cache whoever wrote it: any handle of
    // the file flushes it, so this one shares with whatever else is open.
    const base::FileHandle file(CreateFileW(text::ToWide(path).c_str(), GENERIC_WRITE,
                                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return false;
    return FlushFileBuffers(file.Get()) != FALSE;
  }

  bool Delete(const std::string& path) override {
    return DeleteFileW(text::ToWide(path).c_str()) != FALSE;
  }

  bool ReadBlocks(const std::string& path,
                  const std::function<bool(std::string_view block)>& consume) override {
    base::FileHandle file(CreateFileW(text::ToWide(path).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return false;
    char buffer[kReadBlock];
    for (;;) {
      DWORD got = 0;
      if (!ReadFile(file.Get(), buffer, kReadBlock, &got, nullptr)) return false;
      if (got == 0) return true;
      if (!consume(std::string_view(buffer, got))) return true;
    }
  }

  bool WriteAll(const std::string& path, std::string_view content) override {
    base::FileHandle file(CreateFileW(text::ToWide(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                      FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return false;
    return Write(file, content);
  }

  NewFile WriteNew(const std::string& path, std::string_view content) override {
    base::FileHandle file(
        CreateFileW(text::ToWide(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) {
      const DWORD error = GetLastError();
      // A folder of that name answers "access denied" on Windows.
      if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS ||
          (error == ERROR_ACCESS_DENIED && GetFileAttributesW(text::ToWide(path).c_str()) != INVALID_FILE_ATTRIBUTES)) {
        return NewFile::Exists;
      }
      SetLastError(error);  // the creation's reason, not the attribute probe's
      return NewFile::NotCreated;
    }
    return Write(file, content) ? NewFile::Written : NewFile::WriteFailed;
  }

 private:
  bool Write(base::FileHandle& file, std::string_view content) {
    while (!content.empty()) {
      DWORD wrote = 0;
      const DWORD chunk = content.size() > 0x10000 ? 0x10000 : static_cast<DWORD>(content.size());
      if (!WriteFile(file.Get(), content.data(), chunk, &wrote, nullptr) ||
          wrote == 0) {
        return false;
      }
      content.remove_prefix(wrote);
    }
    return file.Close();
  }
};

}  // namespace

Files& RealFiles() {
  static WinFiles instance;
  return instance;
}

}  // namespace platform::system

// Temporary folders for the tests and the disk helpers they rest on. Paths go
// through "\\?\" so that a name the operations left ending in a dot is seen,
// and removed, as the name it is on disk.
#pragma once

#include <windows.h>

#include <string>

namespace support {

// The program's text (UTF-8) <-> UTF-16.
inline std::wstring Wide(const std::string& text) {
  if (text.empty()) return std::wstring();
  const int n = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring out(n, L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), n);
  return out;
}

inline std::string Narrow(const std::wstring& text) {
  if (text.empty()) return std::string();
  const int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr,
                                    nullptr);
  std::string out(n, '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), n, nullptr, nullptr);
  return out;
}

// The path exactly, with no Windows path resolution (absolute paths only).
inline std::wstring Exact(const std::string& path) { return L"\\\\?\\" + Wide(path); }

// Deletes the folder and everything in it, read-only entries included.
inline void RemoveTree(const std::string& dir) {
  WIN32_FIND_DATAW data;
  HANDLE find = FindFirstFileW((Exact(dir) + L"\\*").c_str(), &data);
  if (find != INVALID_HANDLE_VALUE) {
    do {
      const std::wstring name = data.cFileName;
      if (name == L"." || name == L"..") continue;
      const std::string child = dir + "\\" + Narrow(name);
      SetFileAttributesW(Exact(child).c_str(), FILE_ATTRIBUTE_NORMAL);
      if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        RemoveTree(child);
      } else {
        DeleteFileW(Exact(child).c_str());
      }
    } while (FindNextFileW(find, &data));
    FindClose(find);
  }
  RemoveDirectoryW(Exact(dir).c_str());
}

// The entry's last write time; 0 when it cannot be read.
inline ULONGLONG WriteTime(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExW(Wide(path).c_str(), GetFileExInfoStandard, &data)) return 0;
  return (ULONGLONG(data.ftLastWriteTime.dwHighDateTime) << 32) | data.ftLastWriteTime.dwLowDateTime;
}

// Gives the entry an old, fixed write time, so that a rewrite, even with
// equal bytes, shows. False when it could not.
inline bool AgeFile(const std::string& path) {
  HANDLE file = CreateFileW(Wide(path).c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  const SYSTEMTIME old = {2001, 2, 0, 3, 4, 5, 6, 0};
  FILETIME time;
  const bool aged = SystemTimeToFileTime(&old, &time) && SetFileTime(file, nullptr, nullptr, &time);
  CloseHandle(file);
  return aged;
}

// A fresh, empty folder %TEMP%\<prefix><process id>-<n><suffix>, removed with
// everything in it. Whether it could be made is for the test to check.
class TempDir {
 public:
  explicit TempDir(const std::string& prefix = "talvenor-", const std::string& suffix = "") {
    static unsigned counter = 0;
    char base[MAX_PATH] = {};
    const DWORD n = GetTempPathA(MAX_PATH, base);
    std::string dir(base, n < MAX_PATH ? n : 0);
    if (!dir.empty() && dir.back() == '\\') dir.pop_back();
    path_ = dir + "\\" + prefix + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(++counter) + suffix;
    RemoveTree(path_);
    created_ = CreateDirectoryW(Exact(path_).c_str(), nullptr) != FALSE;
    if (!created_) error_ = GetLastError();
  }
  ~TempDir() { RemoveTree(path_); }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "\\" + name; }
  bool created() const { return created_; }
  DWORD error() const { return error_; }  // of the failed creation

 private:
  std::string path_;
  bool created_ = false;
  DWORD error_ = 0;
};

}  // namespace support

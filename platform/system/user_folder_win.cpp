/*
 * Finds the per-user folder for the program's files and makes folders there. The first lookup only
 * builds a path; MakeFolder then creates it, treating a folder already there as success.
 */
#include "platform/system/user_folder.h"

#include <windows.h>
#include <shlobj.h>

#include "platform/base/system_calls_win.h"
#include "platform/text/system_text.h"

namespace platform::system {

std::optional<std::string> UserDataFolder() {
  wchar_t local[MAX_PATH];
  if (FAILED(base::late::SHGetFolderPathW(nullptr, CSIDL_LOCAL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, local))) {
    return std::nullopt;
  }
  std::wstring folder(local);
  if (folder.empty()) return std::nullopt;
  // Adds a separator only when missing, so a root such as "C:\" gives "C:\Talvenor" without a
  // doubled backslash.
  if (folder.back() != L'\\') folder += L'\\';
  return text::FromWide(folder + L"Talvenor");
}

bool MakeFolder(const std::string& path) {
  if (CreateDirectoryW(text::ToWide(path).c_str(), nullptr)) return true;
  // CreateDirectoryW also fails when the folder already exists; the attribute check counts that as
  // success, but a file of that name gives false.
  const DWORD attributes = GetFileAttributesW(text::ToWide(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace platform::system

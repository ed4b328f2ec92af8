// Functions found at run time, in one place. Only for platform/*_win.cpp and
// about/*_win.cpp.
//
// Two kinds. Functions newer than Windows 7, or that the import libraries do
// not offer (ntdll's RtlDecompressBuffer), are looked up in a system library
// the process has already loaded, so that the program still starts where
// they are missing. And the libraries the program needs only once it runs
// (OLE, the shell) are not imported: the loader would map them, and what they
// import in turn, before our first line, searching beside the executable
// first, and a Downloads folder holds whatever strangers left there. They are
// loaded from System32 on first use instead, after the entry has taken the
// executable's folder out of the search (RestrictLibrarySearch).
#pragma once

#include <windows.h>
#include <ole2.h>
#include <oleauto.h>
#include <shellapi.h>
#include <shlobj.h>

namespace platform::base {

// The function `name` of the loaded module `module` as type F, or nullptr.
template <typename F>
[[nodiscard]] F SystemFunction(const wchar_t* module, const char* name) {
  HMODULE m = GetModuleHandleW(module);
  return m ? reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(m, name))) : nullptr;
}

// Libraries are looked for in System32 alone from here on, for every load
// that names no folder and for what a loaded library imports:
// SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32) where the system
// has it (Windows 7 needs its update KB2533623), else SetDllDirectoryW(L""),
// which at least drops the current directory. The entry calls it first.
void RestrictLibrarySearch();

// The system library `name` (a bare file name) from System32, loaded on the
// first call and kept for the life of the process; nullptr when it cannot be
// loaded. Its own imports come from System32 too.
[[nodiscard]] HMODULE SystemLibrary(const wchar_t* name);

// The function `name` of the system library `library`, loaded from System32
// when first needed, as type F; nullptr when either is missing.
template <typename F>
[[nodiscard]] F LateFunction(const wchar_t* library, const char* name) {
  HMODULE m = SystemLibrary(library);
  return m ? reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(m, name))) : nullptr;
}

// The functions of ole32, oleaut32 and shell32 the program calls, under their
// own names, each found once. One whose library cannot be had fails as its
// own failure reads (E_FAIL, nullptr, 0) and does nothing.
namespace late {

[[nodiscard]] HRESULT OleInitialize(LPVOID reserved);
void OleUninitialize();
[[nodiscard]] HRESULT CoCreateInstance(REFCLSID clsid, LPUNKNOWN outer, DWORD context, REFIID iid, LPVOID* object);
void CoTaskMemFree(LPVOID memory);
[[nodiscard]] HRESULT OleSetContainedObject(LPUNKNOWN unknown, BOOL contained);
[[nodiscard]] HRESULT RegisterDragDrop(HWND window, LPDROPTARGET target);
[[nodiscard]] HRESULT RevokeDragDrop(HWND window);
void ReleaseStgMedium(LPSTGMEDIUM medium);
[[nodiscard]] BSTR SysAllocStringLen(const OLECHAR* text, UINT length);
void SysFreeString(BSTR text);
[[nodiscard]] UINT DragQueryFileW(HDROP drop, UINT index, LPWSTR file, UINT size);
[[nodiscard]] PIDLIST_ABSOLUTE SHBrowseForFolderW(LPBROWSEINFOW info);
[[nodiscard]] HRESULT SHGetNameFromIDList(PCIDLIST_ABSOLUTE item, SIGDN form, PWSTR* name);
[[nodiscard]] HRESULT SHGetFolderPathW(HWND owner, int folder, HANDLE token, DWORD flags, LPWSTR path);
[[nodiscard]] HINSTANCE ShellExecuteW(HWND owner, LPCWSTR verb, LPCWSTR file, LPCWSTR parameters, LPCWSTR directory,
                                      INT show);

}  // namespace late

}  // namespace platform::base

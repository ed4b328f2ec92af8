/*
 * Sets where libraries are searched for and loads system libraries from System32 by bare name. It
 * also gives each ole32, oleaut32 and shell32 function the program calls a function of the same
 * name in late. Each of those finds its target once, in a function-local static set on its first
 * call, and forwards to it. When the library or the function cannot be had, it answers with that
 * function's own failure value (E_FAIL, nullptr, 0) or does nothing.
 */
#include "platform/base/system_calls_win.h"

#include <cwchar>

namespace platform::base {

// kernel32 is loaded in every process, so SystemFunction can look the function up without loading
// anything. SetDllDirectoryW(L"") runs only when the function is missing or its call fails.
void RestrictLibrarySearch() {
  using SetDefaults = BOOL(WINAPI*)(DWORD);
  const auto setDefaults = SystemFunction<SetDefaults>(L"kernel32.dll", "SetDefaultDllDirectories");
  if (setDefaults && setDefaults(LOAD_LIBRARY_SEARCH_SYSTEM32)) return;
  SetDllDirectoryW(L"");
}

HMODULE SystemLibrary(const wchar_t* name) {
  // Loading an already loaded library only counts it once more.
  HMODULE module = LoadLibraryExW(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
  // A system without the LOAD_LIBRARY_SEARCH flags rejects them with ERROR_INVALID_PARAMETER. Any
  // other failure, such as a missing file, comes back as nullptr without the full path being
  // tried.
  if (module || GetLastError() != ERROR_INVALID_PARAMETER) return module;
  // A system without the search flags: by its full path, its imports looked
  // for in that folder first.
  wchar_t path[MAX_PATH];
  const UINT n = GetSystemDirectoryW(path, MAX_PATH);
  // The path needs the folder, one backslash, the name and a terminating null. A 19-character
  // folder and a 9-character name take 19 + 1 + 9 = 29 characters plus the null, and 29 is under
  // MAX_PATH.
  if (n == 0 || n + 1 + wcslen(name) >= MAX_PATH) return nullptr;
  path[n] = L'\\';
  wcscpy(path + n + 1, name);
  return LoadLibraryExW(path, nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}

namespace late {

// The function of that name in the library, found at the first call.
#define TALVENOR_LATE(library, name) \
  static const auto call = LateFunction<decltype(&::name)>(library, #name)

HRESULT OleInitialize(LPVOID reserved) {
  TALVENOR_LATE(L"ole32.dll", OleInitialize);
  return call ? call(reserved) : E_FAIL;
}

void OleUninitialize() {
  TALVENOR_LATE(L"ole32.dll", OleUninitialize);
  if (call) call();
}

HRESULT CoCreateInstance(REFCLSID clsid, LPUNKNOWN outer, DWORD context, REFIID iid, LPVOID* object) {
  TALVENOR_LATE(L"ole32.dll", CoCreateInstance);
  // With no function to call, *object is still set to null, so a caller that reads it after E_FAIL
  // finds no stale pointer. SHGetNameFromIDList below does the same for *name.
  if (call) return call(clsid, outer, context, iid, object);
  *object = nullptr;
  return E_FAIL;
}

void CoTaskMemFree(LPVOID memory) {
  TALVENOR_LATE(L"ole32.dll", CoTaskMemFree);
  if (call) call(memory);
}

HRESULT OleSetContainedObject(LPUNKNOWN unknown, BOOL contained) {
  TALVENOR_LATE(L"ole32.dll", OleSetContainedObject);
  return call ? call(unknown, contained) : E_FAIL;
}

HRESULT RegisterDragDrop(HWND window, LPDROPTARGET target) {
  TALVENOR_LATE(L"ole32.dll", RegisterDragDrop);
  return call ? call(window, target) : E_FAIL;
}

HRESULT RevokeDragDrop(HWND window) {
  TALVENOR_LATE(L"ole32.dll", RevokeDragDrop);
  return call ? call(window) : E_FAIL;
}

void ReleaseStgMedium(LPSTGMEDIUM medium) {
  TALVENOR_LATE(L"ole32.dll", ReleaseStgMedium);
  if (call) call(medium);
}

BSTR SysAllocStringLen(const OLECHAR* text, UINT length) {
  TALVENOR_LATE(L"oleaut32.dll", SysAllocStringLen);
  return call ? call(text, length) : nullptr;
}

void SysFreeString(BSTR text) {
  TALVENOR_LATE(L"oleaut32.dll", SysFreeString);
  if (call) call(text);
}

UINT DragQueryFileW(HDROP drop, UINT index, LPWSTR file, UINT size) {
  TALVENOR_LATE(L"shell32.dll", DragQueryFileW);
  return call ? call(drop, index, file, size) : 0;
}

PIDLIST_ABSOLUTE SHBrowseForFolderW(LPBROWSEINFOW info) {
  TALVENOR_LATE(L"shell32.dll", SHBrowseForFolderW);
  return call ? call(info) : nullptr;
}

HRESULT SHGetNameFromIDList(PCIDLIST_ABSOLUTE item, SIGDN form, PWSTR* name) {
  TALVENOR_LATE(L"shell32.dll", SHGetNameFromIDList);
  if (call) return call(item, form, name);
  *name = nullptr;
  return E_FAIL;
}

HRESULT SHGetFolderPathW(HWND owner, int folder, HANDLE token, DWORD flags, LPWSTR path) {
  TALVENOR_LATE(L"shell32.dll", SHGetFolderPathW);
  return call ? call(owner, folder, token, flags, path) : E_FAIL;
}

HINSTANCE ShellExecuteW(HWND owner, LPCWSTR verb, LPCWSTR file, LPCWSTR parameters, LPCWSTR directory, INT show) {
  TALVENOR_LATE(L"shell32.dll", ShellExecuteW);
  // Above 32 is success; 0 is "out of memory", the failure it has.
  return call ? call(owner, verb, file, parameters, directory, show) : nullptr;
}

#undef TALVENOR_LATE

}  // namespace late

}  // namespace platform::base

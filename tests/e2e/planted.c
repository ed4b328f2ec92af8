/* A stranger's library under a system library's name: when any process
   loads it, it leaves a mark beside itself, "<its name>.loaded", and does
   nothing else. It needs kernel32 alone, so that no other planted name is
   pulled in by its own imports. Built once more as a stranger's skin engine
   (PLANTED_ENGINE), with the entry point the program calls. */
#include <windows.h>

BOOL WINAPI PlantedMain(HINSTANCE self, DWORD reason, LPVOID reserved) {
  (void)reserved;
  if (reason != DLL_PROCESS_ATTACH) return TRUE;
  WCHAR path[MAX_PATH + 16];
  DWORD n = GetModuleFileNameW(self, path, MAX_PATH);
  if (n == 0 || n >= MAX_PATH) return TRUE;
  DWORD dot = n;
  while (dot > 0 && path[dot - 1] != L'.' && path[dot - 1] != L'\\') --dot;
  if (dot == 0 || path[dot - 1] != L'.') dot = n + 1;
  const WCHAR tail[] = L"loaded";
  for (DWORD i = 0; i < sizeof tail / sizeof tail[0]; ++i) path[dot + i] = tail[i];
  path[dot - 1] = L'.';
  HANDLE mark = CreateFileW(path, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
  if (mark != INVALID_HANDLE_VALUE) CloseHandle(mark);
  return TRUE;
}

#ifdef PLANTED_ENGINE
__declspec(dllexport) int WINAPI SkinH_AttachEx(const char* skin, const char* extra) {
  (void)skin;
  (void)extra;
  return 1;
}
#endif

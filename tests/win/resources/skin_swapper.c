/* Another process of the same user, as a stranger who can write the run
   directory would act. "file STRANGER ENGINE": renames its own library over
   the engine (replacing). "folder STRANGER FOLDER": renames the engine's
   folder away and makes a new one of its name holding its own library as
   SkinH_EL.dll. Exit code 0 when it did, else the system's error. */
#include <windows.h>
#include <shellapi.h>

int main(void) {
  int count = 0;
  wchar_t** args = CommandLineToArgvW(GetCommandLineW(), &count);
  if (!args || count != 4) return -1;
  if (lstrcmpW(args[1], L"file") == 0) {
    return MoveFileExW(args[2], args[3], MOVEFILE_REPLACE_EXISTING) ? 0 : (int)GetLastError();
  }
  wchar_t away[MAX_PATH], engine[MAX_PATH];
  lstrcpynW(away, args[3], MAX_PATH - 8);
  lstrcatW(away, L".away");
  lstrcpynW(engine, args[3], MAX_PATH - 16);
  lstrcatW(engine, L"\\SkinH_EL.dll");
  if (!MoveFileExW(args[3], away, 0) || !CreateDirectoryW(args[3], NULL) || !CopyFileW(args[2], engine, FALSE))
    return (int)GetLastError();
  return 0;
}

// The executable's load configuration, for GNU ld, which writes none of its
// own: the linker points the image's load-configuration directory at the
// symbol _load_config_used. (Visual Studio's run-time library brings its own,
// and /DEPENDENTLOADFLAG:0x800 sets the same field there.)
//
// It carries one thing: DependentLoadFlags = LOAD_LIBRARY_SEARCH_SYSTEM32, so
// that the libraries the loader maps for our imports, and theirs, come from
// System32 only, never from the folder the executable was started from
// (Windows 10 1607 and later; older systems read the structure and ignore the
// field). The structure is the 72-byte form every Windows since XP reads;
// the field sits where older headers name it Reserved1.
#include <windows.h>

#include <cstddef>

namespace {

struct LoadConfig32 {
  DWORD Size;
  DWORD TimeDateStamp;
  WORD MajorVersion;
  WORD MinorVersion;
  DWORD GlobalFlagsClear;
  DWORD GlobalFlagsSet;
  DWORD CriticalSectionDefaultTimeout;
  DWORD DeCommitFreeBlockThreshold;
  DWORD DeCommitTotalFreeThreshold;
  DWORD LockPrefixTable;
  DWORD MaximumAllocationSize;
  DWORD VirtualMemoryThreshold;
  DWORD ProcessHeapFlags;
  DWORD ProcessAffinityMask;
  WORD CSDVersion;
  WORD DependentLoadFlags;
  DWORD EditList;
  DWORD SecurityCookie;
  DWORD SEHandlerTable;
  DWORD SEHandlerCount;
};
static_assert(sizeof(LoadConfig32) == 0x48, "the 72-byte load configuration");
static_assert(offsetof(LoadConfig32, DependentLoadFlags) == 0x36, "where the loader reads the flags");

}  // namespace

// The name the linker looks for (with i386's leading underscore added:
// __load_config_used). Kept through --gc-sections by the program's link
// options (app/CMakeLists.txt).
extern "C" const LoadConfig32 _load_config_used = {
    sizeof(LoadConfig32), 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, LOAD_LIBRARY_SEARCH_SYSTEM32, 0, 0, 0, 0,
};

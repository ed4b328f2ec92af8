// The OLE owner: OleUninitialize runs only after a successful OleInitialize,
// so a thread whose COM apartment was set up otherwise keeps it.
#include <windows.h>
#include <ole2.h>

#include <gtest/gtest.h>

#include <thread>

#include "platform/system/process.h"
// Both headers in one file: a second OleSession among the owners would not compile.
#include "platform/base/owners_win.h"

namespace {

TEST(OleSession, UninitializesOnlyWhatItInitialized) {
  std::thread([] {
    // OLE needs a single-threaded apartment; on a multithreaded one it fails.
    ASSERT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_OK);
    {
      const platform::system::OleSession ole;
      // Refused on this apartment: still the multithreaded one, as before.
      EXPECT_EQ(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), RPC_E_CHANGED_MODE);
    }
    // Still initialised by us: a second initialise only counts up. (Wine
    // ignores an unbalanced OleUninitialize; Windows would uninitialise COM.)
    EXPECT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_FALSE);
    CoUninitialize();
    CoUninitialize();
  }).join();
  std::thread([] {
    {
      const platform::system::OleSession ole;
      // The session's single-threaded apartment: a second initialise only counts up.
      EXPECT_EQ(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), S_FALSE);
      CoUninitialize();
    }
    // Uninitialised again: the thread may choose its apartment afresh.
    EXPECT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_OK);
    CoUninitialize();
  }).join();
}

}  // namespace

// Entry of every GoogleTest executable run under Wine. OLE is initialised as
// a single-threaded apartment, as in the program itself.
#include <windows.h>
#include <ole2.h>

#include <gtest/gtest.h>

#include <cstdio>

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Without OLE every drop-target and web-box test would fail for a reason
  // of its own: say the real one.
  const HRESULT ole = OleInitialize(nullptr);
  if (FAILED(ole)) {
    std::fprintf(stderr, "OleInitialize failed with 0x%08lX\n", static_cast<unsigned long>(ole));
    return 2;
  }
  const int rc = RUN_ALL_TESTS();
  OleUninitialize();
  return rc;
}

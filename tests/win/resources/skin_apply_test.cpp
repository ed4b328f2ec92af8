// ApplySkin: binding the engine in the run directory, the call it makes, and
// the fatal error when the engine is not usable. Stand-in DLLs
// (skin_probe.cpp) take the engine's place: this test executable carries no
// engine, so each case says which bytes are "the carried engine" (Carry), and
// only a file of exactly those bytes is ever loaded.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/system/system_parameters.h"
#include "resources/embedded.h"
#include "resources/skin.h"
#include "support/import_hook.h"
#include "support/resources_doubles.h"

using namespace testing_resources;

namespace {

struct ProbeRecord {
  int calls;
  char skinPath[1024];
  bool extraWasEmptyText;
};

const char kFatalText[] =
    "运行时出错!\r\n\r\n错误信息：无法找到指定DLL库文件“SkinH_EL.dll”中的输出命令“SkinH_AttachEx”\r\n";

std::string ProbeDll() { return ExecutableDirectory() + "\\skin_probe.dll"; }
std::string NoAttachDll() { return ExecutableDirectory() + "\\skin_probe_noattach.dll"; }
std::string StrangerDll() { return ExecutableDirectory() + "\\skin_probe_stranger.dll"; }

void Place(const std::string& dll, const TempDir& dir) {
  ASSERT_TRUE(CopyFileA(dll.c_str(), (dir / "SkinH_EL.dll").c_str(), FALSE)) << dll;
}

// These bytes stand for the engine the program carries, as if unpacked from
// its resource.
void Carry(const std::string& bytes) {
  const resources::EmbeddedFile& engine = resources::SkinEngineFile();
  engine.unpacked = bytes;
  engine.unpackedYet = true;
}

bool WasLoaded() {
  char value[4] = {};
  return GetEnvironmentVariableA("SKIN_PROBE_LOADED", value, sizeof value) > 0;
}

const ProbeRecord* RecordOf(HMODULE probe) {
  using Getter = const ProbeRecord*(__stdcall*)();
  void* address = reinterpret_cast<void*>(GetProcAddress(probe, "Probe_Record"));
  return address ? reinterpret_cast<Getter>(address)() : nullptr;
}

// The module of that file, if it is loaded.
HMODULE Loaded(const std::string& path) { return GetModuleHandleA(path.c_str()); }

// The program runs with the run directory as its current directory.
class CurrentDirectory {
 public:
  explicit CurrentDirectory(const std::string& dir) {
    GetCurrentDirectoryA(MAX_PATH, old_);
    SetCurrentDirectoryA(dir.c_str());
  }
  ~CurrentDirectory() { SetCurrentDirectoryA(old_); }

 private:
  char old_[MAX_PATH] = {};
};

class ApplySkinTest : public ::testing::Test {
 protected:
  void SetUp() override { SetEnvironmentVariableA("SKIN_PROBE_LOADED", nullptr); }
  void TearDown() override { ReleaseSkinEngine(); }
};

struct FatalRow {
  const char* label;
  std::string carried;  // the bytes of the engine the program carries
  std::function<void(const TempDir&)> prepare;
  bool loads;  // the file is loaded (its DllMain runs)
};

// Anything but the carried engine is never loaded, however well it would
// serve: ApplySkin then ends start-up as for a missing one. (Extraction has
// put the carried engine in its place before, where a folder could take it.)
TEST_F(ApplySkinTest, UnusableEngineIsFatal) {
  const std::string probe = FileBytes(ProbeDll()), noAttach = FileBytes(NoAttachDll());
  ASSERT_GT(probe.size(), 4096u);
  const FatalRow rows[] = {
      {"no SkinH_EL.dll anywhere", probe, [](const TempDir&) {}, false},
      {"a junk file named SkinH_EL.dll", probe,
       [](const TempDir& dir) { WriteWholeFile(dir / "SkinH_EL.dll", "MZ but no library at all"); }, false},
      {"a stranger's library with SkinH_AttachEx", noAttach, [](const TempDir& dir) { Place(ProbeDll(), dir); },
       false},
      {"the carried engine cut short", probe,
       [&](const TempDir& dir) { WriteWholeFile(dir / "SkinH_EL.dll", probe.substr(0, probe.size() / 2)); }, false},
      {"the carried engine with a byte more", probe,
       [&](const TempDir& dir) { WriteWholeFile(dir / "SkinH_EL.dll", probe + "x"); }, false},
      {"a carried engine without SkinH_AttachEx", noAttach, [](const TempDir& dir) { Place(NoAttachDll(), dir); },
       true},
  };
  for (const FatalRow& row : rows) {
    SCOPED_TRACE(row.label);
    SetEnvironmentVariableA("SKIN_PROBE_LOADED", nullptr);
    Carry(row.carried);
    TempDir dir;
    row.prepare(dir);
    CurrentDirectory cd(dir.path());
    TestContext test(dir.path());
    const std::string dll = dir / "SkinH_EL.dll";
    bool releasedBeforeMessage = false;
    test.interaction.onMessage = [&](const Message&) { releasedBeforeMessage = !Loaded(dll); };

    EXPECT_FALSE(ApplySkin(test.ctx));

    ASSERT_EQ(test.interaction.messages.size(), 1u);
    const Message& shown = test.interaction.messages[0];
    EXPECT_EQ(shown.text, kFatalText);
    EXPECT_EQ(shown.title, "错误");
    EXPECT_EQ(shown.title, "\xE9\x94\x99\xE8\xAF\xAF");  // UTF-8, the program's text
    EXPECT_EQ(shown.icon, platform::ui::Icon::Error);
    EXPECT_EQ(WasLoaded(), row.loads);
    EXPECT_TRUE(releasedBeforeMessage);
    EXPECT_EQ(Loaded(dll), nullptr);
  }
}

TEST_F(ApplySkinTest, CallsTheEngineInTheRunDirectory) {
  Carry(FileBytes(ProbeDll()));
  TempDir dir;
  Place(ProbeDll(), dir);
  CurrentDirectory cd(dir.path());
  TestContext test(dir.path());

  EXPECT_TRUE(ApplySkin(test.ctx));

  EXPECT_TRUE(test.interaction.messages.empty());
  HMODULE engine = Loaded(dir / "SkinH_EL.dll");
  ASSERT_NE(engine, nullptr);
  const ProbeRecord* record = RecordOf(engine);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->calls, 1);
  EXPECT_STREQ(record->skinPath, (dir / "skin.she").c_str());  // missing: the engine copes
  EXPECT_TRUE(record->extraWasEmptyText);

  ReleaseSkinEngine();
  EXPECT_EQ(Loaded(dir / "SkinH_EL.dll"), nullptr);
}

// The engine is loaded from the run directory by its full path, never found
// by the system's search: one in the current directory alone is not loaded.
TEST_F(ApplySkinTest, LoadOrder) {
  const struct {
    const char* label;
    bool inRunDirectory;
    bool inCurrentDirectory;
    bool loads;
  } rows[] = {
      {"run directory only", true, false, true},
      {"current directory only: never searched", false, true, false},
      {"run directory and current directory: the run directory's", true, true, true},
  };
  Carry(FileBytes(ProbeDll()));
  for (const auto& row : rows) {
    SCOPED_TRACE(row.label);
    SetEnvironmentVariableA("SKIN_PROBE_LOADED", nullptr);
    TempDir run, other;
    if (row.inRunDirectory) Place(ProbeDll(), run);
    if (row.inCurrentDirectory) Place(ProbeDll(), other);
    CurrentDirectory cd(other.path());
    TestContext test(run.path());

    EXPECT_EQ(ApplySkin(test.ctx), row.loads);
    EXPECT_EQ(test.interaction.messages.size(), row.loads ? 0u : 1u);
    EXPECT_EQ(WasLoaded(), row.loads);
    EXPECT_EQ(Loaded(other / "SkinH_EL.dll"), nullptr);
    if (row.loads) {
      HMODULE engine = Loaded(run / "SkinH_EL.dll");
      ASSERT_NE(engine, nullptr);
      const ProbeRecord* record = RecordOf(engine);
      ASSERT_NE(record, nullptr);
      EXPECT_EQ(record->calls, 1);
      EXPECT_STREQ(record->skinPath, (run / "skin.she").c_str());
    }
    ReleaseSkinEngine();
  }
}

// Another process of the user's puts its own library in the engine's place
// at the moment the program asks Windows to load it, after the bytes were
// checked: by renaming it over the engine, or by renaming the engine's
// folder away and making a new one of its name (Wine lets a folder with a
// file open inside be renamed). The engine stays the one checked, and the
// stranger's code never runs.
struct Swap {
  const char* how;     // skin_swapper's first argument
  std::string from, to;
  bool ran = false;
  DWORD exitCode = 0;
};
Swap* g_swap = nullptr;
support::ImportHook* g_loadHook = nullptr;

HMODULE WINAPI SwapThenLoad(const wchar_t* name, HANDLE file, DWORD flags) {
  const std::wstring path = name ? name : L"";
  const std::wstring tail = L"\\SkinH_EL.dll";
  if (g_swap && !g_swap->ran && path.size() >= tail.size() &&
      path.compare(path.size() - tail.size(), tail.size(), tail) == 0) {
    g_swap->ran = true;
    std::string command = "\"" + ExecutableDirectory() + "\\skin_swapper.exe\" " + g_swap->how + " \"" +
                          g_swap->from + "\" \"" + g_swap->to + "\"";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
      WaitForSingleObject(process.hProcess, 30000);
      GetExitCodeProcess(process.hProcess, &g_swap->exitCode);
      CloseHandle(process.hProcess);
      CloseHandle(process.hThread);
    }
  }
  using Load = HMODULE(WINAPI*)(const wchar_t*, HANDLE, DWORD);
  return g_loadHook->Original<Load>()(name, file, flags);
}

TEST_F(ApplySkinTest, AnEngineSwappedBetweenCheckAndLoadIsNeverLoaded) {
  Carry(FileBytes(ProbeDll()));
  for (const char* how : {"file", "folder"}) {
    SCOPED_TRACE(how);
    SetEnvironmentVariableA("SKIN_STRANGER_LOADED", nullptr);
    TempDir dir, strangers;
    Place(ProbeDll(), dir);
    ASSERT_TRUE(CopyFileA(StrangerDll().c_str(), (strangers / "stranger.dll").c_str(), FALSE));
    TestContext test(dir.path());
    Swap swap{how, strangers / "stranger.dll", std::string(how) == "file" ? dir / "SkinH_EL.dll" : dir.path()};
    support::ImportHook hook("kernel32.dll", "LoadLibraryExW", reinterpret_cast<void*>(&SwapThenLoad));
    ASSERT_TRUE(hook.Hooked());
    g_swap = &swap;
    g_loadHook = &hook;

    const bool applied = ApplySkin(test.ctx);
    g_swap = nullptr;

    EXPECT_TRUE(swap.ran);
    EXPECT_NE(swap.exitCode, 0u) << "the stranger's swap was let through";
    char value[4] = {};
    EXPECT_EQ(GetEnvironmentVariableA("SKIN_STRANGER_LOADED", value, sizeof value), 0u) << "the stranger's code ran";
    EXPECT_TRUE(applied);
    EXPECT_TRUE(test.interaction.messages.empty());
    HMODULE engine = Loaded(dir / "SkinH_EL.dll");
    ASSERT_NE(engine, nullptr);
    const ProbeRecord* record = RecordOf(engine);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->calls, 1);
    EXPECT_TRUE(FileBytes(dir / "SkinH_EL.dll") == FileBytes(ProbeDll())) << "the engine was replaced";
    ReleaseSkinEngine();
    // A swap that did go through leaves the old folder beside the new one.
    support::RemoveTree(dir.path() + ".away");
  }
}

// What the system reports, as a test sets it: Wine cannot switch high
// contrast on.
struct FakeParameters final : platform::system::SystemParameters {
  explicit FakeParameters(bool on) : highContrast(on) {}
  bool HighContrast() override { return highContrast; }
  bool highContrast;
};

// In high contrast the engine is bound but not attached: the window keeps
// the colours the user chose. A missing engine ends start-up all the same.
TEST_F(ApplySkinTest, HighContrastKeepsTheSystemColours) {
  const struct {
    const char* label;
    bool highContrast;
    bool engine;  // a usable engine in the run directory
    bool applied;
    int attachCalls;
  } rows[] = {
      {"usual colours: attached", false, true, true, 1},
      {"high contrast: bound, not attached", true, true, true, 0},
      {"high contrast without an engine: the same fatal error", true, false, false, 0},
  };
  Carry(FileBytes(ProbeDll()));
  for (const auto& row : rows) {
    SCOPED_TRACE(row.label);
    TempDir dir;
    if (row.engine) Place(ProbeDll(), dir);
    CurrentDirectory cd(dir.path());
    TestContext test(dir.path());
    FakeParameters system(row.highContrast);

    EXPECT_EQ(ApplySkin(test.ctx, system), row.applied);

    EXPECT_EQ(test.interaction.messages.size(), row.applied ? 0u : 1u);
    if (row.engine) {
      HMODULE engine = Loaded(dir / "SkinH_EL.dll");
      ASSERT_NE(engine, nullptr);
      const ProbeRecord* record = RecordOf(engine);
      ASSERT_NE(record, nullptr);
      EXPECT_EQ(record->calls, row.attachCalls);
    }
    ReleaseSkinEngine();
  }
}

}  // namespace

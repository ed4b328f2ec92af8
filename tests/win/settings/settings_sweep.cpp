// Cut off at any instant: an option click and a first start are stopped at
// every call they make into the file layer in turn, as a killed program
// leaves the disk and as a power cut does (what was written and not flushed
// comes back empty). The settings file, and the carried files of the first
// start, are then whole or absent, and a fresh program starts and reads
// them. Two copies of the program are played the same way: the second runs
// whole, on a thread of its own, from each call of the first.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "app/settings_tab.h"
#include "platform/system/user_folder.h"
#include "platform/text/system_text.h"
#include "resources/embedded.h"
#include "settings_support.h"
#include "support/stopping_files.h"

namespace control = app::control;

namespace settings_test {
namespace {

using support::StoppingFiles;

const std::string kFileTail = "\\\xE9\x85\x8D\xE7\xBD\xAE\xE6\x96\x87\xE4\xBB\xB6.ini";  // \配置文件.ini

std::string InFile(const std::string& text) { return platform::text::ToCodePage936(text).value(); }
const std::string kFirstStart = InFile("[配置]\r\n置前=假\r\n右键菜单=真\r\n退出=假\r\n");
const std::string kExitOn = InFile("[配置]\r\n置前=假\r\n右键菜单=真\r\n退出=真\r\n");

const char* ModeName(StoppingFiles::Mode mode) { return mode == StoppingFiles::Mode::Kill ? "killed" : "power cut"; }

// The per-user folder, where a start that finds the run directory refusing
// puts its files; emptied of ours before and after every point.
std::string UserFolder() { return platform::system::UserDataFolder().value_or(""); }

void ClearUserFolder() {
  for (const char* tail : {"\\SkinH_EL.dll", "\\skin.she", "\\gy.swf"})
    DeleteFileW(support::Wide(UserFolder() + tail).c_str());
  DeleteFileW(support::Wide(UserFolder() + kFileTail).c_str());
}

class SweepTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ClearMenuEntry();
    ClearUserFolder();
  }
  void TearDown() override {
    ClearMenuEntry();
    ClearUserFolder();
  }
};

// A settings call through `files` in place of the harness's own layer.
app::Context Through(Harness& h, platform::system::Files& files) {
  return app::Context{h.surface, h.interaction, files, h.profile, h.registry, h.ctx.program};
}

// The settings file is one of the texts it may hold, or absent (nothing of
// its name in either place).
void ExpectWholeOrAbsent(const std::string& path, const std::vector<std::string>& whole) {
  std::string bytes;
  if (!ReadBytes(path, &bytes)) {
    EXPECT_FALSE(IsFile(UserFolder() + kFileTail)) << "a settings file in the user folder";
    return;
  }
  bool known = false;
  for (const std::string& w : whole) known = known || bytes == w;
  EXPECT_TRUE(known) << "the settings file is not whole: " << bytes.size() << " bytes";
}

// ---- An option click ------------------------------------------------------

// The exit box checked, on a file the first start wrote.
void Click(Harness& h, platform::system::Files& files) {
  app::Context ctx = Through(h, files);
  h.surface.checked[control::kExitBox] = true;
  OnExitOptionClicked(ctx);
}

int SweepClick(StoppingFiles::Mode mode) {
  int calls = 0;
  {
    TempDir dir("-sweep-click");
    WriteBytes(dir.path() + kFileTail, kFirstStart);
    Harness h(dir.path());
    StoppingFiles probe;
    Click(h, probe);
    calls = probe.calls();
  }
  for (int n = 0; n <= calls; ++n) {
    SCOPED_TRACE(std::string("click, ") + ModeName(mode) + " at call " + std::to_string(n) + " of " +
                 std::to_string(calls));
    TempDir dir("-sweep-click");
    const std::string path = dir.path() + kFileTail;
    WriteBytes(path, kFirstStart);
    Harness h(dir.path());
    h.interaction.messagesExpected = true;
    StoppingFiles files(n, mode);
    Click(h, files);
    files.StopNow();

    ExpectWholeOrAbsent(path, {kFirstStart, kExitOn});
    // A click that said nothing stored its option; one that was refused
    // left the box as the file still has it.
    const bool said = !h.interaction.messages.empty();
    EXPECT_EQ(h.surface.checked[control::kExitBox], !said);
    if (!said) {
      EXPECT_EQ(BytesOf(path), kExitOn);
    }
    // A fresh program reads the file and stores the next click.
    Harness next(dir.path());
    LoadSettings(next.ctx);
    EXPECT_EQ(next.surface.checked[control::kExitBox], BytesOf(path) == kExitOn);
    next.surface.checked[control::kKeepOnTopBox] = true;
    OnKeepOnTopClicked(next.ctx);
    EXPECT_TRUE(next.surface.checked[control::kKeepOnTopBox]);
    if (::testing::Test::HasFailure()) break;  // one point is enough to read
  }
  return calls + 1;
}

TEST_F(SweepTest, AClickStoppedAtAnyCallLeavesAWholeFile) {
  for (const auto mode : {StoppingFiles::Mode::Kill, StoppingFiles::Mode::PowerCut}) {
    std::cout << "swept an option click, " << ModeName(mode) << ": " << SweepClick(mode) << " points\n";
  }
}

// ---- A first start ----------------------------------------------------------

const resources::EmbeddedFile* const kCarried[] = {&resources::SkinEngineFile(), &resources::SkinFile(),
                                                   &resources::MovieFile()};

// The first start's steps that touch the disk, in their order. What each
// step answers is not asked: the sweep judges the disk it leaves.
void FirstStart(Harness& h, platform::system::Files& files) {
  const std::string& run = h.ctx.program.runDirectory;
  (void)resources::ExtractEmbeddedFile(files, run, resources::SkinEngineFile());
  (void)resources::ExtractEmbeddedFile(files, run, resources::SkinFile());
  app::Context ctx = Through(h, files);
  LoadSettings(ctx);
  (void)resources::ExtractEmbeddedFile(files, run, resources::MovieFile());
}

// Every carried file beside the executable is whole or absent; none went to
// the user folder, since the run directory took files until the stop.
void ExpectCarriedWholeOrAbsent(const std::string& run) {
  for (const resources::EmbeddedFile* file : kCarried) {
    std::string bytes;
    if (ReadBytes(run + file->tail, &bytes)) {
      EXPECT_TRUE(bytes == file->Content()) << file->tail << " is not whole: " << bytes.size() << " bytes";
    }
    EXPECT_FALSE(IsFile(UserFolder() + file->tail)) << file->tail;
  }
}

int SweepFirstStart(StoppingFiles::Mode mode) {
  int calls = 0;
  {
    TempDir dir("-sweep-first");
    Harness h(dir.path());
    StoppingFiles probe;
    FirstStart(h, probe);
    calls = probe.calls();
    ClearUserFolder();
  }
  for (int n = 0; n <= calls; ++n) {
    SCOPED_TRACE(std::string("first start, ") + ModeName(mode) + " at call " + std::to_string(n) + " of " +
                 std::to_string(calls));
    ClearMenuEntry();
    TempDir dir("-sweep-first");
    {
      Harness h(dir.path());
      StoppingFiles files(n, mode);
      FirstStart(h, files);
      files.StopNow();
    }
    ExpectCarriedWholeOrAbsent(dir.path());
    ExpectWholeOrAbsent(dir.path() + kFileTail, {kFirstStart});

    // The next start finishes what was cut: every file whole beside the
    // executable, the options as a first start leaves them.
    Harness next(dir.path());
    FirstStart(next, next.files);
    for (const resources::EmbeddedFile* file : kCarried) {
      EXPECT_TRUE(BytesOf(dir.path() + file->tail) == file->Content()) << file->tail;
    }
    EXPECT_EQ(BytesOf(dir.path() + kFileTail), kFirstStart);
    EXPECT_TRUE(next.surface.checked[control::kMenuBox]);
    EXPECT_EQ(UserCommand(), WithZero("\"" + dir.path() + "\\Talvenor.exe\" \"%1\""));
    ClearUserFolder();
    if (::testing::Test::HasFailure()) break;
  }
  return calls + 1;
}

TEST_F(SweepTest, AFirstStartStoppedAtAnyCallLeavesWholeFilesAndTheNextStartFinishes) {
  for (const auto mode : {StoppingFiles::Mode::Kill, StoppingFiles::Mode::PowerCut}) {
    std::cout << "swept a first start, " << ModeName(mode) << ": " << SweepFirstStart(mode) << " points\n";
  }
}

// ---- Two copies at once -----------------------------------------------------

// Passes every call on, and at call N starts the other copy's whole run on a
// thread of its own, giving it a moment before going on: the other copy
// either finishes first or waits for this one's turn at the file.
class Interleaved : public StoppingFiles {
 public:
  Interleaved(int at, std::function<void()> other) : at_(at), other_(std::move(other)) {}
  ~Interleaved() override { Join(); }
  void Join() {
    if (thread_.joinable()) thread_.join();
  }


 private:
  void BeforeCall(int call) override {
    if (call != at_ || thread_.joinable()) return;
    HANDLE done = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    thread_ = std::thread([this, done] {
      other_();
      SetEvent(done);
    });
    WaitForSingleObject(done, 200);
    CloseHandle(done);
  }
  int at_;
  std::function<void()> other_;
  std::thread thread_;
};

struct Race {
  const char* name;
  bool fileBefore;  // the first start's file is there before
  void (*first)(Harness&, platform::system::Files&);
  void (*second)(Harness&);
  std::string after;  // the file both leave
};

// Two windows: keep on top in one, exit in the other.
void ClickOnTop(Harness& h, platform::system::Files& files) {
  app::Context ctx = Through(h, files);
  LoadSettings(ctx);
  h.surface.checked[control::kKeepOnTopBox] = true;
  OnKeepOnTopClicked(ctx);
}
void ClickExit(Harness& h) {
  LoadSettings(h.ctx);
  h.surface.checked[control::kExitBox] = true;
  OnExitOptionClicked(h.ctx);
}
void StartOnly(Harness& h, platform::system::Files& files) {
  app::Context ctx = Through(h, files);
  LoadSettings(ctx);
}

TEST_F(SweepTest, TwoCopiesAtOnceLoseNothingAtAnyCall) {
  const Race races[] = {
      {"options clicked in two windows", true, ClickOnTop, ClickExit,
       InFile("[配置]\r\n置前=真\r\n右键菜单=真\r\n退出=真\r\n")},
      // The second starts first too, and clicks: its click stands.
      {"two first starts in one folder", false, StartOnly, ClickExit, kExitOn},
  };
  for (const Race& race : races) {
    int calls = 0;
    {
      TempDir dir("-race");
      if (race.fileBefore) WriteBytes(dir.path() + kFileTail, kFirstStart);
      Harness h(dir.path());
      StoppingFiles probe;
      race.first(h, probe);
      calls = probe.calls();
    }
    for (int at = 0; at <= calls; ++at) {
      SCOPED_TRACE(std::string(race.name) + ", the second copy from call " + std::to_string(at));
      ClearMenuEntry();
      TempDir dir("-race");
      const std::string path = dir.path() + kFileTail;
      if (race.fileBefore) WriteBytes(path, kFirstStart);
      Harness first(dir.path()), second(dir.path());
      {
        Interleaved files(at, [&second, &race] { race.second(second); });
        race.first(first, files);
        files.Join();
      }
      if (at == calls) race.second(second);
      EXPECT_EQ(BytesOf(path), race.after);
      Harness next(dir.path());
      LoadSettings(next.ctx);
      EXPECT_TRUE(next.surface.checked[control::kExitBox]);
      if (::testing::Test::HasFailure()) break;
    }
    std::cout << "raced " << race.name << ": the second copy at each of " << calls + 1 << " points\n";
  }
}

}  // namespace
}  // namespace settings_test

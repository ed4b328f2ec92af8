// Our SkinH_EL.dll, extracted and bound as the program does it (the carried
// file, ExtractEmbeddedFile, ApplySkin), seen through real windows: the
// colours they answer and the pixels they put on screen.
#include <windows.h>
#include <commctrl.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "resources/embedded.h"
#include "resources/skin.h"
#include "skin_test_window.h"
#include "support/resources_doubles.h"

using namespace testing_resources;
using namespace testing_skin;

namespace {

// The brush colour and text colour a parent gives back for a control; brush is CLR_INVALID when
// the answer holds no brush.
struct Answer {
  COLORREF brush;
  COLORREF text;
};

// What `parent` answers for `control` (WM_CTLCOLOR*), read off a scratch DC.
Answer AskColour(HWND parent, UINT msg, HWND control) {
  HDC dc = CreateCompatibleDC(nullptr);
  // A marker text colour: if the handler never sets one, GetTextColor reads back RGB(1, 2, 3)
  // rather than some colour the handler could have chosen.
  SetTextColor(dc, RGB(1, 2, 3));
  // WM_CTLCOLOR* takes the DC as wParam and the control as lParam, and its result is the brush to
  // paint with.
  auto brush = reinterpret_cast<HBRUSH>(SendMessageA(parent, msg, reinterpret_cast<WPARAM>(dc),
                                                     reinterpret_cast<LPARAM>(control)));
  LOGBRUSH lb = {};
  // The brush's colour comes from its LOGBRUSH; with a null brush the read fails and lb stays
  // zeroed, which is why the next line checks brush itself.
  GetObjectA(brush, sizeof lb, &lb);
  Answer a = {brush ? lb.lbColor : CLR_INVALID, GetTextColor(dc)};
  // Only the scratch DC is freed; the brush belongs to whoever answered.
  DeleteDC(dc);
  return a;
}

// The colour at each probe of a frame.
struct Look {
  // One pixel colour per probe point that TestFrame::Points gives, in the same order LookOf and
  // SkinnedLook fill them.
  COLORREF background, label, edit, prompt, buttonFace, checkSquare, tabPage, otherTab;
};

Look LookOf(TestFrame& frame) {
  // Repainting first makes the capture show the current state, such as a skin just attached or
  // just unloaded.
  Redraw(frame.hwnd());
  const Capture shot(frame.hwnd());
  const TestFrame::Probes p = frame.Points();
  return {shot.At(p.background), shot.At(p.label),      shot.At(p.edit),    shot.At(p.prompt),
          shot.At(p.buttonFace), shot.At(p.checkSquare), shot.At(p.tabPage), shot.At(p.otherTab)};
}

// Each probe is compared through Hex and named, so a failure says which part of which window drew
// the wrong colour.
void ExpectLook(const Look& got, const Look& want, const char* which) {
  SCOPED_TRACE(which);
  EXPECT_EQ(Hex(got.background), Hex(want.background)) << "window background";
  EXPECT_EQ(Hex(got.label), Hex(want.label)) << "label";
  EXPECT_EQ(Hex(got.edit), Hex(want.edit)) << "edit box";
  EXPECT_EQ(Hex(got.prompt), Hex(want.prompt)) << "prompt box";
  EXPECT_EQ(Hex(got.buttonFace), Hex(want.buttonFace)) << "button face";
  EXPECT_EQ(Hex(got.checkSquare), Hex(want.checkSquare)) << "check box square";
  EXPECT_EQ(Hex(got.tabPage), Hex(want.tabPage)) << "tab page";
  EXPECT_EQ(Hex(got.otherTab), Hex(want.otherTab)) << "tab that is not current";
}

// The colours a skin should give at each probe: the label sits on the window background, the check
// square and edit share the edit background, and the prompt keeps kPromptGrey because the frame
// answers its own colour for it.
Look SkinnedLook(const SkinSpec& s) {
  return {s.Get(kWindowBackground), s.Get(kWindowBackground), s.Get(kEditBackground), kPromptGrey,
          s.Get(kButtonFace),       s.Get(kEditBackground),   s.Get(kWindowBackground), s.Get(kTabBackground)};
}

// A run directory holding the engine as the program extracts it.
class SkinEngineTest : public ::testing::Test {
 protected:
  // The engine reaches dir_ through the same extraction the program uses, and must land as a file,
  // not a directory.
  void SetUp() override {
    ExtractEmbeddedFile(test_.ctx, SkinEngineFile());
    ASSERT_TRUE(IsFile(dir_ / "SkinH_EL.dll"));
  }
  // Releasing after every test means the next one attaches to a freshly loaded engine.
  void TearDown() override { ReleaseSkinEngine(); }

  static bool IsFile(const std::string& path) {
    const DWORD a = GetFileAttributesA(path.c_str());
    return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
  }

  // dir_ is declared before test_, so it is built first and its path exists when test_ is
  // constructed from it.
  TempDir dir_;
  TestContext test_{dir_.path()};
};

TEST_F(SkinEngineTest, ExportsAttachUndecorated) {
  HMODULE engine = LoadLibraryA((dir_ / "SkinH_EL.dll").c_str());
  ASSERT_NE(engine, nullptr);
  // The plain name must resolve while both stdcall-decorated forms with 8 bytes of arguments must
  // not, so the engine is bound by its undecorated name.
  for (const std::string name : {"SkinH_AttachEx", "SkinH_AttachExW"}) {
    SCOPED_TRACE(name);
    EXPECT_NE(GetProcAddress(engine, name.c_str()), nullptr);
    EXPECT_EQ(GetProcAddress(engine, (name + "@8").c_str()), nullptr);
    EXPECT_EQ(GetProcAddress(engine, ("_" + name + "@8").c_str()), nullptr);
  }
  FreeLibrary(engine);
}

struct SkinRow {
  const char* label;
  // Puts (or not) something at the skin path; returns the skin expected to
  // show, or nullptr when the default look must stay.
  std::function<const SkinSpec*(const std::string& skinPath)> prepare;
};

TEST_F(SkinEngineTest, SkinFilesAndTheLookTheyGive) {
  // Static so the captureless row lambdas below can reach it.
  static const SkinSpec loud = LoudSkin();
  static SkinSpec shipped;
  ASSERT_TRUE(ParseSkinSpec(std::string(SkinFile().Content()), shipped));
  // Each row built by write puts the given bytes at the skin path and expects the default look, as
  // for a file the engine refuses.
  const auto write = [](const std::string& bytes) {
    return [bytes](const std::string& path) -> const SkinSpec* {
      WriteWholeFile(path, bytes);
      return nullptr;
    };
  };
  // Copies of the test skin each spoiled one way: a colour entry removed, a later major version,
  // and a button colour only two bytes long.
  SkinSpec noText = loud, version2 = loud, badColour = loud;
  noText.entries.erase(kWindowText);
  version2.major = 2;
  badColour.entries[kButtonFace] = "\x10\x20";
  std::string flipped = loud.Bytes();
  // A single flipped bit at offset 12 of an otherwise valid skin.
  flipped[12] ^= 0x40;
  const std::string loudBytes = loud.Bytes();

  const SkinRow rows[] = {
      {"our test skin",
       [](const std::string& path) {
         WriteWholeFile(path, loud.Bytes());
         return &loud;
       }},
      {"the shipped skin",
       [](const std::string& path) {
         WriteWholeFile(path, std::string(SkinFile().Content()));
         return &shipped;
       }},
      {"no skin file", [](const std::string&) -> const SkinSpec* { return nullptr; }},
      {"a directory of that name",
       [](const std::string& path) -> const SkinSpec* {
         CreateDirectoryA(path.c_str(), nullptr);
         return nullptr;
       }},
      {"an empty file", write("")},
      {"garbage", write(std::string("\x4d\x5a\x90\x00 not a skin at all, just bytes \xff\xfe", 36))},
      {"only the magic", write(".SHE")},
      {"cut short", write(loudBytes.substr(0, loudBytes.size() - 7))},
      {"one byte changed", write(flipped)},
      {"a later major version", write(version2.Bytes())},
      {"a required colour missing", write(noText.Bytes())},
      {"a colour of the wrong length", write(badColour.Bytes())},
  };
  for (const SkinRow& row : rows) {
    SCOPED_TRACE(row.label);
    // Any directory or file left by the previous row is removed, so each row starts with nothing
    // at the skin path.
    const std::string skinPath = dir_ / "skin.she";
    RemoveTree(skinPath);
    DeleteFileA(skinPath.c_str());
    const SkinSpec* expected = row.prepare(skinPath);

    // This window exists before attaching, so its look here is the default one every failing skin
    // must leave unchanged.
    TestFrame before("SkinFrameBefore", 0, 0);
    before.Show();
    const Look plain = LookOf(before);
    const Answer promptBefore = AskColour(before.hwnd(), WM_CTLCOLORSTATIC, before.Control(kPrompt));

    // ApplySkin succeeds for every row: no state of the skin file makes start-up fatal.
    ASSERT_TRUE(ApplySkin(test_.ctx));
    // A class first seen when its window is created, after the attaching.
    TestFrame after("SkinFrameAfter", 440, 0);
    after.Show();

    // A refused or missing skin must leave both windows exactly as the unskinned frame looked.
    const Look want = expected ? SkinnedLook(*expected) : plain;
    ExpectLook(LookOf(before), want, "window made before attaching");
    ExpectLook(LookOf(after), want, "window made after attaching");

    // The frame's own answer for its prompt box passes through untouched.
    const Answer prompt = AskColour(before.hwnd(), WM_CTLCOLORSTATIC, before.Control(kPrompt));
    // The prompt's brush is compared with the answer given before attaching, and its text with
    // kPromptText.
    EXPECT_EQ(Hex(prompt.brush), Hex(promptBefore.brush));
    EXPECT_EQ(Hex(prompt.text), Hex(kPromptText));
    // Only a skin that took effect changes what the frame answers for its label and edit box.
    if (expected) {
      const Answer label = AskColour(after.hwnd(), WM_CTLCOLORSTATIC, after.Control(kLabel));
      EXPECT_EQ(Hex(label.brush), Hex(expected->Get(kWindowBackground)));
      EXPECT_EQ(Hex(label.text), Hex(expected->Get(kWindowText)));
      const Answer edit = AskColour(after.hwnd(), WM_CTLCOLOREDIT, after.Control(kEdit));
      EXPECT_EQ(Hex(edit.brush), Hex(expected->Get(kEditBackground)));
      EXPECT_EQ(Hex(edit.text), Hex(expected->Get(kEditText)));
    }

    // Unloading the engine gives every window its own look back.
    ReleaseSkinEngine();
    // Both windows, including the one made while attached, must go back to the plain look.
    ExpectLook(LookOf(before), plain, "made before, after unloading");
    ExpectLook(LookOf(after), plain, "made after, after unloading");
  }
}

// The engine's drawn button follows its state: pressed, disabled, checked.
TEST_F(SkinEngineTest, DrawnControlsFollowTheirState) {
  const SkinSpec loud = LoudSkin();
  // The skin is written before ApplySkin, since the engine reads it when attaching.
  WriteWholeFile(dir_ / "skin.she", loud.Bytes());
  ASSERT_TRUE(ApplySkin(test_.ctx));
  TestFrame frame("SkinFrameState", 0, 0);
  frame.Show();
  const TestFrame::Probes p = frame.Points();
  HWND button = frame.Control(kButton);
  HWND check = frame.Control(kCheck);

  // BM_SETSTATE TRUE shows the button pressed; FALSE brings back the normal face colour.
  SendMessageA(button, BM_SETSTATE, TRUE, 0);
  EXPECT_EQ(Hex(Capture(frame.hwnd()).At(p.buttonFace)), Hex(loud.Get(kButtonPressed))) << "pressed";
  SendMessageA(button, BM_SETSTATE, FALSE, 0);
  EXPECT_EQ(Hex(Capture(frame.hwnd()).At(p.buttonFace)), Hex(loud.Get(kButtonFace))) << "released";

  // The check mark crosses the square's middle.
  const POINT middle = {180 + 6, 60};
  SendMessageA(check, BM_SETCHECK, BST_CHECKED, 0);
  Redraw(frame.hwnd());
  EXPECT_EQ(Hex(Capture(frame.hwnd()).At(middle)), Hex(loud.Get(kAccent))) << "checked";
  SendMessageA(check, BM_SETCHECK, BST_UNCHECKED, 0);
  EXPECT_EQ(Hex(Capture(frame.hwnd()).At(middle)), Hex(loud.Get(kEditBackground))) << "unchecked";

  // A disabled box's square is framed in the disabled colour.
  EnableWindow(check, FALSE);
  Redraw(frame.hwnd());
  // The pixel at x = 180 is the square's frame rather than its inside.
  EXPECT_EQ(Hex(Capture(frame.hwnd()).At({180, 60})), Hex(loud.Get(kDisabledText))) << "disabled";
}

// Windows the system makes for us on this thread: a message box and the
// folder browser. A timer looks at the dialog while it is up, then closes it.
struct DialogVisit {
  // Everything starts invalid or unseen, so a dialog the timer never reached fails on seen rather
  // than on a colour.
  COLORREF dialogBrush = CLR_INVALID;
  COLORREF corner = CLR_INVALID;
  COLORREF treeBackground = CLR_INVALID;
  bool seen = false;
};

// The timer callback has no data argument, so the visit is reached through this pointer, set only
// while a row runs.
DialogVisit* g_visit = nullptr;

// "#32770" is the system dialog class; returning FALSE stops the enumeration at the first visible
// one.
BOOL CALLBACK FindDialog(HWND hwnd, LPARAM found) {
  char cls[16] = {};
  GetClassNameA(hwnd, cls, sizeof cls);
  if (lstrcmpA(cls, "#32770") == 0 && IsWindowVisible(hwnd)) {
    *reinterpret_cast<HWND*>(found) = hwnd;
    return FALSE;
  }
  return TRUE;
}

// Runs from the dialog's own modal loop; until the dialog is visible it returns and fires again
// 300 ms later.
void CALLBACK VisitDialog(HWND, UINT, UINT_PTR timer, DWORD) {
  HWND dialog = nullptr;
  EnumThreadWindows(GetCurrentThreadId(), FindDialog, reinterpret_cast<LPARAM>(&dialog));
  if (!dialog) return;
  // Killed once found, so each dialog is looked at only once.
  KillTimer(nullptr, timer);
  Redraw(dialog);
  g_visit->seen = true;
  g_visit->dialogBrush = AskColour(dialog, WM_CTLCOLORDLG, dialog).brush;
  g_visit->corner = Capture(dialog).At({2, 2});
  if (HWND tree = FindWindowExA(dialog, nullptr, WC_TREEVIEWA, nullptr))
    g_visit->treeBackground = static_cast<COLORREF>(SendMessageA(tree, TVM_GETBKCOLOR, 0, 0));
  // Both commands are posted so that whichever one the dialog takes closes it and row.open
  // returns.
  PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
  PostMessageA(dialog, WM_COMMAND, IDOK, 0);
}

TEST_F(SkinEngineTest, SystemDialogsAreSkinned) {
  const SkinSpec loud = LoudSkin();
  WriteWholeFile(dir_ / "skin.she", loud.Bytes());
  ASSERT_TRUE(ApplySkin(test_.ctx));

  const struct {
    const char* label;
    std::function<void()> open;
    bool hasTree;
  } rows[] = {
      {"message box", [] { MessageBoxA(nullptr, "正文", "提示", MB_OK | MB_ICONINFORMATION | MB_TASKMODAL); }, false},
      {"folder browser",
       [] {
         BROWSEINFOA info = {};
         info.lpszTitle = "选择文件夹";
         info.ulFlags = BIF_RETURNONLYFSDIRS;
         if (LPITEMIDLIST chosen = SHBrowseForFolderA(&info)) CoTaskMemFree(chosen);
       },
       true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.label);
    DialogVisit visit;
    g_visit = &visit;
    // A thread timer with no window: the modal loop inside row.open dispatches it to VisitDialog.
    const UINT_PTR timer = SetTimer(nullptr, 0, 300, VisitDialog);
    row.open();
    // Stops the timer even when no dialog was ever found.
    KillTimer(nullptr, timer);
    g_visit = nullptr;
    ASSERT_TRUE(visit.seen);
    EXPECT_EQ(Hex(visit.dialogBrush), Hex(loud.Get(kWindowBackground)));
    EXPECT_EQ(Hex(visit.corner), Hex(loud.Get(kWindowBackground)));
    if (row.hasTree) {
      EXPECT_EQ(Hex(visit.treeBackground), Hex(loud.Get(kEditBackground)));
    }
  }
}

}  // namespace

// The vocabulary of a form: the stored description of a window and its
// controls. Plain data, no Windows headers; the window toolkit
// (form_build_win.cpp) builds windows from it and tests read it.
#pragma once

#include <cstddef>

#include "platform/base/window_handle.h"

namespace platform::ui::form {

// What each kind is in Windows is one row of control_kinds_win.cpp.
enum class Kind {
  Edit,              // EDIT
  Button,            // push button
  CheckBox,          // automatic check box
  Label,             // STATIC
  TransparentLabel,  // STATIC drawn over the tab's background, no input
  DropTarget,        // no window: the main window's OLE drop target
  Browser,           // the HTML browser box, made by the form's makeBrowser
};

enum Flag : unsigned {
  kDisabled = 1u << 0,
  kPassword = 1u << 1,
  kMultiLine = 1u << 2,
  kCentred = 1u << 3,
  kInvisible = 1u << 4,
  kChecked = 1u << 5,
  kGreyBackground = 1u << 6,  // RGB(236, 236, 236) behind the text
};

struct Font {
  const char* face;  // the program's text (UTF-8), wide at CreateFontW
  int pixelHeight;   // character height in pixels
  int charset;       // Windows charset number; 134 = GB2312
};

struct Control {
  const char* name;   // the program's text (UTF-8), unique within the form
  int tab;            // 0 to Window::tabCount - 1
  Kind kind;
  int x, y;           // relative to the tab control's top-left corner
  int width, height;
  unsigned flags;     // Flag bits
  int textLimit;      // 0 = none
  const Font* font;   // nullptr = the default user-interface font
  const char* text;   // initial text or caption, nullptr = none
};

// What a screen reader calls an edit box. Windows reads an edit box by the
// label just before it in z-order, so the toolkit puts `label` (a label row
// that captions the box on its tab) there; a box with no caption gets a
// hidden label of its own that holds `text`. One of the two is given.
struct SpokenName {
  const char* box;    // an edit row's name
  const char* label;  // the caption's row, or nullptr
  const char* text;   // the hidden label's text, or nullptr
};

// Makes the window of a kind that lives above the window toolkit (the
// browser box): a child of `parent` at the given place with the given id, or
// nullptr. The form's owner, which knows both, hands it over.
using MakeControl = base::WindowHandle (*)(base::WindowHandle parent, int x, int y, int width, int height, int id);

struct Window {
  const char* title;
  int outerWidth, outerHeight;  // borders and title bar included
  int tabX, tabY, tabWidth, tabHeight;
  const Font* tabFont;
  const char* const* tabCaptions;
  int tabCount;
  const Control* controls;  // within each tab, in the order that decides a shown tab's focus
  size_t controlCount;
  // The tab control's name. It is no row of `controls`, so the rows' window
  // ids (1000 + index) stay as they are.
  const char* tabName;
  MakeControl makeBrowser;  // for Kind::Browser rows
  const SpokenName* spokenNames;
  size_t spokenNameCount;
  // The controls the Tab key visits, in the order it visits them on each
  // tab; controls not named here come after them, in the rows' order.
  const char* const* tabOrder;
  size_t tabOrderCount;
  // Said in a balloon tip at a box with a text limit each time an input is
  // refused for passing it; nullptr: only the beep.
  const char* limitTipTitle;
  const char* limitTipText;
};

}  // namespace platform::ui::form

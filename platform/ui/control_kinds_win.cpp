#include "platform/ui/control_kinds_win.h"

#include <cstddef>

#include "platform/ui/byte_limit_win.h"

namespace platform::ui {
namespace {

DWORD EditFlagStyle(unsigned flags) {
  DWORD style = (flags & form::kMultiLine) ? ES_MULTILINE : ES_AUTOHSCROLL;
  if (flags & form::kCentred) style |= ES_CENTER;
  if (flags & form::kPassword) style |= ES_PASSWORD;
  return style;
}

void AfterEdit(HWND edit, const form::Control& row, const form::Window& form) {
  if (row.flags & form::kPassword) SendMessageW(edit, EM_SETPASSWORDCHAR, '*', 0);
  // A limit counts bytes of the text's code page 936 form, as an ANSI box
  // on a Chinese system does, and refuses an input whole. The box's own
  // limit would cut a paste short to what fits, and refuse a sixteenth
  // letter unseen by the byte limit, which says each refusal: it is lifted.
  SendMessageW(edit, EM_LIMITTEXT, 0, 0);
  if (row.textLimit > 0) LimitStoredBytes(edit, row.textLimit, LimitTip{form.limitTipTitle, form.limitTipText});
}

void AfterCheckBox(HWND box, const form::Control& row, const form::Window&) {
  if (row.flags & form::kChecked) SendMessageW(box, BM_SETCHECK, BST_CHECKED, 0);
}

// Indexed by form::Kind, in the enum's order.
const ControlKind kKinds[] = {
    /* Edit */ {.windowClass = L"EDIT", .style = WS_TABSTOP, .exStyle = WS_EX_CLIENTEDGE,
                .flagStyle = EditFlagStyle, .takesFocus = true, .hasFont = true, .afterCreate = AfterEdit},
    /* Button */ {.windowClass = L"BUTTON", .style = WS_TABSTOP | BS_PUSHBUTTON | BS_CENTER | BS_VCENTER,
                  .takesFocus = true, .raisesClick = true, .hasFont = true},
    /* CheckBox */ {.windowClass = L"BUTTON", .style = WS_TABSTOP | BS_AUTOCHECKBOX | BS_MULTILINE,
                    .takesFocus = true, .raisesClick = true, .hasFont = true, .afterCreate = AfterCheckBox},
    /* Label */ {.windowClass = L"STATIC", .style = SS_LEFT, .hasFont = true, .raisesFeedback = true},
    /* TransparentLabel */ {.windowClass = L"STATIC", .style = SS_LEFT, .exStyle = WS_EX_TRANSPARENT,
                            .transparent = true, .hasFont = true, .raisesFeedback = true},
    /* DropTarget */ {},
    /* Browser */ {.madeByForm = true, .style = WS_TABSTOP, .takesFocus = true},
};
static_assert(sizeof(kKinds) / sizeof(kKinds[0]) == static_cast<std::size_t>(form::Kind::Browser) + 1,
              "one row per form::Kind");

}  // namespace

const ControlKind& KindOf(form::Kind kind) { return kKinds[static_cast<std::size_t>(kind)]; }

}  // namespace platform::ui

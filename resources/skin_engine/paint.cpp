// The controls the engine draws itself: flat push buttons, check boxes and
// radio buttons, tabs, and the frame of edit boxes. Colours a parent gives
// its controls (WM_CTLCOLOR*) are asked for just as the stock controls ask,
// so a window's own choices show through.
#include <windows.h>
// after windows.h, which it needs
#include <commctrl.h>

#include "engine.h"
#include "owners.h"
#include "platform/base/dpi.h"

namespace engine {
namespace {

void Fill(HDC dc, const RECT& rc, COLORREF colour) {
  SetDCBrushColor(dc, colour);
  FillRect(dc, &rc, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

// A frame `width` pixels wide inside the rectangle.
void Frame(HDC dc, const RECT& rc, COLORREF colour, int width = 1) {
  SetDCBrushColor(dc, colour);
  RECT ring = rc;
  for (int i = 0; i < width && ring.right > ring.left && ring.bottom > ring.top; ++i) {
    FrameRect(dc, &ring, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
    InflateRect(&ring, -1, -1);
  }
}

// Every length below is for 96 dpi; a Px scales it for the window painted.
struct Px {
  explicit Px(HWND hwnd) : dpi(DpiOf(hwnd)) {}
  int operator()(int v) const { return platform::base::dpi::Scale(v, dpi); }
  int Line() const { return platform::base::dpi::Thickness(1, dpi); }
  int dpi;
};

// The current pen made `width` pixels wide, drawn inside the shape as the
// one-pixel pen is; one pixel keeps the DC pen.
class Outline {
 public:
  Outline(HDC dc, COLORREF colour, int width)
      : pen_(width > 1 ? CreatePen(PS_INSIDEFRAME, width, colour) : nullptr),
        use_(dc, pen_.Get() ? static_cast<HGDIOBJ>(pen_.Get()) : GetStockObject(DC_PEN)) {
    SetDCPenColor(dc, colour);
  }

 private:
  GdiObject<HPEN> pen_;
  SelectedObject use_;
};

void UseColours(HDC dc, COLORREF pen, COLORREF brush) {
  SelectObject(dc, GetStockObject(DC_PEN));
  SelectObject(dc, GetStockObject(DC_BRUSH));
  SetDCPenColor(dc, pen);
  SetDCBrushColor(dc, brush);
}

bool IsHollow(HBRUSH brush) {
  LOGBRUSH lb = {};
  return !brush || (GetObjectW(brush, sizeof lb, &lb) == sizeof lb && lb.lbStyle == BS_HOLLOW);
}

// A control's caption; captions longer than the buffer are cut, which no
// button or check box of a dialog comes near.
struct Caption {
  explicit Caption(HWND hwnd) { GetWindowTextW(hwnd, text, ARRAYSIZE(text)); }
  wchar_t text[512] = {};
};

HFONT FontOf(HWND hwnd) {
  auto font = reinterpret_cast<HFONT>(SendMessageW(hwnd, WM_GETFONT, 0, 0));
  return font ? font : static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
}

LRESULT UiState(HWND hwnd) { return SendMessageW(hwnd, WM_QUERYUISTATE, 0, 0); }

// The brush the parent gives a control, as the stock controls ask for it;
// it also leaves the parent's text colour in the DC.
HBRUSH ParentBrush(HWND control, HDC dc, UINT msg) {
  HWND parent = GetParent(control);
  if (!parent) return WindowBrush();
  return reinterpret_cast<HBRUSH>(SendMessageW(parent, msg, reinterpret_cast<WPARAM>(dc),
                                               reinterpret_cast<LPARAM>(control)));
}

enum class ButtonLook { None, Push, Check, Radio };

ButtonLook LookOf(HWND button) {
  const LONG style = GetWindowLongW(button, GWL_STYLE);
  if (style & (BS_BITMAP | BS_ICON)) return ButtonLook::None;
  switch (style & BS_TYPEMASK) {
    case BS_PUSHBUTTON:
    case BS_DEFPUSHBUTTON:
      return ButtonLook::Push;
    case BS_CHECKBOX: case BS_AUTOCHECKBOX: case BS_3STATE: case BS_AUTO3STATE:
      return style & BS_PUSHLIKE ? ButtonLook::Push : ButtonLook::Check;
    case BS_RADIOBUTTON: case BS_AUTORADIOBUTTON:
      return style & BS_PUSHLIKE ? ButtonLook::Push : ButtonLook::Radio;
  }
  return ButtonLook::None;
}

UINT TextFormat(HWND hwnd, LONG style) {
  UINT format = style & BS_MULTILINE ? DT_WORDBREAK : DT_SINGLELINE | DT_VCENTER;
  if (UiState(hwnd) & UISF_HIDEACCEL) format |= DT_HIDEPREFIX;
  return format;
}

// Draws `text` in `area`; multi-line text is centred vertically by hand,
// which DT_VCENTER does only for single lines. Returns where it went.
RECT DrawLabel(HDC dc, const wchar_t* text, RECT area, UINT format) {
  RECT used = area;
  DrawTextW(dc, text, -1, &used, format | DT_CALCRECT);
  if (format & DT_WORDBREAK) {
    const int shift = ((area.bottom - area.top) - (used.bottom - used.top)) / 2;
    if (shift > 0) area.top += shift;
  }
  DrawTextW(dc, text, -1, &area, format);
  const int width = used.right - used.left;
  if (format & DT_CENTER) used.left = area.left + ((area.right - area.left) - width) / 2;
  else used.left = area.left;
  used.right = used.left + width;
  if (!(format & DT_WORDBREAK)) {
    const int height = used.bottom - used.top;
    used.top = area.top + ((area.bottom - area.top) - height) / 2;
    used.bottom = used.top + height;
  }
  return used;
}

void PaintPush(HWND button, HDC dc, const WindowState& state, const RECT& rc) {
  const skin::Values& v = Skin();
  const LONG style = GetWindowLongW(button, GWL_STYLE);
  const LRESULT flags = SendMessageW(button, BM_GETSTATE, 0, 0);
  const bool enabled = IsWindowEnabled(button) != FALSE;
  const bool pressed = (flags & (BST_PUSHED | BST_CHECKED)) != 0;
  const bool focused = GetFocus() == button;
  const bool isDefault = (style & BS_TYPEMASK) == BS_DEFPUSHBUTTON;

  // The corners outside the rounded face show the parent's colour.
  HBRUSH back = ParentBrush(button, dc, WM_CTLCOLORBTN);
  if (IsHollow(back)) back = WindowBrush();
  FillRect(dc, &rc, back);

  const COLORREF face = !enabled ? v.buttonFace : pressed ? v.buttonPressed : state.hot ? v.buttonHot : v.buttonFace;
  const COLORREF edge = enabled && (isDefault || focused) ? v.accent : v.buttonBorder;
  const Px px(button);
  UseColours(dc, edge, face);
  {
    const Outline outline(dc, edge, px.Line());
    const int round = 2 * px(v.buttonRadius);
    RoundRect(dc, rc.left, rc.top, rc.right, rc.bottom, round, round);
  }

  SelectObject(dc, FontOf(button));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, enabled ? v.buttonText : v.disabledText);
  RECT text = {rc.left + px(4), rc.top + px(2), rc.right - px(4), rc.bottom - px(2)};
  if (pressed) OffsetRect(&text, px(1), px(1));
  DrawLabel(dc, Caption(button).text, text, TextFormat(button, style) | DT_CENTER);

  if (focused && !(UiState(button) & UISF_HIDEFOCUS)) {
    RECT ring = rc;
    InflateRect(&ring, -px(3), -px(3));
    SetTextColor(dc, v.buttonText);
    DrawFocusRect(dc, &ring);
  }
}

void DrawCheckMark(HDC dc, const RECT& box, COLORREF colour) {
  const int x = box.left, y = box.top, s = box.right - box.left;
  const POINT mark[] = {{x + s * 3 / 13, y + s * 6 / 13}, {x + s * 5 / 13, y + s * 9 / 13},
                        {x + s * 10 / 13, y + s * 3 / 13}};
  // Two pixels in the 13-pixel box of 96 dpi, growing with the box.
  const GdiObject<HPEN> pen(CreatePen(PS_SOLID, s >= 13 ? (s * 2 + 6) / 13 : 1, colour));
  const SelectedObject usePen(dc, pen.Get());
  Polyline(dc, mark, 3);
}

// The box of a check box or radio button: 13 pixels at 96 dpi, centred in
// height, on the left or, with BS_LEFTTEXT, on the right.
RECT CheckBoxRect(const RECT& rc, int size, bool boxRight) {
  RECT box;
  box.top = rc.top + ((rc.bottom - rc.top) - size) / 2;
  box.bottom = box.top + size;
  box.left = boxRight ? rc.right - size : rc.left;
  box.right = box.left + size;
  return box;
}

struct CheckColours {
  COLORREF edge;
  COLORREF fill;
  COLORREF mark;
};

void PaintCheckGlyph(HDC dc, const RECT& box, const Px& px, bool radio, LRESULT check, const CheckColours& c) {
  UseColours(dc, c.edge, c.fill);
  if (radio) {
    {
      const Outline outline(dc, c.edge, px.Line());
      Ellipse(dc, box.left, box.top, box.right, box.bottom);
    }
    if (check == BST_CHECKED) {
      UseColours(dc, c.mark, c.mark);
      Ellipse(dc, box.left + px(4), box.top + px(4), box.right - px(4), box.bottom - px(4));
    }
    return;
  }
  {
    const Outline outline(dc, c.edge, px.Line());
    Rectangle(dc, box.left, box.top, box.right, box.bottom);
  }
  if (check == BST_CHECKED) {
    DrawCheckMark(dc, box, c.mark);
  } else if (check == BST_INDETERMINATE) {
    RECT inner = box;
    InflateRect(&inner, -px(3), -px(3));
    Fill(dc, inner, c.mark);
  }
}

void PaintCheck(HWND button, HDC dc, const WindowState& state, const RECT& rc, bool radio) {
  const skin::Values& v = Skin();
  const LONG style = GetWindowLongW(button, GWL_STYLE);
  const bool enabled = IsWindowEnabled(button) != FALSE;
  const LRESULT flags = SendMessageW(button, BM_GETSTATE, 0, 0);

  // Background and text colour as the parent gives them to check boxes.
  HBRUSH back = ParentBrush(button, dc, WM_CTLCOLORSTATIC);
  const COLORREF text = enabled ? GetTextColor(dc) : v.disabledText;
  if (!IsHollow(back)) FillRect(dc, &rc, back);

  const Px px(button);
  const bool boxRight = (style & BS_LEFTTEXT) != 0;
  const RECT box = CheckBoxRect(rc, px(13), boxRight);
  const CheckColours colours{
      !enabled ? v.disabledText : (state.hot || GetFocus() == button) ? v.accent : v.border,
      (flags & BST_PUSHED) ? v.buttonPressed : v.editBackground, enabled ? v.accent : v.disabledText};
  PaintCheckGlyph(dc, box, px, radio, SendMessageW(button, BM_GETCHECK, 0, 0), colours);

  SelectObject(dc, FontOf(button));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, text);
  RECT area = rc;
  if (boxRight) area.right = box.left - px(4);
  else area.left = box.right + px(4);
  const RECT used = DrawLabel(dc, Caption(button).text, area, TextFormat(button, style) | DT_LEFT);
  if (GetFocus() == button && !(UiState(button) & UISF_HIDEFOCUS)) {
    RECT ring = used;
    InflateRect(&ring, 1, 1);
    IntersectRect(&ring, &ring, &rc);
    DrawFocusRect(dc, &ring);
  }
}

// The bottom of the row of tab items: the top of the page's frame.
int TabRowBottom(HWND tab, int count, int top) {
  int rowBottom = top;
  for (int i = 0; i < count; ++i) {
    RECT item;
    if (SendMessageW(tab, TCM_GETITEMRECT, i, reinterpret_cast<LPARAM>(&item)) && item.bottom > rowBottom)
      rowBottom = item.bottom;
  }
  return rowBottom;
}

void PaintTabItem(HWND tab, HDC dc, int i, bool selected, int rowBottom, bool showFocus) {
  const skin::Values& v = Skin();
  const Px px(tab);
  RECT item;
  if (!SendMessageW(tab, TCM_GETITEMRECT, i, reinterpret_cast<LPARAM>(&item))) return;
  if (selected) {
    InflateRect(&item, px(2), 0);
    item.top -= px(2);
  }
  item.bottom = rowBottom + (selected ? px.Line() : 0);  // the current tab opens into its page
  UseColours(dc, v.border, selected ? v.windowBackground : v.tabBackground);
  {
    const Outline outline(dc, v.border, px.Line());
    Rectangle(dc, item.left, item.top, item.right, item.bottom);
  }
  if (selected) {
    RECT bar = {item.left, item.top, item.right, item.top + px(2)};
    Fill(dc, bar, v.accent);
  }

  wchar_t text[256] = {};
  TCITEMW info = {};
  info.mask = TCIF_TEXT;
  info.pszText = text;
  info.cchTextMax = ARRAYSIZE(text);
  SendMessageW(tab, TCM_GETITEMW, i, reinterpret_cast<LPARAM>(&info));
  SetTextColor(dc, IsWindowEnabled(tab) ? v.windowText : v.disabledText);
  RECT label = item;
  if (selected) label.top += px(2);
  const RECT used = DrawLabel(dc, text, label, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
  if (selected && showFocus) {
    RECT ring = used;
    InflateRect(&ring, px(2), px(1));
    DrawFocusRect(dc, &ring);
  }
}

}  // namespace

bool DrawsButton(HWND button) { return LookOf(button) != ButtonLook::None; }

void PaintButton(HWND button, HDC target, const WindowState& state) {
  RECT rc;
  GetClientRect(button, &rc);
  if (rc.right <= rc.left || rc.bottom <= rc.top) return;
  Buffer buffer(target, rc);
  HDC dc = buffer.dc();
  SavedDc saved(dc);
  switch (LookOf(button)) {
    case ButtonLook::Push: PaintPush(button, dc, state, rc); break;
    case ButtonLook::Check: PaintCheck(button, dc, state, rc, false); break;
    case ButtonLook::Radio: PaintCheck(button, dc, state, rc, true); break;
    case ButtonLook::None: break;
  }
}

bool DrawsTab(HWND tab) {
  const LONG style = GetWindowLongW(tab, GWL_STYLE);
  return !(style & (TCS_BUTTONS | TCS_VERTICAL | TCS_BOTTOM | TCS_OWNERDRAWFIXED));
}

void PaintTab(HWND tab, HDC target) {
  const skin::Values& v = Skin();
  RECT rc;
  GetClientRect(tab, &rc);
  if (rc.right <= rc.left || rc.bottom <= rc.top) return;
  Buffer buffer(target, rc);
  HDC dc = buffer.dc();
  SavedDc saved(dc);

  const int count = static_cast<int>(SendMessageW(tab, TCM_GETITEMCOUNT, 0, 0));
  const int current = static_cast<int>(SendMessageW(tab, TCM_GETCURSEL, 0, 0));
  const int rowBottom = TabRowBottom(tab, count, rc.top);

  const Px px(tab);
  Fill(dc, rc, v.windowBackground);
  RECT page = {rc.left, rowBottom, rc.right, rc.bottom};
  Frame(dc, page, v.border, px.Line());

  SelectObject(dc, FontOf(tab));
  SetBkMode(dc, TRANSPARENT);
  const bool showFocus = GetFocus() == tab && !(UiState(tab) & UISF_HIDEFOCUS);
  for (int i = 0; i < count; ++i) PaintTabItem(tab, dc, i, i == current, rowBottom, showFocus);
}

void FlattenEditFrame(HWND edit) {
  if (!(GetWindowLongW(edit, GWL_EXSTYLE) & WS_EX_CLIENTEDGE)) return;
  const WindowDc frameDc(edit, GetWindowDC(edit));
  HDC dc = frameDc.Get();
  if (!dc) return;
  RECT rc;
  GetWindowRect(edit, &rc);
  OffsetRect(&rc, -rc.left, -rc.top);
  const int line = Px(edit).Line();
  Frame(dc, rc, Skin().border, line);
  // The rest of the sunken edge takes the box's own background, which the
  // parent chooses; the edge is as wide as the system draws it at this scale.
  const LONG style = GetWindowLongW(edit, GWL_STYLE);
  const UINT msg = (style & ES_READONLY) || !IsWindowEnabled(edit) ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT;
  HBRUSH inside = ParentBrush(edit, dc, msg);
  if (!IsHollow(inside)) {
    // Scroll bars sit right and bottom: the edge is where the client area starts.
    RECT outer;
    GetWindowRect(edit, &outer);
    POINT origin = {0, 0};
    ClientToScreen(edit, &origin);
    const int edge = origin.x - outer.left < origin.y - outer.top ? origin.x - outer.left : origin.y - outer.top;
    InflateRect(&rc, -line, -line);
    for (int i = line; i < edge || i == line; ++i) {
      FrameRect(dc, &rc, inside);
      InflateRect(&rc, -1, -1);
    }
  }
}

}  // namespace engine

// The subclass procedure every skinned window gets: the colour answers
// (WM_CTLCOLOR*, where only the default answers are replaced) and the
// messages of the controls paint.cpp draws, which repaint them whenever the
// stock control would paint its own face.
#include <windows.h>
// after windows.h, which it needs
#include <commctrl.h>

#include "engine.h"
#include "owners.h"

namespace engine {
namespace {

// DefWindowProc and DefDlgProc answer WM_CTLCOLOR* with system colour
// brushes; anything else is the window's own choice.
bool IsDefaultBrush(HBRUSH brush) {
  if (!brush) return true;
  for (int i = COLOR_SCROLLBAR; i <= COLOR_MENUBAR; ++i)
    if (brush == GetSysColorBrush(i)) return true;
  return false;
}

LRESULT ControlColour(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  const LRESULT own = DefSubclassProc(hwnd, msg, wp, lp);
  if (!Attached() || !IsDefaultBrush(reinterpret_cast<HBRUSH>(own))) return own;
  const skin::Values& v = Skin();
  HDC dc = reinterpret_cast<HDC>(wp);
  if (msg == WM_CTLCOLOREDIT || msg == WM_CTLCOLORLISTBOX) {
    SetTextColor(dc, v.editText);
    SetBkColor(dc, v.editBackground);
    return reinterpret_cast<LRESULT>(EditBrush());
  }
  SetTextColor(dc, v.windowText);
  SetBkColor(dc, v.windowBackground);
  return reinterpret_cast<LRESULT>(WindowBrush());
}

// Draws the button now, as the stock button does on state changes (it paints
// through GetDC, not WM_PAINT), so its own face never stays on screen.
void RepaintButton(HWND button) {
  DWORD_PTR ref = 0;
  if (!IsWindow(button) || !IsWindowVisible(button) ||
      !GetWindowSubclass(button, SubclassProc, kSubclassId, &ref) || !DrawsButton(button))
    return;
  const WindowDc dc(button);
  if (dc.Get()) PaintButton(button, dc.Get(), *reinterpret_cast<WindowState*>(ref));
}

bool ChangesButtonLook(UINT msg) {
  switch (msg) {
    case BM_SETSTATE: case BM_SETCHECK: case BM_SETSTYLE: case WM_SETFOCUS: case WM_KILLFOCUS:
    case WM_ENABLE: case WM_SETTEXT: case WM_LBUTTONDOWN: case WM_LBUTTONUP: case WM_LBUTTONDBLCLK:
    case WM_KEYDOWN: case WM_KEYUP: case WM_CAPTURECHANGED: case WM_UPDATEUISTATE: case WM_SETFONT:
      return true;
  }
  return false;
}

LRESULT ButtonMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, WindowState& state) {
  if (!DrawsButton(hwnd)) return DefSubclassProc(hwnd, msg, wp, lp);
  switch (msg) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      PaintButton(hwnd, dc, state);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_PRINTCLIENT:
      PaintButton(hwnd, reinterpret_cast<HDC>(wp), state);
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_MOUSEMOVE:
      if (!state.hot) {
        state.hot = true;
        TRACKMOUSEEVENT track = {sizeof track, TME_LEAVE, hwnd, 0};
        TrackMouseEvent(&track);
        RepaintButton(hwnd);
      }
      return DefSubclassProc(hwnd, msg, wp, lp);
    case WM_MOUSELEAVE: {
      state.hot = false;
      const LRESULT r = DefSubclassProc(hwnd, msg, wp, lp);
      RepaintButton(hwnd);
      return r;
    }
  }
  if (!ChangesButtonLook(msg)) return DefSubclassProc(hwnd, msg, wp, lp);
  // The click may destroy the button (and `state`) before this returns.
  const LRESULT r = DefSubclassProc(hwnd, msg, wp, lp);
  RepaintButton(hwnd);
  return r;
}

LRESULT TabMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (!DrawsTab(hwnd)) return DefSubclassProc(hwnd, msg, wp, lp);
  switch (msg) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      PaintTab(hwnd, dc);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_PRINTCLIENT:
      PaintTab(hwnd, reinterpret_cast<HDC>(wp));
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_SETFOCUS: case WM_KILLFOCUS: case TCM_SETCURSEL: case TCM_SETCURFOCUS:
    case WM_LBUTTONDOWN: case WM_KEYDOWN: case WM_MOUSEMOVE: case WM_SETFONT: case WM_UPDATEUISTATE: {
      const LRESULT r = DefSubclassProc(hwnd, msg, wp, lp);
      if (IsWindow(hwnd)) InvalidateRect(hwnd, nullptr, FALSE);
      return r;
    }
  }
  return DefSubclassProc(hwnd, msg, wp, lp);
}

}  // namespace

LRESULT CALLBACK SubclassProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR ref) {
  auto& state = *reinterpret_cast<WindowState*>(ref);
  switch (msg) {
    case WM_CTLCOLORMSGBOX: case WM_CTLCOLOREDIT: case WM_CTLCOLORLISTBOX: case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG: case WM_CTLCOLORSTATIC:
      return ControlColour(hwnd, msg, wp, lp);
    case WM_NCDESTROY: {
      const LRESULT r = DefSubclassProc(hwnd, msg, wp, lp);
      if (Attached()) Forget(hwnd);
      return r;
    }
  }
  switch (state.kind) {
    case Kind::Button:
      return ButtonMessage(hwnd, msg, wp, lp, state);
    case Kind::Tab:
      return TabMessage(hwnd, msg, wp, lp);
    case Kind::Edit:
      if (msg == WM_NCPAINT) {
        const LRESULT r = DefSubclassProc(hwnd, msg, wp, lp);
        FlattenEditFrame(hwnd);
        return r;
      }
      break;
    case Kind::Tree:
      if (msg == WM_CREATE) {
        const LRESULT r = DefSubclassProc(hwnd, msg, wp, lp);
        if (r != -1 && Attached()) ColourTree(hwnd);
        return r;
      }
      break;
    default:
      break;
  }
  return DefSubclassProc(hwnd, msg, wp, lp);
}

}  // namespace engine

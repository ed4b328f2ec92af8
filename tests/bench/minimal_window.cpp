// The smallest Win32 program that opens a window: the yardstick for the
// start-up time of Talvenor.exe under the same Wine. Built three times: bare;
// (BENCH_COMMON_CONTROLS) with the program's manifest and common controls 6
// initialised, as every window of the program has them; and
// (BENCH_PLAIN_CONTROLS) that, plus a tab control holding as many child
// controls of each class as the program's form, with no fonts, texts or
// anything else of the program's.
#include <windows.h>
#ifdef BENCH_COMMON_CONTROLS
#include <commctrl.h>
#endif

static LRESULT CALLBACK Proc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  if (m == WM_DESTROY) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcA(w, m, wp, lp);
}

#ifdef BENCH_PLAIN_CONTROLS
// The form's children by class: 13 edit boxes, 7 push buttons, 4 check
// boxes, 6 labels and the movie's box (a plain static here).
static void AddPlainControls(HWND window, HINSTANCE instance) {
  struct Group {
    const char* cls;
    DWORD style;
    DWORD exStyle;
    int count;
  };
  static const Group kGroups[] = {{"EDIT", WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, 13},
                                  {"BUTTON", WS_TABSTOP | BS_PUSHBUTTON, 0, 7},
                                  {"BUTTON", WS_TABSTOP | BS_AUTOCHECKBOX, 0, 4},
                                  {"STATIC", SS_LEFT, 0, 7}};
  HWND tab = CreateWindowExA(WS_EX_CONTROLPARENT, WC_TABCONTROLA, "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 10,
                             6, 352, 186, window, nullptr, instance, nullptr);
  int id = 1000;
  for (const Group& g : kGroups)
    for (int i = 0; i < g.count; ++i, ++id)
      CreateWindowExA(g.exStyle, g.cls, "", WS_CHILD | (id < 1004 ? WS_VISIBLE : 0) | g.style, 10, 26, 72, 22, tab,
                      reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
}
#endif

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
#ifdef BENCH_COMMON_CONTROLS
  INITCOMMONCONTROLSEX icc{sizeof icc, ICC_TAB_CLASSES | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&icc);
#endif
  WNDCLASSA wc{};
  wc.lpfnWndProc = Proc;
  wc.hInstance = instance;
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  wc.lpszClassName = "Minimal";
  RegisterClassA(&wc);
  HWND w = CreateWindowA("Minimal", "Minimal", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT, 370, 227,
                         nullptr, nullptr, instance, nullptr);
#ifdef BENCH_PLAIN_CONTROLS
  AddPlainControls(w, instance);
#endif
  ShowWindow(w, SW_SHOW);
  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) DispatchMessageA(&msg);
  return 0;
}

// The about tab's browser box seen from outside, as Windows shows it: its
// window text, its child windows, its pixels, its timer, and the events of
// the WebBrowser control it hosts. Nothing here reads the box's own state.
#pragma once

#include <windows.h>
#include <exdisp.h>
#include <exdispid.h>
#include <ocidl.h>
#include <ole2.h>

#include <cstdint>
#include <string>
#include <vector>

#include "about/movie_scene.h"
#include "support/temp_dir.h"

namespace support {

// The address the box was last given: the box shows it as its window text
// ("" for a box never given one, or for no window at all).
inline std::string BoxAddress(HWND box) {
  const int length = GetWindowTextLengthW(box);
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  text.resize(static_cast<size_t>(GetWindowTextW(box, text.data(), length + 1)));
  return Narrow(text);
}

// The child the box holds the control in (the control's site).
inline HWND BoxSite(HWND box) { return FindWindowExW(box, nullptr, L"Static", nullptr); }

// The WebBrowser control was created and activated in the box: its window
// lies in the site.
inline bool HostsControl(HWND box) {
  const HWND site = BoxSite(box);
  return site && FindWindowExW(site, nullptr, L"Shell Embedding", nullptr);
}

// A window's client area drawn by `draw` into a 32-bit top-down bitmap of a
// memory DC (compatible with `like`), as 0x00RRGGBB, top row first.
template <class Draw>
std::vector<uint32_t> ClientPixels(HWND window, HDC like, int* width, int* height, Draw draw) {
  RECT r = {};
  GetClientRect(window, &r);
  *width = r.right;
  *height = r.bottom;
  std::vector<uint32_t> pixels;
  if (r.right <= 0 || r.bottom <= 0) return pixels;
  HDC mem = CreateCompatibleDC(like);
  BITMAPINFO bi = {};
  bi.bmiHeader.biSize = sizeof bi.bmiHeader;
  bi.bmiHeader.biWidth = r.right;
  bi.bmiHeader.biHeight = -r.bottom;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HBITMAP dib = CreateDIBSection(mem, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (dib && bits) {
    HGDIOBJ old = SelectObject(mem, dib);
    draw(mem);
    GdiFlush();
    const uint32_t* p = static_cast<const uint32_t*>(bits);
    pixels.assign(p, p + static_cast<size_t>(r.right) * r.bottom);
    for (uint32_t& px : pixels) px &= 0xFFFFFF;
    SelectObject(mem, old);
  }
  if (dib) DeleteObject(dib);
  DeleteDC(mem);
  return pixels;
}

// The box's client area as WM_PRINTCLIENT paints it, 0x00RRGGBB, top row first.
inline std::vector<uint32_t> PrintedPixels(HWND box, int* width) {
  int height = 0;
  return ClientPixels(box, nullptr, width, &height, [box](HDC mem) {
    SendMessageW(box, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(mem), PRF_CLIENT);
  });
}

// The box draws the movie's scene itself: the control's site is hidden, and
// what the box paints has the stage colour in every corner (the box is smaller
// than the stage; without the scene it paints the window colour).
inline bool DrawsScene(HWND box) {
  const HWND site = BoxSite(box);
  if (!site || (GetWindowLongW(site, GWL_STYLE) & WS_VISIBLE)) return false;
  int width = 0;
  const std::vector<uint32_t> pixels = PrintedPixels(box, &width);
  if (pixels.empty()) return false;
  const size_t last = pixels.size() - 1;
  for (size_t i : {size_t{0}, static_cast<size_t>(width - 1), last - (width - 1), last}) {
    if (pixels[i] != about::kStageColour) return false;
  }
  return true;
}

// The scene's frame timer runs: after waiting several frames, a WM_TIMER for
// the box is due. Asked on the box's own thread; the message is left in place.
inline bool Animating(HWND box) {
  Sleep(4 * 1000 / about::kFrameRate);
  MSG msg;
  return PeekMessageW(&msg, box, WM_TIMER, WM_TIMER, PM_NOREMOVE | PM_NOYIELD) != FALSE;
}

// Every WebBrowser control made in this process while it lives is made by
// the system's own class object, and this watch listens to the events each
// one sends, as the box itself does: so it sees where a control set out for,
// even when the box cancels that navigation. Make it before the box makes
// its control (on the box's first message loop).
class WebBrowserWatch {
 public:
  WebBrowserWatch() {
    if (FAILED(CoGetClassObject(CLSID_WebBrowser, CLSCTX_INPROC_SERVER, nullptr, IID_IClassFactory,
                                reinterpret_cast<void**>(&real_)))) {
      real_ = nullptr;
      return;
    }
    factory_ = new Factory(this);
    if (FAILED(CoRegisterClassObject(CLSID_WebBrowser, factory_, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE,
                                     &registration_))) {
      registration_ = 0;
    }
  }
  ~WebBrowserWatch() {
    if (registration_) CoRevokeClassObject(registration_);
    if (factory_) {
      factory_->watch = nullptr;
      factory_->Release();
    }
    for (Sink* s : sinks_) {
      s->watch = nullptr;
      s->Release();
    }
    if (real_) real_->Release();
  }
  WebBrowserWatch(const WebBrowserWatch&) = delete;
  WebBrowserWatch& operator=(const WebBrowserWatch&) = delete;

  // Whether the watch is in place; without it Navigated knows nothing.
  bool Watching() const { return registration_ != 0; }

  // Where the control inside `box` last set out for, as its BeforeNavigate2
  // said; "" when it set out for nowhere.
  std::string Navigated(HWND box) const {
    std::string last;
    for (const Navigation& n : navigations_) {
      if (n.window && IsChild(box, n.window)) last = n.address;
    }
    return last;
  }

 private:
  struct Navigation {
    HWND window;  // the control's own window
    std::string address;
  };

  // A COM object of the watch's own with one interface (and those it names
  // in Answers): counted, and deleted at its last release.
  template <class Interface>
  struct Object : Interface {
    explicit Object(WebBrowserWatch* w) : watch(w) {}
    virtual ~Object() = default;
    virtual bool Answers(REFIID riid) const = 0;
    STDMETHODIMP QueryInterface(REFIID riid, void** out) override {
      if (!out) return E_POINTER;
      *out = nullptr;
      if (riid != IID_IUnknown && !Answers(riid)) return E_NOINTERFACE;
      *out = static_cast<Interface*>(this);
      AddRef();
      return S_OK;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return ++refs; }
    STDMETHODIMP_(ULONG) Release() override {
      const ULONG n = --refs;
      if (n == 0) delete this;
      return n;
    }
    WebBrowserWatch* watch;
    ULONG refs = 1;
  };

  // Listens to one control's DWebBrowserEvents2.
  struct Sink final : Object<IDispatch> {
    using Object::Object;
    bool Answers(REFIID riid) const override { return riid == IID_IDispatch || riid == DIID_DWebBrowserEvents2; }
    STDMETHODIMP GetTypeInfoCount(UINT* n) override {
      if (n) *n = 0;
      return S_OK;
    }
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    STDMETHODIMP Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*, UINT*) override {
      // Arguments arrive last first: the control, the address, ..., cancel.
      if (!watch || id != DISPID_BEFORENAVIGATE2 || !params || params->cArgs != 7) return S_OK;
      const VARIANT* url = &params->rgvarg[5];
      if (V_VT(url) == (VT_BYREF | VT_VARIANT)) url = V_VARIANTREF(url);
      if (V_VT(url) != VT_BSTR) return S_OK;
      HWND window = nullptr;
      const VARIANT& control = params->rgvarg[6];
      IUnknown* object = V_VT(&control) == VT_DISPATCH ? V_DISPATCH(&control) : nullptr;
      IOleWindow* ole = nullptr;
      if (object && SUCCEEDED(object->QueryInterface(IID_IOleWindow, reinterpret_cast<void**>(&ole)))) {
        ole->GetWindow(&window);
        ole->Release();
      }
      watch->navigations_.push_back({window, Narrow(V_BSTR(url) ? V_BSTR(url) : L"")});
      return S_OK;
    }
  };

  // Hands out the system's controls, each with a sink advised first.
  struct Factory final : Object<IClassFactory> {
    using Object::Object;
    bool Answers(REFIID riid) const override { return riid == IID_IClassFactory; }
    STDMETHODIMP CreateInstance(IUnknown* outer, REFIID riid, void** out) override {
      if (!watch) return CLASS_E_CLASSNOTAVAILABLE;
      const HRESULT hr = watch->real_->CreateInstance(outer, riid, out);
      if (SUCCEEDED(hr)) watch->Listen(static_cast<IUnknown*>(*out));
      return hr;
    }
    STDMETHODIMP LockServer(BOOL lock) override { return watch ? watch->real_->LockServer(lock) : S_OK; }
  };

  void Listen(IUnknown* control) {
    IConnectionPointContainer* points = nullptr;
    IConnectionPoint* point = nullptr;
    if (SUCCEEDED(control->QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void**>(&points))) &&
        SUCCEEDED(points->FindConnectionPoint(DIID_DWebBrowserEvents2, &point))) {
      Sink* sink = new Sink(this);
      DWORD cookie = 0;
      if (SUCCEEDED(point->Advise(sink, &cookie))) {
        sinks_.push_back(sink);  // the control holds its own reference
      } else {
        sink->Release();
      }
    }
    if (point) point->Release();
    if (points) points->Release();
  }

  IClassFactory* real_ = nullptr;
  Factory* factory_ = nullptr;
  DWORD registration_ = 0;
  std::vector<Sink*> sinks_;
  std::vector<Navigation> navigations_;
};

}  // namespace support

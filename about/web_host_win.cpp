// The WebBrowser control in the browser box: our OLE container, navigation,
// and the BeforeNavigate2 / FileDownload answers.
#include "about/web_host_win.h"

#include <exdispid.h>
#include <ole2.h>

#include "platform/base/system_calls_win.h"
#include "platform/system/registry.h"
#include "platform/text/system_text.h"

namespace about {
namespace {

using platform::base::Bstr;
using platform::base::ComPtr;
using platform::system::ReadRegistryText;
using platform::system::RegistryRoot;
using platform::text::ToWide;

// A text of HKEY_CLASSES_ROOT; empty when missing.
std::string ClassesRootText(const std::string& path) {
  return ReadRegistryText(RegistryRoot::ClassesRoot, path).value_or(std::string());
}

void SetCancel(VARIANT& cancel) {
  if (V_VT(&cancel) == (VT_BYREF | VT_BOOL) && V_BOOLREF(&cancel)) *V_BOOLREF(&cancel) = VARIANT_TRUE;
}

}  // namespace

// The container: one object is the client site, the in-place site, the
// frame and the sink of the control's navigation events.
class WebHost::Container final : public IOleClientSite,
                                 public IOleInPlaceSite,
                                 public IOleInPlaceFrame,
                                 public IDispatch {
 public:
  explicit Container(WebHost* host) : host_(host) {}
  // The control may call in after its host has gone; it then finds no site.
  void Detach() { host_ = nullptr; }

  // IUnknown
  STDMETHODIMP QueryInterface(REFIID riid, void** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (riid == IID_IUnknown || riid == IID_IOleClientSite) {
      *out = static_cast<IOleClientSite*>(this);
    } else if (riid == IID_IOleWindow || riid == IID_IOleInPlaceSite) {
      *out = static_cast<IOleInPlaceSite*>(this);
    } else if (riid == IID_IOleInPlaceUIWindow || riid == IID_IOleInPlaceFrame) {
      *out = static_cast<IOleInPlaceFrame*>(this);
    } else if (riid == IID_IDispatch || riid == DIID_DWebBrowserEvents2) {
      *out = static_cast<IDispatch*>(this);
    } else {
      return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
  }
  STDMETHODIMP_(ULONG) AddRef() override { return ++refs_; }
  STDMETHODIMP_(ULONG) Release() override {
    const ULONG n = --refs_;
    if (n == 0) delete this;
    return n;
  }

  // IOleClientSite
  STDMETHODIMP SaveObject() override { return E_NOTIMPL; }
  STDMETHODIMP GetMoniker(DWORD, DWORD, IMoniker** out) override {
    if (out) *out = nullptr;
    return E_NOTIMPL;
  }
  STDMETHODIMP GetContainer(IOleContainer** out) override {
    if (out) *out = nullptr;
    return E_NOINTERFACE;
  }
  STDMETHODIMP ShowObject() override { return S_OK; }
  STDMETHODIMP OnShowWindow(BOOL) override { return S_OK; }
  STDMETHODIMP RequestNewObjectLayout() override { return E_NOTIMPL; }

  // IOleWindow, for the site and the frame alike
  STDMETHODIMP GetWindow(HWND* out) override {
    if (!out) return E_POINTER;
    *out = host_ ? host_->site_ : nullptr;
    return *out ? S_OK : E_FAIL;
  }
  STDMETHODIMP ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }

  // IOleInPlaceSite
  STDMETHODIMP CanInPlaceActivate() override { return host_ ? S_OK : S_FALSE; }
  STDMETHODIMP OnInPlaceActivate() override { return S_OK; }
  STDMETHODIMP OnUIActivate() override { return S_OK; }
  STDMETHODIMP GetWindowContext(IOleInPlaceFrame** frame, IOleInPlaceUIWindow** doc, LPRECT pos, LPRECT clip,
                                LPOLEINPLACEFRAMEINFO info) override {
    if (!frame || !doc || !pos || !clip || !info) return E_POINTER;
    *frame = static_cast<IOleInPlaceFrame*>(this);
    AddRef();
    *doc = nullptr;
    RECT r = {};
    if (host_) GetClientRect(host_->site_, &r);
    *pos = r;
    *clip = r;
    info->fMDIApp = FALSE;
    info->hwndFrame = host_ ? GetAncestor(host_->site_, GA_ROOT) : nullptr;
    info->haccel = nullptr;
    info->cAccelEntries = 0;
    return S_OK;
  }
  STDMETHODIMP Scroll(SIZE) override { return E_NOTIMPL; }
  STDMETHODIMP OnUIDeactivate(BOOL) override { return S_OK; }
  STDMETHODIMP OnInPlaceDeactivate() override { return S_OK; }
  STDMETHODIMP DiscardUndoState() override { return E_NOTIMPL; }
  STDMETHODIMP DeactivateAndUndo() override { return E_NOTIMPL; }
  STDMETHODIMP OnPosRectChange(LPCRECT) override { return S_OK; }

  // IOleInPlaceUIWindow, IOleInPlaceFrame: no menus, toolbars or status bar.
  STDMETHODIMP GetBorder(LPRECT) override { return INPLACE_E_NOTOOLSPACE; }
  STDMETHODIMP RequestBorderSpace(LPCBORDERWIDTHS) override { return INPLACE_E_NOTOOLSPACE; }
  STDMETHODIMP SetBorderSpace(LPCBORDERWIDTHS) override { return S_OK; }
  STDMETHODIMP SetActiveObject(IOleInPlaceActiveObject*, LPCOLESTR) override { return S_OK; }
  STDMETHODIMP InsertMenus(HMENU, LPOLEMENUGROUPWIDTHS) override { return E_NOTIMPL; }
  STDMETHODIMP SetMenu(HMENU, HOLEMENU, HWND) override { return S_OK; }
  STDMETHODIMP RemoveMenus(HMENU) override { return E_NOTIMPL; }
  STDMETHODIMP SetStatusText(LPCOLESTR) override { return S_OK; }
  STDMETHODIMP EnableModeless(BOOL) override { return S_OK; }
  STDMETHODIMP TranslateAccelerator(LPMSG, WORD) override { return S_FALSE; }

  // IDispatch: DWebBrowserEvents2
  STDMETHODIMP GetTypeInfoCount(UINT* n) override {
    if (n) *n = 0;
    return S_OK;
  }
  STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo** out) override {
    if (out) *out = nullptr;
    return E_NOTIMPL;
  }
  STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  STDMETHODIMP Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*, UINT*) override {
    if (!host_ || !params) return S_OK;
    // Arguments arrive last first.
    if (id == DISPID_BEFORENAVIGATE2 && params->cArgs == 7) {
      // Nothing in the control could show the movie (and Windows would
      // offer it for download): the box shows the scene in its place.
      if (host_->cancelNavigations_) SetCancel(params->rgvarg[0]);
    } else if (id == DISPID_FILEDOWNLOAD && params->cArgs >= 1) {
      SetCancel(params->rgvarg[0]);  // the box shows; it never saves
    }
    return S_OK;
  }

 private:
  WebHost* host_;
  ULONG refs_ = 1;
};

WebHost::WebHost() = default;

WebHost::~WebHost() { Destroy(); }

void WebHost::Create(HWND site) {
  site_ = site;
  container_.Attach(new Container(this));
  RECT r = {};
  GetClientRect(site_, &r);
  if (FAILED(platform::base::late::CoCreateInstance(CLSID_WebBrowser, nullptr, CLSCTX_INPROC_SERVER, IID_IOleObject, ole_.PutVoid())) ||
      FAILED(ole_->SetClientSite(container_.Get()))) {
    ole_.Reset();
    return;
  }
  // Only keeps the control's lock count as an embedded object's; the control
  // works without it.
  (void)platform::base::late::OleSetContainedObject(ole_.Get(), TRUE);
  if (FAILED(ole_->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, container_.Get(), 0, site_, &r)) ||
      FAILED(ole_->QueryInterface(IID_IWebBrowser2, browser_.PutVoid()))) {
    browser_.Reset();
    return;
  }
  browser_->put_Silent(VARIANT_TRUE);  // no script-error or other dialogs of its own
  ComPtr<IConnectionPointContainer> points;
  if (SUCCEEDED(browser_->QueryInterface(IID_IConnectionPointContainer, points.PutVoid())) &&
      SUCCEEDED(points->FindConnectionPoint(DIID_DWebBrowserEvents2, events_.Put()))) {
    if (FAILED(events_->Advise(static_cast<IDispatch*>(container_.Get()), &cookie_))) events_.Reset();
  }
}

void WebHost::Destroy() {
  if (events_) events_->Unadvise(cookie_);
  events_.Reset();
  browser_.Reset();
  if (ole_) {
    ole_->Close(OLECLOSE_NOSAVE);
    ole_->SetClientSite(nullptr);
  }
  ole_.Reset();
  if (container_) container_->Detach();
  container_.Reset();
}

void WebHost::Fit(const RECT& area) {
  ComPtr<IOleInPlaceObject> inPlace;
  if (ole_ && SUCCEEDED(ole_->QueryInterface(IID_IOleInPlaceObject, inPlace.PutVoid()))) {
    inPlace->SetObjectRects(&area, &area);
  }
}

void WebHost::Navigate(const std::string& address) {
  if (!browser_) return;
  const std::wstring wide = ToWide(address);
  const Bstr url(wide.data(), static_cast<UINT>(wide.size()));
  // Zeroed is VT_EMPTY, what VariantInit would make of them.
  VARIANT flags{}, none{};
  V_VT(&flags) = VT_I4;
  V_I4(&flags) = 0;
  browser_->Navigate(url.Get(), &flags, &none, &none, &none);
}

bool FlashPlayerRegistered() {
  const std::string clsid = ClassesRootText("MIME\\Database\\Content Type\\application/x-shockwave-flash\\CLSID");
  if (clsid.empty()) return false;
  // The trailing backslash names the key's default value.
  const std::string server = ClassesRootText("CLSID\\" + clsid + "\\InprocServer32\\");
  return !server.empty() && GetFileAttributesW(ToWide(server).c_str()) != INVALID_FILE_ATTRIBUTES;
}

}  // namespace about

// Another program on the desktop that drags something onto ours, the way
// Explorer does: a small window that starts DoDragDrop when the left button
// goes down on it, and reports what OLE and the target told it.
//   drag_source files PATH X Y   offers PATH as a file list (CF_HDROP)
//   drag_source text TEXT X Y    offers TEXT as plain text only
// The window is titled "drag source" and placed at X Y. Printed, one a line:
// "ready" once it is shown, "feedback N" each time the effect the target
// shows changes, then "result 0xHR effect N" when the drag is over.
#include <windows.h>
#include <shellapi.h>
#include <ole2.h>
#include <shlobj.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

namespace {

const char kTitle[] = "drag source";

// IUnknown for an object that implements one interface, counted from one.
template <class Interface, const IID& kIid>
class Unknown : public Interface {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override {
    if (!out) return E_POINTER;
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, kIid)) {
      *out = static_cast<Interface*>(this);
      this->AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return InterlockedIncrement(&refs_); }
  ULONG STDMETHODCALLTYPE Release() override {
    const LONG n = InterlockedDecrement(&refs_);
    if (n == 0) delete this;
    return static_cast<ULONG>(n);
  }
  virtual ~Unknown() = default;

 private:
  LONG refs_ = 1;
};

// One format, in one global memory block that each GetData copies.
class DataObject final : public Unknown<IDataObject, IID_IDataObject> {
 public:
  DataObject(CLIPFORMAT format, std::vector<char> bytes) : format_(format), bytes_(std::move(bytes)) {}

  HRESULT STDMETHODCALLTYPE GetData(FORMATETC* f, STGMEDIUM* medium) override {
    if (!f || !medium) return E_INVALIDARG;
    const HRESULT ok = QueryGetData(f);
    if (ok != S_OK) return ok;
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes_.size());
    if (!block) return E_OUTOFMEMORY;
    std::memcpy(GlobalLock(block), bytes_.data(), bytes_.size());
    GlobalUnlock(block);
    medium->tymed = TYMED_HGLOBAL;
    medium->hGlobal = block;
    medium->pUnkForRelease = nullptr;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC* f) override {
    if (!f) return E_INVALIDARG;
    if (f->cfFormat != format_) return DV_E_FORMATETC;
    if (!(f->tymed & TYMED_HGLOBAL)) return DV_E_TYMED;
    if (f->dwAspect != DVASPECT_CONTENT) return DV_E_DVASPECT;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC*, FORMATETC* out) override {
    if (out) out->ptd = nullptr;
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD direction, IEnumFORMATETC** out) override {
    if (direction != DATADIR_GET) return E_NOTIMPL;
    FORMATETC f{format_, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    return SHCreateStdEnumFmtEtc(1, &f, out);
  }
  HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override {
    return OLE_E_ADVISENOTSUPPORTED;
  }
  HRESULT STDMETHODCALLTYPE DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
  HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA**) override { return OLE_E_ADVISENOTSUPPORTED; }

 private:
  CLIPFORMAT format_;
  std::vector<char> bytes_;
};

class DropSource final : public Unknown<IDropSource, IID_IDropSource> {
 public:
  HRESULT STDMETHODCALLTYPE QueryContinueDrag(BOOL escape, DWORD keys) override {
    if (escape) return DRAGDROP_S_CANCEL;
    return (keys & MK_LBUTTON) ? S_OK : DRAGDROP_S_DROP;
  }
  HRESULT STDMETHODCALLTYPE GiveFeedback(DWORD effect) override {
    if (effect != last_) {
      std::printf("feedback %lu\n", effect);
      std::fflush(stdout);
      last_ = effect;
    }
    return DRAGDROP_S_USEDEFAULTCURSORS;
  }

 private:
  DWORD last_ = 0xFFFFFFFF;
};

// DROPFILES followed by the one path in UTF-16, as Explorer gives it, and
// the two terminating zeros. The path is taken from the wide command line.
std::vector<char> FileList(int index) {
  int count = 0;
  LPWSTR* args = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<wchar_t> wide;
  if (args && index < count) wide.assign(args[index], args[index] + wcslen(args[index]) + 1);
  wide.push_back(L'\0');
  std::vector<char> bytes(sizeof(DROPFILES) + wide.size() * sizeof(wchar_t), 0);
  DROPFILES header{};
  header.pFiles = sizeof(DROPFILES);
  header.fWide = TRUE;
  std::memcpy(bytes.data(), &header, sizeof header);
  std::memcpy(bytes.data() + sizeof header, wide.data(), wide.size() * sizeof(wchar_t));
  return bytes;
}

IDataObject* g_data = nullptr;

LRESULT CALLBACK Proc(HWND w, UINT message, WPARAM wp, LPARAM lp) {
  if (message == WM_LBUTTONDOWN && g_data) {
    DropSource* source = new DropSource;
    DWORD effect = 0;
    const HRESULT hr = DoDragDrop(g_data, source, DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK, &effect);
    source->Release();
    std::printf("result 0x%08lX effect %lu\n", static_cast<unsigned long>(hr), effect);
    std::fflush(stdout);
    DestroyWindow(w);
    return 0;
  }
  if (message == WM_DESTROY) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcA(w, message, wp, lp);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) return 64;
  const std::string mode = argv[1];
  if (mode == "files") {
    g_data = new DataObject(CF_HDROP, FileList(2));
  } else if (mode == "text") {
    const size_t n = std::strlen(argv[2]) + 1;
    g_data = new DataObject(CF_TEXT, std::vector<char>(argv[2], argv[2] + n));
  } else {
    return 64;
  }
  if (FAILED(OleInitialize(nullptr))) return 2;
  WNDCLASSA wc{};
  wc.lpfnWndProc = Proc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  wc.lpszClassName = "DragSource";
  RegisterClassA(&wc);
  HWND w = CreateWindowA("DragSource", kTitle, WS_OVERLAPPED | WS_CAPTION | WS_VISIBLE, std::atoi(argv[3]),
                         std::atoi(argv[4]), 160, 100, nullptr, nullptr, wc.hInstance, nullptr);
  if (!w) return 3;
  std::printf("ready\n");
  std::fflush(stdout);
  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  g_data->Release();
  OleUninitialize();
  return 0;
}

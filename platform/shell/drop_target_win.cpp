#include "platform/shell/drop_target.h"

#include <windows.h>
#include <ole2.h>
#include <shellapi.h>
#include <commctrl.h>

#include <vector>

#include "platform/shell/drop_effect.h"
#include "platform/base/owners_win.h"
#include "platform/base/system_calls_win.h"
#include "platform/text/system_text.h"

namespace platform::shell {
namespace {

class FileDropTarget final : public IDropTarget {
 public:
  FileDropTarget(GotFile gotFile, Refused refused) : gotFile_(std::move(gotFile)), refused_(std::move(refused)) {}

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override {
    if (!out) return E_POINTER;
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDropTarget)) {
      *out = static_cast<IDropTarget*>(this);
      AddRef();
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

  HRESULT STDMETHODCALLTYPE DragEnter(IDataObject* data, DWORD keys, POINTL, DWORD* effect) override {
    acceptable_ = OffersFileList(data);
    if (effect) *effect = DropEffect(acceptable_, keys, *effect);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE DragOver(DWORD keys, POINTL, DWORD* effect) override {
    if (effect) *effect = DropEffect(acceptable_, keys, *effect);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE DragLeave() override {
    acceptable_ = false;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Drop(IDataObject* data, DWORD keys, POINTL, DWORD* effect) override {
    const bool acceptable = OffersFileList(data);
    const DWORD allowed = effect ? *effect : 0;
    acceptable_ = false;
    if (DropEffect(acceptable, keys, allowed) != kEffectNone) {
      std::string text;
      bool exact = true;
      if (ReadPaths(data, &text, &exact)) {
        if (!exact) {
          if (refused_) refused_();
        } else if (gotFile_) {
          gotFile_(text);
        }
      }
    }
    // The source must neither move nor copy anything.
    if (effect) *effect = DROPEFFECT_NONE;
    return E_FAIL;
  }

 private:
  static FORMATETC FileListFormat() { return FORMATETC{CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL}; }

  static bool OffersFileList(IDataObject* data) {
    if (!data) return false;
    FORMATETC format = FileListFormat();
    return data->QueryGetData(&format) == S_OK;
  }

  // One path alone; several each followed by CR LF. `exact` turns false
  // when some path has no exact form in the program's text (FromWide).
  static bool ReadPaths(IDataObject* data, std::string* text, bool* exact) {
    FORMATETC format = FileListFormat();
    base::StorageMedium medium;
    if (!medium.Fill(data, &format) || medium.Get().tymed != TYMED_HGLOBAL || !medium.Get().hGlobal) return false;
    const std::vector<std::wstring> wide = PathsIn(medium.Get().hGlobal);
    std::vector<std::string> paths;
    for (const std::wstring& w : wide) {
      std::optional<std::string> p = text::FromWide(w);
      if (!p) *exact = false;
      paths.push_back(p ? *p : std::string());
    }
    if (paths.size() == 1) {
      *text = paths[0];
    } else {
      for (const std::string& p : paths) *text += p + "\r\n";
    }
    return !paths.empty();
  }

  // The wide names, whichever form the list holds: the shell converts an
  // ANSI list on the way.
  static std::vector<std::wstring> PathsIn(HGLOBAL fileList) {
    const base::LockedGlobal locked(fileList);
    HDROP drop = static_cast<HDROP>(locked.Get());
    if (!drop) return {};
    std::vector<std::wstring> paths;
    const UINT count = base::late::DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
      const UINT n = base::late::DragQueryFileW(drop, i, nullptr, 0);
      std::wstring path(n + 1, L'\0');
      const UINT got = base::late::DragQueryFileW(drop, i, &path[0], n + 1);
      path.resize(got);
      paths.push_back(path);
    }
    return paths;
  }

  LONG refs_ = 1;
  bool acceptable_ = false;
  GotFile gotFile_;
  Refused refused_;
};

// OLE keeps the target and a reference to the window's thread until the
// registration is revoked, which must happen while the window still exists:
// the window is subclassed to revoke it on WM_DESTROY.
HWND g_registeredOn = nullptr;
constexpr UINT_PTR kSubclassId = 0x7464;  // any id unique on the window

LRESULT CALLBACK RevokeOnDestroy(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
  if (message == WM_DESTROY && hwnd == g_registeredOn) RevokeFileDropTarget();
  return DefSubclassProc(hwnd, message, wParam, lParam);
}

}  // namespace

bool RegisterFileDropTarget(base::WindowHandle window, GotFile gotFile, Refused refused) {
  if (g_registeredOn) return false;
  HWND hwnd = window;
  base::ComPtr<FileDropTarget> target;
  target.Attach(new FileDropTarget(std::move(gotFile), std::move(refused)));
  // OLE keeps its own reference while registered; ours goes on return.
  if (FAILED(base::late::RegisterDragDrop(hwnd, target.Get()))) return false;
  if (!SetWindowSubclass(hwnd, RevokeOnDestroy, kSubclassId, 0)) {
    // Already failing: a revoke that fails too leaves nothing more to undo.
    (void)base::late::RevokeDragDrop(hwnd);
    return false;
  }
  g_registeredOn = hwnd;
  return true;
}

void RevokeFileDropTarget() {
  if (!g_registeredOn) return;
  HWND hwnd = g_registeredOn;
  g_registeredOn = nullptr;
  RemoveWindowSubclass(hwnd, RevokeOnDestroy, kSubclassId);
  // Called as the window or the program ends: a failed revoke leaves
  // nothing to undo, and OLE lets go of the target when it uninitialises.
  (void)base::late::RevokeDragDrop(hwnd);
}

}  // namespace platform::shell

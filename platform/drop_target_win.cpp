/*
 * Lets a window take files dragged onto it: a COM drop target accepts data offering a CF_HDROP
 * file list and, on drop, hands its paths as one string to the GotFile callback.
 * RegisterFileDropTarget registers such a target with OLE for a single window, remembered in
 * g_registeredOn until RevokeFileDropTarget. CreateFileDropTarget instead returns a target holding
 * one reference, for the caller to own.
 */
#include "platform/drop_target.h"

#include <windows.h>
#include <ole2.h>
#include <shellapi.h>

#include <vector>

#include "platform/drop_effect.h"
#include "platform/owners_win.h"

namespace platform {
namespace {

class FileDropTarget final : public IDropTarget {
 public:
  explicit FileDropTarget(GotFile gotFile) : gotFile_(std::move(gotFile)) {}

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
  // The count starts at 1, the creator's reference, and the object deletes itself when the last
  // one goes, so it must be made with new.
  ULONG STDMETHODCALLTYPE Release() override {
    const LONG n = InterlockedDecrement(&refs_);
    if (n == 0) delete this;
    return static_cast<ULONG>(n);
  }

  // The data object is not passed to DragOver, so whether it offers a file list is kept in
  // acceptable_ from here until DragLeave or Drop.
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
  // The data is checked again here rather than trusting acceptable_. E_FAIL is returned whether or
  // not paths were passed on.
  HRESULT STDMETHODCALLTYPE Drop(IDataObject* data, DWORD keys, POINTL, DWORD* effect) override {
    const bool acceptable = OffersFileList(data);
    const DWORD allowed = effect ? *effect : 0;
    acceptable_ = false;
    if (DropEffect(acceptable, keys, allowed) != kEffectNone) {
      std::string text;
      if (ReadPaths(data, &text) && gotFile_) gotFile_(text);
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

  // One path alone; several each followed by CR LF.
  static bool ReadPaths(IDataObject* data, std::string* text) {
    FORMATETC format = FileListFormat();
    StorageMedium medium;
    if (!medium.Fill(data, &format) || medium.Get().tymed != TYMED_HGLOBAL || !medium.Get().hGlobal) return false;
    const std::vector<std::string> paths = PathsIn(medium.Get().hGlobal);
    if (paths.size() == 1) {
      *text = paths[0];
    } else {
      for (const std::string& p : paths) *text += p + "\r\n";
    }
    return !paths.empty();
  }

  static std::vector<std::string> PathsIn(HGLOBAL fileList) {
    const LockedGlobal locked(fileList);
    HDROP drop = static_cast<HDROP>(locked.Get());
    if (!drop) return {};
    std::vector<std::string> paths;
    // Index 0xFFFFFFFF asks for the number of files. With a null buffer the call returns a path's
    // length without its null, so n + 1 leaves room for the null and resize trims to what was
    // copied.
    const UINT count = DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
      const UINT n = DragQueryFileA(drop, i, nullptr, 0);
      std::string path(n + 1, '\0');
      const UINT got = DragQueryFileA(drop, i, &path[0], n + 1);
      path.resize(got);
      paths.push_back(path);
    }
    return paths;
  }

  LONG refs_ = 1;
  bool acceptable_ = false;
  GotFile gotFile_;
};

// While this is set, a second registration is refused.
HWND g_registeredOn = nullptr;

}  // namespace

bool RegisterFileDropTarget(void* window, GotFile gotFile) {
  if (g_registeredOn) return false;
  ComPtr<FileDropTarget> target;
  // Attach takes over the constructor's reference, which the ComPtr drops on return. After a
  // successful registration OLE's own reference keeps the target alive; after a failure the target
  // is freed.
  target.Attach(new FileDropTarget(std::move(gotFile)));
  // OLE keeps its own reference while registered; ours goes on return.
  if (FAILED(RegisterDragDrop(static_cast<HWND>(window), target.Get()))) return false;
  g_registeredOn = static_cast<HWND>(window);
  return true;
}

void RevokeFileDropTarget() {
  if (g_registeredOn) RevokeDragDrop(g_registeredOn);
  g_registeredOn = nullptr;
}

void* CreateFileDropTarget(GotFile gotFile) {
  return static_cast<IDropTarget*>(new FileDropTarget(std::move(gotFile)));
}

}  // namespace platform

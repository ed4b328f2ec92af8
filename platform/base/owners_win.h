// Owners for what Windows hands out and wants back: each gives its handle,
// reference or state back when it goes, so an early return cannot leak one.
// Only for platform/*_win.cpp.
#pragma once

#include <windows.h>
#include <ole2.h>

#include "platform/base/system_calls_win.h"

namespace platform::base {

// A handle released by Traits::Close. Traits name the handle type and the
// value that means "none", which is not the same for every kind of handle.
template <class Traits>
class Owned {
 public:
  using Handle = typename Traits::Handle;

  Owned() = default;
  explicit Owned(Handle h) : h_(h) {}
  ~Owned() { Close(); }
  Owned(Owned&& other) noexcept : h_(other.Detach()) {}
  Owned& operator=(Owned&& other) noexcept {
    if (this != &other) {
      Close();
      h_ = other.Detach();
    }
    return *this;
  }
  Owned(const Owned&) = delete;
  Owned& operator=(const Owned&) = delete;

  Handle Get() const { return h_; }
  explicit operator bool() const { return h_ != Traits::None(); }
  // Gives the handle back now; true when that succeeded or nothing was held.
  bool Close() {
    if (!*this) return true;
    const bool ok = Traits::Close(h_);
    h_ = Traits::None();
    return ok;
  }
  Handle Detach() {
    const Handle h = h_;
    h_ = Traits::None();
    return h;
  }

 private:
  Handle h_ = Traits::None();
};

// CreateFile and its kin answer INVALID_HANDLE_VALUE when they fail.
struct FileHandleTraits {
  using Handle = HANDLE;
  static Handle None() { return INVALID_HANDLE_VALUE; }
  static bool Close(Handle h) { return CloseHandle(h) != FALSE; }
};
using FileHandle = Owned<FileHandleTraits>;

// CreateEvent, OpenProcess, CreateThread and the like answer null when they
// fail; INVALID_HANDLE_VALUE is then the current process's pseudo-handle,
// not "none".
struct KernelHandleTraits {
  using Handle = HANDLE;
  static Handle None() { return nullptr; }
  static bool Close(Handle h) { return CloseHandle(h) != FALSE; }
};
using KernelHandle = Owned<KernelHandleTraits>;

struct FindHandleTraits {
  using Handle = HANDLE;
  static Handle None() { return INVALID_HANDLE_VALUE; }
  static bool Close(Handle h) { return FindClose(h) != FALSE; }
};
using FindHandle = Owned<FindHandleTraits>;

// A key we opened or created; never one of the predefined roots.
struct RegKeyTraits {
  using Handle = HKEY;
  static Handle None() { return nullptr; }
  static bool Close(Handle h) { return RegCloseKey(h) == ERROR_SUCCESS; }
};
using RegKey = Owned<RegKeyTraits>;

// A pen, brush, font, bitmap or region we created. It must not be selected
// into a DC when it goes: declare it before the SelectedObject that uses it.
template <class H>
struct GdiObjectTraits {
  using Handle = H;
  static Handle None() { return nullptr; }
  static bool Close(Handle h) { return DeleteObject(h) != FALSE; }
};
template <class H>
using GdiObject = Owned<GdiObjectTraits<H>>;

// CreateCompatibleDC's DC, deleted with DeleteDC.
struct MemoryDcTraits {
  using Handle = HDC;
  static Handle None() { return nullptr; }
  static bool Close(Handle h) { return DeleteDC(h) != FALSE; }
};
using MemoryDc = Owned<MemoryDcTraits>;

// Memory the shell or COM allocated for us (an item ID list, a string).
template <class T>
struct TaskMemoryTraits {
  using Handle = T*;
  static Handle None() { return nullptr; }
  static bool Close(Handle p) {
    late::CoTaskMemFree(p);
    return true;
  }
};
template <class T>
using TaskMemory = Owned<TaskMemoryTraits<T>>;

// GetDC's DC of a window, given back to that window with ReleaseDC.
class WindowDc {
 public:
  explicit WindowDc(HWND window) : window_(window), dc_(GetDC(window)) {}
  ~WindowDc() {
    if (dc_) ReleaseDC(window_, dc_);
  }
  WindowDc(const WindowDc&) = delete;
  WindowDc& operator=(const WindowDc&) = delete;
  HDC Get() const { return dc_; }
  explicit operator bool() const { return dc_ != nullptr; }

 private:
  HWND window_;
  HDC dc_;
};

// An object selected into a DC; the one it replaced is selected again.
class SelectedObject {
 public:
  SelectedObject(HDC dc, HGDIOBJ object) : dc_(dc), old_(SelectObject(dc, object)) {}
  ~SelectedObject() {
    if (old_ && old_ != HGDI_ERROR) SelectObject(dc_, old_);
  }
  SelectedObject(const SelectedObject&) = delete;
  SelectedObject& operator=(const SelectedObject&) = delete;

 private:
  HDC dc_;
  HGDIOBJ old_;
};

// The DC's objects, modes and clipping as they were, restored on the way out.
class SavedDc {
 public:
  explicit SavedDc(HDC dc) : dc_(dc), saved_(SaveDC(dc)) {}
  ~SavedDc() {
    if (saved_) RestoreDC(dc_, saved_);
  }
  SavedDc(const SavedDc&) = delete;
  SavedDc& operator=(const SavedDc&) = delete;

 private:
  HDC dc_;
  int saved_;
};

// One reference to a COM object.
template <class T>
class ComPtr {
 public:
  ComPtr() = default;
  ~ComPtr() { Reset(); }
  ComPtr(const ComPtr&) = delete;
  ComPtr& operator=(const ComPtr&) = delete;

  T* Get() const { return p_; }
  T* operator->() const { return p_; }
  explicit operator bool() const { return p_ != nullptr; }
  // For an out parameter: whatever was held is released first.
  T** Put() {
    Reset();
    return &p_;
  }
  void** PutVoid() { return reinterpret_cast<void**>(Put()); }
  void Reset() {
    if (p_) p_->Release();
    p_ = nullptr;
  }
  // Takes over a reference the caller already holds (a new object's first).
  void Attach(T* p) {
    Reset();
    p_ = p;
  }

 private:
  T* p_ = nullptr;
};

// A BSTR we allocated.
class Bstr {
 public:
  Bstr(const wchar_t* text, UINT length) : s_(late::SysAllocStringLen(text, length)) {}
  ~Bstr() { late::SysFreeString(s_); }
  Bstr(const Bstr&) = delete;
  Bstr& operator=(const Bstr&) = delete;
  BSTR Get() const { return s_; }

 private:
  BSTR s_;
};

// GlobalLock of a memory block, unlocked on the way out.
class LockedGlobal {
 public:
  explicit LockedGlobal(HGLOBAL block) : block_(block), data_(block ? GlobalLock(block) : nullptr) {}
  ~LockedGlobal() {
    if (data_) GlobalUnlock(block_);
  }
  LockedGlobal(const LockedGlobal&) = delete;
  LockedGlobal& operator=(const LockedGlobal&) = delete;
  void* Get() const { return data_; }

 private:
  HGLOBAL block_;
  void* data_;
};

// What IDataObject::GetData filled in, released with ReleaseStgMedium.
class StorageMedium {
 public:
  StorageMedium() = default;
  ~StorageMedium() {
    if (filled_) late::ReleaseStgMedium(&medium_);
  }
  StorageMedium(const StorageMedium&) = delete;
  StorageMedium& operator=(const StorageMedium&) = delete;

  // False, with nothing to release, when the data object has no such data.
  bool Fill(IDataObject* data, FORMATETC* format) {
    filled_ = data->GetData(format, &medium_) == S_OK;
    return filled_;
  }
  const STGMEDIUM& Get() const { return medium_; }

 private:
  STGMEDIUM medium_{};
  bool filled_ = false;
};

}  // namespace platform::base

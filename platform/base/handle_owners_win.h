// The owners of plain handles and GDI objects: each gives its handle or the
// DC's state back when it goes, so an early return cannot leak one. Header
// only and with nothing but windows.h, so that the skin engine, a DLL of its
// own built without the C++ runtime library and linking none of the
// program's libraries, shares them: no exceptions, no allocation, nothing
// built before the entry point.
#pragma once

#include <windows.h>

namespace platform::base {

// A handle released by Traits::Close. Traits name the handle type and the
// value that means "none", which is not the same for every kind of handle.
template <class Traits>
class Owned {
 public:
  using Handle = typename Traits::Handle;

  Owned() = default;
  explicit Owned(Handle h) : h_(h) {}
  // A handle given up on the way out has no one left to hear that its close
  // failed; where that matters, the owner closes it first (Close below).
  ~Owned() { (void)Close(); }
  Owned(Owned&& other) noexcept : h_(other.Detach()) {}
  Owned& operator=(Owned&& other) noexcept {
    if (this != &other) {
      (void)Close();
      h_ = other.Detach();
    }
    return *this;
  }
  Owned(const Owned&) = delete;
  Owned& operator=(const Owned&) = delete;

  Handle Get() const { return h_; }
  explicit operator bool() const { return h_ != Traits::None(); }
  // Gives the handle back now; true when that succeeded or nothing was held.
  [[nodiscard]] bool Close() {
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
  [[nodiscard]] static bool Close(Handle h) { return CloseHandle(h) != FALSE; }
};
using FileHandle = Owned<FileHandleTraits>;

// CreateEvent, OpenProcess, CreateThread and the like answer null when they
// fail; INVALID_HANDLE_VALUE is then the current process's pseudo-handle,
// not "none".
struct KernelHandleTraits {
  using Handle = HANDLE;
  static Handle None() { return nullptr; }
  [[nodiscard]] static bool Close(Handle h) { return CloseHandle(h) != FALSE; }
};
using KernelHandle = Owned<KernelHandleTraits>;

struct FindHandleTraits {
  using Handle = HANDLE;
  static Handle None() { return INVALID_HANDLE_VALUE; }
  [[nodiscard]] static bool Close(Handle h) { return FindClose(h) != FALSE; }
};
using FindHandle = Owned<FindHandleTraits>;

// A key we opened or created; never one of the predefined roots.
struct RegKeyTraits {
  using Handle = HKEY;
  static Handle None() { return nullptr; }
  [[nodiscard]] static bool Close(Handle h) { return RegCloseKey(h) == ERROR_SUCCESS; }
};
using RegKey = Owned<RegKeyTraits>;

// A pen, brush, font, bitmap or region we created. It must not be selected
// into a DC when it goes: declare it before the SelectedObject that uses it.
template <class H>
struct GdiObjectTraits {
  using Handle = H;
  static Handle None() { return nullptr; }
  [[nodiscard]] static bool Close(Handle h) { return DeleteObject(h) != FALSE; }
};
template <class H>
using GdiObject = Owned<GdiObjectTraits<H>>;

// CreateCompatibleDC's DC, deleted with DeleteDC.
struct MemoryDcTraits {
  using Handle = HDC;
  static Handle None() { return nullptr; }
  [[nodiscard]] static bool Close(Handle h) { return DeleteDC(h) != FALSE; }
};
using MemoryDc = Owned<MemoryDcTraits>;

// GetDC's DC of a window, given back to that window with ReleaseDC.
class WindowDc {
 public:
  explicit WindowDc(HWND window) : window_(window), dc_(GetDC(window)) {}
  // A DC of the window from GetWindowDC (its frame included), given back
  // the same way.
  WindowDc(HWND window, HDC dc) : window_(window), dc_(dc) {}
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

}  // namespace platform::base

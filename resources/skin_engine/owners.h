// Owners for the handles the engine takes, header-only and free of the C++
// runtime library like the rest of the engine: each gives back on the way out.
#pragma once

#include <windows.h>

namespace engine {

// A pen, brush or bitmap we created. Declare it before the Selected that
// puts it into a DC, so that it is deselected before it is deleted.
template <class H>
class GdiObject {
 public:
  explicit GdiObject(H handle) : handle_(handle) {}
  ~GdiObject() {
    if (handle_) DeleteObject(handle_);
  }
  GdiObject(const GdiObject&) = delete;
  GdiObject& operator=(const GdiObject&) = delete;
  H Get() const { return handle_; }

 private:
  H handle_;
};

// An object selected into a DC; the one it replaced is selected again.
class Selected {
 public:
  Selected(HDC dc, HGDIOBJ object) : dc_(dc), old_(SelectObject(dc, object)) {}
  ~Selected() {
    if (old_ && old_ != HGDI_ERROR) SelectObject(dc_, old_);
  }
  Selected(const Selected&) = delete;
  Selected& operator=(const Selected&) = delete;

 private:
  HDC dc_;
  HGDIOBJ old_;
};

// A window's DC from GetDC or GetWindowDC, given back with ReleaseDC.
class WindowDc {
 public:
  WindowDc(HWND window, HDC dc) : window_(window), dc_(dc) {}
  ~WindowDc() {
    if (dc_) ReleaseDC(window_, dc_);
  }
  WindowDc(const WindowDc&) = delete;
  WindowDc& operator=(const WindowDc&) = delete;
  HDC Get() const { return dc_; }

 private:
  HWND window_;
  HDC dc_;
};

// Restores the DC's selected objects and modes on the way out.
class SavedDC {
 public:
  explicit SavedDC(HDC dc) : dc_(dc), saved_(SaveDC(dc)) {}
  ~SavedDC() { RestoreDC(dc_, saved_); }
  SavedDC(const SavedDC&) = delete;
  SavedDC& operator=(const SavedDC&) = delete;

 private:
  HDC dc_;
  int saved_;
};

// Paints into a memory bitmap and copies it out in one step: no flicker
// between the fill and the text.
class Buffer {
 public:
  Buffer(HDC target, const RECT& rc) : target_(target), rc_(rc) {
    dc_ = CreateCompatibleDC(target);
    bitmap_ = CreateCompatibleBitmap(target, Width(), Height());
    if (dc_ && bitmap_) {
      old_ = SelectObject(dc_, bitmap_);
      SetWindowOrgEx(dc_, rc.left, rc.top, nullptr);
    }
  }
  ~Buffer() {
    if (dc_ && bitmap_) {
      SetWindowOrgEx(dc_, 0, 0, nullptr);
      BitBlt(target_, rc_.left, rc_.top, Width(), Height(), dc_, 0, 0, SRCCOPY);
      SelectObject(dc_, old_);
    }
    if (bitmap_) DeleteObject(bitmap_);
    if (dc_) DeleteDC(dc_);
  }
  Buffer(const Buffer&) = delete;
  Buffer& operator=(const Buffer&) = delete;
  // Falls back to the target itself when no bitmap could be made.
  HDC dc() const { return dc_ && bitmap_ ? dc_ : target_; }

 private:
  int Width() const { return rc_.right - rc_.left; }
  int Height() const { return rc_.bottom - rc_.top; }
  HDC target_;
  RECT rc_;
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ old_ = nullptr;
};

// CreateFileW's handle; INVALID_HANDLE_VALUE when it failed.
class File {
 public:
  explicit File(HANDLE handle) : handle_(handle) {}
  ~File() {
    if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
  }
  File(const File&) = delete;
  File& operator=(const File&) = delete;
  HANDLE Get() const { return handle_; }
  explicit operator bool() const { return handle_ != INVALID_HANDLE_VALUE; }

 private:
  HANDLE handle_;
};

// A block from the process heap.
class HeapBlock {
 public:
  explicit HeapBlock(void* memory) : memory_(memory) {}
  ~HeapBlock() {
    if (memory_) HeapFree(GetProcessHeap(), 0, memory_);
  }
  HeapBlock(const HeapBlock&) = delete;
  HeapBlock& operator=(const HeapBlock&) = delete;
  void* Get() const { return memory_; }

 private:
  void* memory_;
};

}  // namespace engine

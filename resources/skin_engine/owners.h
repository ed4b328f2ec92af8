// Owners for the handles the engine takes, header-only and free of the C++
// runtime library like the rest of the engine: each gives back on the way out.
// Those the program has too come from it; the paint buffer and the heap block
// are the engine's own.
#pragma once

#include <windows.h>

#include "platform/base/handle_owners_win.h"

namespace engine {

// The program's owners of GDI objects and plain handles (header only, as
// free of the runtime as the engine).
using platform::base::FileHandle;
using platform::base::GdiObject;
using platform::base::SavedDc;
using platform::base::SelectedObject;
using platform::base::WindowDc;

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

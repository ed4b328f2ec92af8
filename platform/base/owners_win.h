// Owners for what Windows hands out and wants back: each gives its handle,
// reference or state back when it goes, so an early return cannot leak one.
// The plain handles and the GDI ones are in handle_owners_win.h; here are
// those that need COM or the functions found at run time. Only for
// platform/*_win.cpp.
#pragma once

#include <windows.h>
#include <ole2.h>

#include "platform/base/handle_owners_win.h"
#include "platform/base/system_calls_win.h"

namespace platform::base {

// Memory the shell or COM allocated for us (an item ID list, a string).
template <class T>
struct TaskMemoryTraits {
  using Handle = T*;
  static Handle None() { return nullptr; }
  [[nodiscard]] static bool Close(Handle p) {
    late::CoTaskMemFree(p);
    return true;
  }
};
template <class T>
using TaskMemory = Owned<TaskMemoryTraits<T>>;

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
  [[nodiscard]] bool Fill(IDataObject* data, FORMATETC* format) {
    filled_ = data->GetData(format, &medium_) == S_OK;
    return filled_;
  }
  const STGMEDIUM& Get() const { return medium_; }

 private:
  STGMEDIUM medium_{};
  bool filled_ = false;
};

}  // namespace platform::base

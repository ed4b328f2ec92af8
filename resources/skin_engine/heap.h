// The engine does without the C++ runtime library (it would triple the
// DLL's size): objects live on the process heap, lists are plain arrays.
#pragma once

#include <windows.h>

#include <new>

namespace engine {

template <typename T>
T* Make() {
  void* memory = HeapAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, sizeof(T));
  return memory ? new (memory) T() : nullptr;
}

template <typename T>
void Destroy(T* object) {
  if (!object) return;
  object->~T();
  HeapFree(GetProcessHeap(), 0, object);
}

// A growable array of trivially copyable items.
template <typename T>
class List {
 public:
  List() = default;
  ~List() {
    if (items_) HeapFree(GetProcessHeap(), 0, items_);
  }
  List(const List&) = delete;
  List& operator=(const List&) = delete;

  [[nodiscard]] bool Add(const T& item) {
    if (size_ == capacity_) {
      const size_t grown = capacity_ ? capacity_ * 2 : 16;
      // NOLINTNEXTLINE(bugprone-sizeof-expression): the items are handles (pointers) in List<HWND>, as meant
      const size_t bytes = grown * sizeof(T);
      void* memory = items_ ? HeapReAlloc(GetProcessHeap(), 0, items_, bytes) : HeapAlloc(GetProcessHeap(), 0, bytes);
      if (!memory) return false;
      items_ = static_cast<T*>(memory);
      capacity_ = grown;
    }
    items_[size_++] = item;
    return true;
  }
  void RemoveAt(size_t i) {
    items_[i] = items_[--size_];
  }
  size_t Size() const { return size_; }
  T& operator[](size_t i) { return items_[i]; }
  T* begin() { return items_; }
  T* end() { return items_ + size_; }

 private:
  T* items_ = nullptr;
  size_t size_ = 0;
  size_t capacity_ = 0;
};

}  // namespace engine

// The program throws and catches nothing, so where the C++ library would
// throw (out of memory, a length beyond max_size) it ends at once instead.
// Defining these here keeps the library's exception machinery, demangler and
// formatted printing out of the executable. Linked into Talvenor.exe only:
// the tests keep the library's own versions.
#include <cstdlib>
#include <new>

namespace {

[[noreturn]] void Fail() { std::abort(); }

void* Allocate(std::size_t size) {
  if (size == 0) size = 1;
  void* p = std::malloc(size);
  if (!p) Fail();
  return p;
}

}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return std::malloc(size ? size : 1); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return std::malloc(size ? size : 1); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

// The names are the library's own, which is the point: these replace them.
// NOLINTBEGIN(bugprone-reserved-identifier)
namespace std {

void __throw_bad_alloc() { Fail(); }
void __throw_bad_array_new_length() { Fail(); }
void __throw_length_error(const char*) { Fail(); }
void __throw_logic_error(const char*) { Fail(); }
void __throw_out_of_range(const char*) { Fail(); }
void __throw_out_of_range_fmt(const char*, ...) { Fail(); }
void __throw_invalid_argument(const char*) { Fail(); }
void __throw_bad_function_call() { Fail(); }

}  // namespace std

// The library's own string code was built with exception handling; nothing
// ever throws through it, so its unwinding hooks are never reached.
extern "C" {
void* __cxa_begin_catch(void*) noexcept { Fail(); }
void __cxa_end_catch() { Fail(); }
void __cxa_rethrow() { Fail(); }
int __gxx_personality_v0(...) { Fail(); }
void _Unwind_Resume(void*) { Fail(); }
}
// NOLINTEND(bugprone-reserved-identifier)

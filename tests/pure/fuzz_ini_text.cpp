// The input is a settings file, then after the first three zero bytes the
// section, key and value to write.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "properties.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  std::string_view parts[4];
  for (int i = 0; i < 3; ++i) {
    const size_t zero = rest.find('\0');
    if (zero == std::string_view::npos) break;
    parts[i] = rest.substr(0, zero);
    rest.remove_prefix(zero + 1);
  }
  parts[3] = rest;
  pure::CheckIni(parts[0], parts[1], parts[2], parts[3]);
  return 0;
}

// The input is a skin file. Most inputs the fuzzer makes fail the CRC at
// once, so each is also read with its last four bytes replaced by the CRC of
// the rest: that way the mutations reach the entries.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "properties.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view file(reinterpret_cast<const char*>(data), size);
  pure::CheckSkin(file);
  if (size >= 4) {
    std::string fixed(file.substr(0, size - 4));
    const uint32_t crc = pure::SkinCrc(fixed);
    for (int k = 0; k < 4; ++k) fixed += static_cast<char>((crc >> (8 * k)) & 0xFF);
    if (fixed != file) pure::CheckSkin(fixed);
  }
  return 0;
}

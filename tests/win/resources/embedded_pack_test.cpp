// Files packed by tools/pack/lznt1.py at build time and unpacked by the
// system's RtlDecompressBuffer (platform::system::Unpack): the real engine
// and the cases of make_pack_cases.py, then damaged packs, which unpack to
// nothing.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "platform/system/module.h"
#include "support/resources_doubles.h"

using namespace testing_resources;
using platform::system::Unpack;

namespace {

std::string Case(const char* name, const char* extension) {
  return FileBytes(BuildFile(TALVENOR_TEST_PACK_CASES) + "\\" + name + extension);
}

std::string Engine() { return FileBytes(BuildFile(TALVENOR_TEST_SKIN_ENGINE_DLL)); }
std::string PackedEngine() { return FileBytes(BuildFile(TALVENOR_TEST_SKIN_ENGINE_PACKED)); }

// The pack with another size in its first four bytes.
std::string WithSize(std::string packed, uint32_t size) {
  memcpy(packed.data(), &size, sizeof size);
  return packed;
}

TEST(Unpack, GivesBackWhatWasPacked) {
  const std::string engine = Engine();
  ASSERT_EQ(engine.substr(0, 2), "MZ");
  const std::string packed = PackedEngine();
  EXPECT_LT(packed.size(), engine.size() * 3 / 4);
  EXPECT_EQ(Unpack(packed), engine);

  const char* const cases[] = {"one_byte",    "noise_9000",  "text_4096",  "text_4097",      "text_8192",
                               "zeros_12288", "far_repeat",  "noise_then_text"};
  for (const char* name : cases) {
    SCOPED_TRACE(name);
    const std::string raw = Case(name, ".raw");
    ASSERT_FALSE(raw.empty());
    EXPECT_EQ(Unpack(Case(name, ".lznt1")), raw);
  }
  // The bound itself is taken: only a size above it is refused. (Compared
  // as a whole: a failure must not print a mebibyte.)
  const std::string bound = Case("zeros_1mib", ".raw");
  EXPECT_EQ(bound.size(), platform::system::kMaxUnpacked);
  const std::string unpacked = Unpack(Case("zeros_1mib", ".lznt1"));
  EXPECT_EQ(unpacked.size(), bound.size());
  EXPECT_TRUE(unpacked == bound);
  // An empty file packs to its size alone, and unpacks to nothing.
  EXPECT_EQ(Case("empty", ".lznt1"), std::string(4, '\0'));
  EXPECT_EQ(Unpack(Case("empty", ".lznt1")), "");
}

TEST(Unpack, RefusesADamagedPack) {
  const std::string packed = PackedEngine();
  const auto size = static_cast<uint32_t>(Engine().size());
  ASSERT_GT(size, 0u);
  const struct {
    const char* label;
    std::string packed;
  } rows[] = {
      {"nothing", ""},
      {"shorter than its size", std::string("\x10\x00", 2)},
      {"chunks cut short", packed.substr(0, packed.size() - 100)},
      {"size one byte short", WithSize(packed, size - 1)},
      {"size one byte over", WithSize(packed, size + 1)},
      {"size above the bound", WithSize(packed, platform::system::kMaxUnpacked + 1)},
      {"size of four gigabytes", WithSize(packed, 0xFFFFFFFFu)},
      // Three bytes stated; a packed chunk whose first token points before it.
      {"match before the chunk", std::string("\x03\x00\x00\x00\x02\xB0\x01\x00\x00", 9)},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.label);
    EXPECT_EQ(Unpack(row.packed), "");
  }
}

}  // namespace

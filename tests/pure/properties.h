// Properties of the pure text code, shared by the sanitized checks and the
// fuzzers. Each Check function takes one input, and on a violation prints the
// property and the input bytes and aborts, so that libFuzzer keeps the input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pure {

// Printable form of a byte string: ASCII as is, other bytes as \xNN.
std::string Escaped(std::string_view bytes);

// Walking the text character by character (a lead byte 0x81-0xFE takes the next
// byte along) ends exactly at its end: no lead byte is left without a trail.
bool EndsOnBoundary(std::string_view s);

// app::SplitCommandLine on the line; app::SplitModulePath on the path.
void CheckCommandLine(std::string_view line);
void CheckModulePath(std::string_view path);

// app::PlainFullPath: a full path's plain form has no forward slash and no
// empty, "." or ".." name after its root, keeps a drive's root, is its own
// plain form, and is had for every full path without a prefix.
void CheckPlainFullPath(std::string_view path);

// lock::FirstLineScanner fed the content whole, and in blocks of the sizes
// of each split (their sum is the content's size; a zero feeds an empty
// block).
void CheckFirstLine(std::string_view content, const std::vector<std::vector<size_t>>& splits);

// platform::system::SplitRegistryPath.
void CheckRegistryPath(std::string_view path);

// settings::CollapseDoubledBackslashes and settings::MenuCommandText.
void CheckCollapse(std::string_view text, size_t keep);
void CheckMenuCommand(std::string_view runDirectory, std::string_view executableName);
// The verb's command built from a module path through SplitModulePath names
// that module, for every path that could be an executable's.
void CheckCommandOfModule(std::string_view modulePath);

// platform::text::FindFirstSingle, FindLastSingle and HasDot for '.', with the text cut
// in two at `cut` for the laws of concatenation.
void CheckDotSearch(std::string_view s, size_t cut);
// The lock/locked_path texts for an unlocked path.
void CheckLockedPath(std::string_view unlocked);

// platform::text::IniText on a settings file's bytes: an untouched file renders as it
// was; a value set is read back from the written file, which differs from
// the file only in the key's line or in added lines, holds the section once,
// and keeps every other value found before.
void CheckIni(std::string_view file, std::string_view section, std::string_view key, std::string_view value);

// skin::Parse on a file's bytes.
void CheckSkin(std::string_view file);
// The CRC-32 a skin file ends with, computed apart from the reader.
uint32_t SkinCrc(std::string_view bytes);

}  // namespace pure

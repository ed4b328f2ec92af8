// A password as mm.dat holds it: its code page 936 bytes, as a Chinese
// Windows has them, so that a folder locked on one system unlocks on any
// other. A typed password without that form cannot be stored, nor one that
// would not read back whole (ReadsBackWhole): both are refused as
// unstorable.
#pragma once

#include <optional>
#include <string>

namespace lock {

// The bytes a password is stored and compared as; nothing when it has none.
[[nodiscard]] std::optional<std::string> StoredForm(const std::string& password);

// The bytes a new password is written as: its stored form, when it has one
// that reads back whole; nothing when it must be refused.
[[nodiscard]] std::optional<std::string> StorableForm(const std::string& password);

}  // namespace lock

// Paths in the forms that switch Windows' path resolution off. The lock
// rests on that resolution (a component that a backslash follows loses one
// trailing dot), so such a path is routed in its ordinary form, or refused.
// Pure text: no Windows headers.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace lock {

// "\\?\X:\..." as "X:\...", "\\?\UNC\server\..." as "\\server\...", and the
// object manager's "\??\X:\..." and "\??\UNC\server\..." alike (backslashes
// only, as Windows passes it on), any other path unchanged. Nothing for a
// device path ("\\.\..."), and for a "\\?\" or "\??\" path that names no
// drive or share (a volume name, a device): the program handles folders
// only.
[[nodiscard]] std::optional<std::string> WithoutResolutionPrefix(std::string_view path);

// The path without the separators at its end, which name the same folder,
// except the one of a root: "X:\", "\\server\share\" and "\" keep it.
std::string WithoutTrailingSeparator(std::string_view path);

// The path with resolution switched off, so that its last name is taken
// literally (a locked folder's own name ends in a dot, which any other form
// of its path loses or reaches only through a trailing backslash, and so
// through a link): "X:\..." as "\\?\X:\...", "\\server\..." as
// "\\?\UNC\server\...". Empty for any other path (relative, already
// prefixed, or with a forward slash, which the prefix would not turn).
[[nodiscard]] std::string WithResolutionPrefix(std::string_view path);

}  // namespace lock

#include "lock/route.h"

#include "lock/folder_checks.h"
#include "lock/locked_path.h"
#include "lock/path_prefix.h"
#include "lock/password_file.h"
#include "platform/system/files.h"
#include "platform/text/text.h"

#include <optional>
#include <string_view>

namespace lock {

namespace {

// The lock's rename gives the folder the name it is routed under, and the
// unlock keeps it: a short (8.3) name or another letter case would replace
// the folder's own name for good. A path ending in a dot or a blank has its
// parent resolved, and its last name looked up literally (resolution would
// strip what makes it a locked path): the unlock restores the name it finds.
std::string OnDiskForm(platform::system::Files& files, const std::string& path) {
  if (path.empty()) return path;
  if (path.back() != '.' && path.back() != ' ') return files.LongForm(path);
  const size_t cut = path.rfind('\\');
  // A bare drive ("D:") names the current folder there, not the root.
  if (cut == std::string::npos || std::string_view(path).substr(0, cut).rfind('\\') == std::string_view::npos) {
    return path;
  }
  std::string whole =
      platform::text::Join({files.LongForm(path.substr(0, cut)), std::string_view(path).substr(cut)});
  const std::string literal = WithResolutionPrefix(whole);
  if (literal.empty()) return whole;
  const std::optional<std::string> listed = WithoutResolutionPrefix(files.LongForm(literal));
  // Only a name that still ends as the locked one did is the same folder.
  return listed && !listed->empty() && listed->back() == whole.back() ? *listed : whole;
}

}  // namespace

Routed Route(platform::system::Files& files, const std::string& handedOver) {
  // "\\?\" and "\??\" turn off the resolution the lock rests on, "\\.\"
  // names a device.
  const std::optional<std::string> plain = WithoutResolutionPrefix(handedOver);
  if (!plain) return {Destination::NotAFolder, {}};
  // "D:\data\" names the folder D:\data.
  const std::string path = OnDiskForm(files, WithoutTrailingSeparator(*plain));
  // A locked path resolves to the vanished unlocked one, so its attribute
  // query fails: only an entry that is there and no folder is refused.
  const platform::system::Entry entry = files.Attributes(path);
  const std::optional<std::string> stored = ReadPasswordFile(files, PasswordFileIn(path));
  if (entry.presence == platform::system::Presence::There &&
      (entry.attributes & platform::system::kAttributeDirectory) == 0) {
    return {Destination::NotAFolder, {}};
  }
  // Handed over, the path may be either kind: looked at as a locked one too.
  if (IsLinkedFolder(entry) || IsLinkedFolder(LockedFolderItself(files, LockedPath(path)))) {
    return {Destination::LinkedFolder, {}};
  }
  // A password file that cannot be read holds a password all the same.
  if (!stored || !stored->empty()) return {Destination::Unlock, path};
  // The shell reports a locked folder with a dot appended; a dot anywhere
  // sends the path on to the unlock tab, the lock tab keeping it as well.
  return {platform::text::HasDot(path) ? Destination::LockAndUnlock : Destination::Lock, path};
}

}  // namespace lock

#include "lock/password_file.h"

#include "lock/first_line.h"
#include "platform/system/files.h"

namespace lock {

std::optional<std::string> ReadPasswordFile(platform::system::Files& files, const std::string& path) {
  // A link's first line is another file's: no password of this folder.
  if (files.IsLink(path)) return std::string();
  FirstLineScanner scanner;
  if (files.ReadBlocks(path, [&scanner](std::string_view block) { return scanner.Feed(block); })) {
    return scanner.Line();
  }
  // The size comes from the folder's listing, without opening the file.
  const platform::system::Sized size = files.FileSize(path);
  if (size.presence == platform::system::Presence::Absent ||
      (size.presence == platform::system::Presence::There && size.bytes == 0)) {
    return std::string();
  }
  return std::nullopt;
}

bool WritePasswordFile(platform::system::Files& files, const std::string& path,
                       const std::string& password) {
  if (path.empty()) return false;
  return files.WriteAll(path, password);
}

platform::system::Presence DeletePasswordFile(platform::system::Files& files, const std::string& path) {
  using platform::system::Presence;
  // Whatever the delete answers, the disk decides: on a share, or where a
  // lookup after it fails, a delete reported as failed may have happened.
  (void)files.Delete(path);
  const platform::system::Entry left = files.Attributes(path);
  if (left.presence != Presence::There) return left.presence;
  // Made read-only after the lock (by hand, or copied from read-only media),
  // it would survive the unlock and keep the password in the open folder.
  if ((left.attributes & platform::system::kAttributeReadOnly) == 0 ||
      !files.SetAttributes(path, left.attributes & ~platform::system::kAttributeReadOnly)) {
    return Presence::There;
  }
  (void)files.Delete(path);
  const Presence now = files.Attributes(path).presence;
  if (now == Presence::There) (void)files.SetAttributes(path, left.attributes);  // left as it was found
  return now;
}

}  // namespace lock

#include "lock/password_file.h"

#include "lock/first_line.h"
#include "platform/system/files.h"

namespace lock {

std::string ReadStoredPassword(platform::system::Files& files, const std::string& path) {
  // A link's first line is another file's: no password of this folder.
  if (files.IsLink(path)) return std::string();
  FirstLineScanner scanner;
  const bool read =
      files.ReadBlocks(path, [&scanner](std::string_view block) { return scanner.Feed(block); });
  return read ? scanner.Line() : std::string();
}

bool WritePasswordFile(platform::system::Files& files, const std::string& path,
                       const std::string& password) {
  if (path.empty()) return false;
  return files.WriteAll(path, password);
}

bool DeletePasswordFile(platform::system::Files& files, const std::string& path) {
  if (files.Delete(path)) return true;
  const uint32_t attributes = files.Attributes(path);
  if (attributes == platform::system::kInvalidAttributes) return true;  // nothing there to delete
  // Made read-only after the lock (by hand, or copied from read-only media),
  // it would survive the unlock and keep the password in the open folder.
  if ((attributes & platform::system::kAttributeReadOnly) == 0 ||
      !files.SetAttributes(path, attributes & ~platform::system::kAttributeReadOnly)) {
    return false;
  }
  if (files.Delete(path)) return true;
  files.SetAttributes(path, attributes);  // left as it was found
  return false;
}

}  // namespace lock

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
  const std::optional<uint64_t> size = files.FileSize(path);
  if (!size || *size == 0) return std::string();
  return std::nullopt;
}

std::string ReadStoredPassword(platform::system::Files& files, const std::string& path) {
  return ReadPasswordFile(files, path).value_or(std::string());
}

bool WritePasswordFile(platform::system::Files& files, const std::string& path,
                       const std::string& password) {
  if (path.empty()) return false;
  return files.WriteAll(path, password);
}

namespace {

bool Gone(platform::system::Files& files, const std::string& path) { return !files.Exists(path); }

}  // namespace

bool DeletePasswordFile(platform::system::Files& files, const std::string& path) {
  // Whatever the delete answers, the disk decides: on a share, or where a
  // lookup after it fails, a delete reported as failed may have happened.
  files.Delete(path);
  if (Gone(files, path)) return true;
  const uint32_t attributes = files.Attributes(path);
  // Made read-only after the lock (by hand, or copied from read-only media),
  // it would survive the unlock and keep the password in the open folder.
  if (attributes == platform::system::kInvalidAttributes ||
      (attributes & platform::system::kAttributeReadOnly) == 0 ||
      !files.SetAttributes(path, attributes & ~platform::system::kAttributeReadOnly)) {
    return false;
  }
  files.Delete(path);
  if (Gone(files, path)) return true;
  files.SetAttributes(path, attributes);  // left as it was found
  return false;
}

}  // namespace lock

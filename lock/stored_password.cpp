/*
 * Encodes a typed password as its code page 936 bytes and refuses any that would not read back
 * whole.
 */
#include "lock/stored_password.h"

#include "lock/first_line.h"
#include "platform/text/system_text.h"

namespace lock {

std::optional<std::string> StoredForm(const std::string& password) {
  return platform::text::ToCodePage936(password);
}

std::optional<std::string> StorableForm(const std::string& password) {
  std::optional<std::string> stored = StoredForm(password);
  if (!stored || !ReadsBackWhole(*stored)) return std::nullopt;
  return stored;
}

}  // namespace lock

#pragma once
// The registry value that names the current user's desktop folder, replaced
// for a test so that shortcuts land in a temporary folder, and put back.
#include <windows.h>

#include <optional>
#include <string>

namespace kv::test {

struct RegistryText {
  DWORD type = REG_SZ;
  std::wstring text;
};

// The desktop value replaced (nullopt: removed) for the life of the object,
// in "Shell Folders" and "User Shell Folders" alike, then put back as it was.
class DesktopValueOverride {
 public:
  explicit DesktopValueOverride(const std::optional<RegistryText>& value);
  ~DesktopValueOverride();
  DesktopValueOverride(const DesktopValueOverride&) = delete;
  DesktopValueOverride& operator=(const DesktopValueOverride&) = delete;

 private:
  std::optional<RegistryText> saved_;
  std::optional<RegistryText> savedUser_;
};

}  // namespace kv::test

#include "DesktopValueOverride.h"

namespace kv::test {
namespace {

constexpr wchar_t kShellFolders[] =
    L"Software\\MicroSoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
// The shell rewrites "Shell Folders" from this key whenever a program asks it
// for a folder (observed under Wine: a file dialog or a shell link in the
// program put the default desktop back), so both are replaced.
constexpr wchar_t kUserShellFolders[] =
    L"Software\\MicroSoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders";

std::optional<RegistryText> ReadDesktopValue(const wchar_t* key) {
  const DWORD flags = RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ | RRF_NOEXPAND;
  RegistryText value;
  DWORD bytes = 0;
  if (RegGetValueW(HKEY_CURRENT_USER, key, L"Desktop", flags, nullptr, nullptr, &bytes) !=
      ERROR_SUCCESS) {
    return std::nullopt;
  }
  value.text.resize(bytes / sizeof(wchar_t));
  if (RegGetValueW(HKEY_CURRENT_USER, key, L"Desktop", flags, &value.type, value.text.data(),
                   &bytes) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  value.text.resize(value.text.find(L'\0'));
  return value;
}

void WriteDesktopValue(const wchar_t* key, const std::optional<RegistryText>& value) {
  if (!value) {
    RegDeleteKeyValueW(HKEY_CURRENT_USER, key, L"Desktop");
    return;
  }
  const auto bytes = static_cast<DWORD>((value->text.size() + 1) * sizeof(wchar_t));
  RegSetKeyValueW(HKEY_CURRENT_USER, key, L"Desktop", value->type, value->text.c_str(), bytes);
}

}  // namespace

DesktopValueOverride::DesktopValueOverride(const std::optional<RegistryText>& value)
    : saved_(ReadDesktopValue(kShellFolders)), savedUser_(ReadDesktopValue(kUserShellFolders)) {
  WriteDesktopValue(kShellFolders, value);
  WriteDesktopValue(kUserShellFolders, value);
}

DesktopValueOverride::~DesktopValueOverride() {
  WriteDesktopValue(kUserShellFolders, savedUser_);
  WriteDesktopValue(kShellFolders, saved_);
}

}  // namespace kv::test

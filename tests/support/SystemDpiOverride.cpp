/*
 * Sets the current user's LogPixels registry value for the lifetime of the object, then puts back
 * the old value. If there was no old value, it deletes the one it wrote.
 */
#include "SystemDpiOverride.h"

namespace kv::test {
namespace {

constexpr wchar_t kDesktopKey[] = L"Control Panel\\Desktop";
constexpr wchar_t kLogPixels[] = L"LogPixels";

// nullopt when the value is missing or is not a DWORD.
std::optional<DWORD> ReadLogPixels() {
  DWORD value = 0;
  DWORD bytes = sizeof(value);
  if (RegGetValueW(HKEY_CURRENT_USER, kDesktopKey, kLogPixels, RRF_RT_REG_DWORD, nullptr, &value,
                   &bytes) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  return value;
}

void WriteLogPixels(const std::optional<DWORD>& value) {
  // A missing saved value is restored by deleting the value, not by writing a default.
  if (!value) {
    RegDeleteKeyValueW(HKEY_CURRENT_USER, kDesktopKey, kLogPixels);
    return;
  }
  RegSetKeyValueW(HKEY_CURRENT_USER, kDesktopKey, kLogPixels, REG_DWORD, &*value, sizeof(DWORD));
}

}  // namespace

// The old value is read before the new one is written, so the destructor can restore it.
SystemDpiOverride::SystemDpiOverride(DWORD dpi) : saved_(ReadLogPixels()) { WriteLogPixels(dpi); }

SystemDpiOverride::~SystemDpiOverride() { WriteLogPixels(saved_); }

}  // namespace kv::test

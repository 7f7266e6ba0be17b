#include "ui/HotKeyText.h"

#include <commctrl.h>

#include <algorithm>

#include "base/WideText.h"

namespace kv::win {
namespace {

constexpr std::uint32_t kShift = 0x2000;
constexpr std::uint32_t kCtrl = 0x4000;
constexpr std::uint32_t kAlt = 0x8000;
constexpr std::uint32_t kWin = 0x10000;

// The layout's name of a key; Page Up to Down, Insert and Delete carry the
// extended bit so they are not named after their keypad twins.
Text KeyName(UINT virtualKey) {
  LONG lParam = static_cast<LONG>(MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC)) << 16;
  if (lParam == 0) return {};
  const bool extended = (virtualKey >= VK_PRIOR && virtualKey <= VK_DOWN) ||
                        virtualKey == VK_INSERT || virtualKey == VK_DELETE;
  if (extended) lParam |= 1 << 24;
  wchar_t name[128]{};
  return GetKeyNameTextW(lParam, name, 128) > 0 ? FromWide(name) : Text();
}

Text WinName(const Text& altName) {
  const bool capitals =
      !altName.empty() && std::all_of(altName.begin(), altName.end(),
                                      [](char16_t c) { return c >= u'A' && c <= u'Z'; });
  return capitals ? u"WIN" : u"Win";
}

}  // namespace

std::uint32_t HotKeyValueOfControl(HWND hotKeyControl) {
  const auto hotKey = static_cast<WORD>(SendMessageW(hotKeyControl, HKM_GETHOTKEY, 0, 0));
  const BYTE modifiers = HIBYTE(hotKey);
  std::uint32_t value = LOBYTE(hotKey);
  if (modifiers & HOTKEYF_SHIFT) value |= kShift;
  if (modifiers & HOTKEYF_CONTROL) value |= kCtrl;
  if (modifiers & HOTKEYF_ALT) value |= kAlt;
  return value;
}

Text HotKeyDisplayText(std::uint32_t value) {
  if (value == 0) return {};
  const Text altName = KeyName(VK_MENU);
  Text text;
  if (value & kCtrl) text += KeyName(VK_CONTROL) + u"+";
  if (value & kShift) text += KeyName(VK_SHIFT) + u"+";
  if (value & kAlt) text += altName + u"+";
  if (value & kWin) text += WinName(altName) + u"+";
  return text + KeyName(value & 0xFF);
}

}  // namespace kv::win

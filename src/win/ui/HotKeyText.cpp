#include "win/ui/HotKeyText.h"

#include <commctrl.h>

#include "core/hooks/HotKeyCaption.h"

namespace kv::win {

std::uint32_t HotKeyValueOfControl(HWND hotKeyControl) {
  const auto hotKey = static_cast<WORD>(SendMessageW(hotKeyControl, HKM_GETHOTKEY, 0, 0));
  const BYTE modifiers = HIBYTE(hotKey);
  std::uint32_t value = LOBYTE(hotKey);
  if (modifiers & HOTKEYF_SHIFT) value |= kHotKeyShift;
  if (modifiers & HOTKEYF_CONTROL) value |= kHotKeyCtrl;
  if (modifiers & HOTKEYF_ALT) value |= kHotKeyAlt;
  return value;
}

void ShowHotKeyInControl(HWND hotKeyControl, std::uint32_t value) {
  BYTE modifiers = 0;
  if (value & kHotKeyShift) modifiers |= HOTKEYF_SHIFT;
  if (value & kHotKeyCtrl) modifiers |= HOTKEYF_CONTROL;
  if (value & kHotKeyAlt) modifiers |= HOTKEYF_ALT;
  SendMessageW(hotKeyControl, HKM_SETHOTKEY, MAKEWORD(value & 0xFF, modifiers), 0);
}

}  // namespace kv::win

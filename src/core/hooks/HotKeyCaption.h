#pragma once
// The display text of a hot key ("Ctrl+F10"), with the modifiers named as the
// keyboard layout names them.
#include <cstdint>

#include "core/base/Text.h"
#include "core/hooks/HotKeyValue.h"

namespace kv {

// The keyboard layout's names of keys (MapVirtualKey, GetKeyNameText).
class KeyNameSource {
 public:
  virtual ~KeyNameSource() = default;
  // MapVirtualKey(vk, MAPVK_VK_TO_VSC); 0 when the key has no scan code.
  virtual std::uint32_t ScanCodeOf(std::uint32_t virtual_key) = 0;
  // GetKeyNameText(lParam): the scan code in bits 16 to 23, the extended-key
  // bit 24. Empty when the layout has no name.
  virtual Text KeyNameText(std::uint32_t key_lparam) = 0;
};

// The names of the four modifiers, built once at program start.
struct HotKeyNameState {
  Text shift;
  Text ctrl;
  Text alt;
  Text win;
};

// Shift, Ctrl and Alt as the layout names keys 0x10, 0x11 and 0x12; Win is
// "WIN" when the Alt name is all capital letters A to Z, else "Win".
HotKeyNameState LayoutHotKeyNames(KeyNameSource& names);

// The key's own name: Page Up to Down, Insert and Delete carry the extended
// bit so they are not named after their keypad twins; the media keys
// 0xA6 to 0xB7 fall back to English names when the layout has none.
Text HotKeyKeyName(std::uint32_t virtual_key, KeyNameSource& names);

// Modifiers in the order Ctrl, Shift, Alt, Win, each followed by "+", then the
// key's name.
Text HotKeyCaption(HotKeyValue value, const HotKeyNameState& modifier_names, KeyNameSource& names);

}  // namespace kv

/*
 * Builds hot key captions from the keyboard layout's key names. A key's scan code is shifted into
 * GetKeyNameText's lParam layout and tagged as extended where needed before it is looked up, and
 * media keys fall back to English names. LayoutHotKeyNames names the modifiers once, and
 * HotKeyCaption puts them in front of the key's name.
 */
#include "core/hooks/HotKeyCaption.h"

#include <algorithm>
#include <array>

namespace kv {
namespace {

constexpr std::uint32_t kFirstMediaKey = 0xA6;
constexpr std::array<const char16_t*, 18> kMediaKeyNames = {
    u"Browser Back",        u"Browser Forward",     u"Browser Refresh",    u"Browser Stop",
    u"Browser Search",      u"Browser Favorites",   u"Browser Start/Home", u"Volume Mute",
    u"Volume Down",         u"Volume Up",           u"Next Track",         u"Previous Track",
    u"Stop Media",          u"Play/Pause Media",    u"Start Mail",         u"Select Media",
    u"Start Application 1", u"Start Application 2",
};

constexpr std::uint32_t kExtendedKeyBit = 0x1000000;

// Page Up, Page Down, End, Home, the four arrows, Insert and Delete share scan codes with keypad
// keys.
bool NamedWithExtendedBit(std::uint32_t vk) {
  return (vk >= 0x21 && vk <= 0x28) || vk == 0x2D || vk == 0x2E;
}

bool IsMediaKey(std::uint32_t vk) {
  return vk >= kFirstMediaKey && vk < kFirstMediaKey + kMediaKeyNames.size();
}

bool AllCapitals(const Text& name) {
  return !name.empty() &&
         std::all_of(name.begin(), name.end(), [](char16_t c) { return c >= u'A' && c <= u'Z'; });
}

}  // namespace

Text HotKeyKeyName(std::uint32_t virtual_key, KeyNameSource& names) {
  std::uint32_t lparam = names.ScanCodeOf(virtual_key) << 16;
  // A key without a scan code gives an lparam of 0 and is never looked up.
  if (lparam != 0 && NamedWithExtendedBit(virtual_key)) lparam |= kExtendedKeyBit;
  Text name = lparam != 0 ? names.KeyNameText(lparam) : Text();
  // A name of one character or less counts as missing: 0xAF takes index 0xAF - 0xA6 = 9, "Volume
  // Up".
  if (name.size() <= 1 && IsMediaKey(virtual_key))
    name = kMediaKeyNames[virtual_key - kFirstMediaKey];
  return name;
}

HotKeyNameState LayoutHotKeyNames(KeyNameSource& names) {
  HotKeyNameState state{
      HotKeyKeyName(0x10, names), HotKeyKeyName(0x11, names), HotKeyKeyName(0x12, names), {}};
  state.win = AllCapitals(state.alt) ? u"WIN" : u"Win";
  return state;
}

Text HotKeyCaption(HotKeyValue value, const HotKeyNameState& modifier_names, KeyNameSource& names) {
  Text text;
  if (value & kHotKeyCtrl) text += modifier_names.ctrl + u"+";
  if (value & kHotKeyShift) text += modifier_names.shift + u"+";
  if (value & kHotKeyAlt) text += modifier_names.alt + u"+";
  if (value & kHotKeyWin) text += modifier_names.win + u"+";
  return text + HotKeyKeyName(value & 0xFF, names);
}

}  // namespace kv

/*
 * Converts between the stored hot key value and RegisterHotKey's split form using one table of bit
 * pairs. The key stays in bits 0 to 7 and each modifier bit maps to exactly one flag, so the two
 * functions invert each other for values that carry no other bits.
 */
#include "core/hooks/HotKeyValue.h"

#include <array>

namespace kv {
namespace {

struct ModifierPair {
  HotKeyValue value_bit;
  std::uint32_t system_flag;
};

constexpr std::array kModifierPairs = {
    ModifierPair{kHotKeyAlt, kModAlt},
    ModifierPair{kHotKeyCtrl, kModControl},
    ModifierPair{kHotKeyShift, kModShift},
    ModifierPair{kHotKeyWin, kModWin},
};

}  // namespace

HotKeyParts SplitHotKeyValue(HotKeyValue value) {
  // Ctrl+F10 stored as 0x4079 splits into key 0x79 and modifiers 2.
  HotKeyParts parts{value & 0xFF, 0};
  for (const ModifierPair& pair : kModifierPairs) {
    if (value & pair.value_bit) parts.modifiers |= pair.system_flag;
  }
  return parts;
}

HotKeyValue HotKeyValueOfPress(std::uint32_t modifiers, std::uint32_t virtual_key) {
  HotKeyValue value = virtual_key & 0xFF;
  for (const ModifierPair& pair : kModifierPairs) {
    if (modifiers & pair.system_flag) value |= pair.value_bit;
  }
  return value;
}

}  // namespace kv

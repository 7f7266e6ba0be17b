/*
 * Tracks held modifiers with a left bit and a right bit per modifier, and clears a modifier's hot
 * key bit only once both sides are up.
 */
#include "core/hooks/ModifierRecord.h"

#include <array>

namespace kv {
namespace {

struct ModifierKeys {
  HotKeyValue bit;
  std::uint32_t generic, left, right;
};

constexpr std::array kModifierKeys = {
    ModifierKeys{kHotKeyShift, 0x10, 0xA0, 0xA1},
    ModifierKeys{kHotKeyCtrl, 0x11, 0xA2, 0xA3},
    ModifierKeys{kHotKeyAlt, 0x12, 0xA4, 0xA5},
    ModifierKeys{kHotKeyWin, 0x5B, 0x5B, 0x5C},
};

}  // namespace

void ModifierRecord::Note(std::uint32_t virtual_key, bool down) {
  for (std::size_t i = 0; i < kModifierKeys.size(); ++i) {
    const ModifierKeys& keys = kModifierKeys[i];
    std::uint32_t side = 0;
    // The generic code counts as the left side. With Left Shift and Right Shift both down the
    // sides are 3; releasing Right Shift leaves 1, so Shift stays held.
    if (virtual_key == keys.left || virtual_key == keys.generic) side = 1;
    if (virtual_key == keys.right) side = 2;
    if (side == 0) continue;
    leftRight_[i] = down ? (leftRight_[i] | side) : (leftRight_[i] & ~side);
    held_ = leftRight_[i] != 0 ? (held_ | keys.bit) : (held_ & ~keys.bit);
    return;
  }
}

}  // namespace kv

#pragma once
// The keys that are sent with the extended-key flag: the navigation block.
// Hot key names use the same set for their extended bit.
#include <array>
#include <cstdint>

#include "core/input/SendTypes.h"

namespace kv {

inline constexpr std::array<KeyCode, 10> ExtendedKeys = {
    0x21,  // Page Up
    0x22,  // Page Down
    0x23,  // End
    0x24,  // Home
    0x25,  // Left
    0x26,  // Up
    0x27,  // Right
    0x28,  // Down
    0x2D,  // Insert
    0x2E,  // Delete
};

// Codes of 256 and above are never extended.
constexpr bool IsExtendedKey(KeyCode vk) {
  for (KeyCode extended : ExtendedKeys) {
    if (extended == vk) return true;
  }
  return false;
}

}  // namespace kv

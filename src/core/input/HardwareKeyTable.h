#pragma once
// Scan code set 1 for the keys that the hardware method can send, and the
// virtual-key codes that map to them.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "core/input/SendTypes.h"

namespace kv {

// A key of the table, named by its make code: the code byte, with 0xE0 in the
// high byte for keys of the E0 group (0xE047 is Home). Print Screen is 0xE037.
using KeyId = std::uint16_t;

// The left modifier keys that key lines press with the hardware method.
inline constexpr KeyId kLeftShiftKey = 0x2A;
inline constexpr KeyId kLeftCtrlKey = 0x1D;
inline constexpr KeyId kLeftAltKey = 0x38;

// A make or break sequence of 1 to 4 bytes.
struct ScanSequence {
  std::array<std::uint8_t, 4> bytes{};
  std::uint8_t size = 0;
  std::span<const std::uint8_t> View() const { return {bytes.data(), size}; }
};

struct HardwareKey {
  KeyId id;
  ScanSequence make;
  ScanSequence brk;
};

// The whole table, in lookup order.
std::span<const HardwareKey> HardwareKeyTable();

// Linear search of the table; nullptr for a key that is not in it.
const HardwareKey* FindHardwareKey(KeyId id);

// The key of a virtual-key code; nullopt for a code the method cannot send
// (a line with such a code sends nothing).
std::optional<KeyId> VkToKeyId(KeyCode vk);

}  // namespace kv

#pragma once
// A hot key as one 32-bit number: the virtual-key code in bits 0 to 7, Shift
// 0x2000, Ctrl 0x4000, Alt 0x8000, Win 0x10000. The low 16 bits have the
// layout the hot key edit control gives; the Win bit only comes from a stored
// value. 0 is no hot key.
#include <cstdint>

namespace kv {

using HotKeyValue = std::uint32_t;

inline constexpr HotKeyValue kHotKeyShift = 0x2000;
inline constexpr HotKeyValue kHotKeyCtrl = 0x4000;
inline constexpr HotKeyValue kHotKeyAlt = 0x8000;
inline constexpr HotKeyValue kHotKeyWin = 0x10000;

// The modifier flags of RegisterHotKey and of WM_HOTKEY's low word.
inline constexpr std::uint32_t kModAlt = 1;
inline constexpr std::uint32_t kModControl = 2;
inline constexpr std::uint32_t kModShift = 4;
inline constexpr std::uint32_t kModWin = 8;

// A value split for RegisterHotKey.
struct HotKeyParts {
  std::uint32_t virtual_key = 0;
  std::uint32_t modifiers = 0;
  friend bool operator==(const HotKeyParts&, const HotKeyParts&) = default;
};

HotKeyParts SplitHotKeyValue(HotKeyValue value);

// The value of a WM_HOTKEY press: lParam's low word holds the modifier flags,
// its high word the virtual key.
HotKeyValue HotKeyValueOfPress(std::uint32_t modifiers, std::uint32_t virtual_key);

}  // namespace kv

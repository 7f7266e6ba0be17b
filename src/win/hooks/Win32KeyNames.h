#pragma once
// The keyboard layout's key names (MapVirtualKey, GetKeyNameText).
#include "core/hooks/HotKeyCaption.h"

namespace kv::win {

class Win32KeyNames final : public KeyNameSource {
 public:
  std::uint32_t ScanCodeOf(std::uint32_t virtualKey) override;
  Text KeyNameText(std::uint32_t keyLParam) override;
};

// The hot key name state, built on first use and kept for the program's life.
const HotKeyNameState& ProgramHotKeyNames();

// "Ctrl+Shift+A": the modifiers in the order Ctrl, Shift, Alt, Win, named as
// the keyboard layout names them, then the key's own name; empty for 0.
Text HotKeyDisplayText(std::uint32_t value);

}  // namespace kv::win

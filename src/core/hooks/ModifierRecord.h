#pragma once
// The modifier keys held, as recorded from the key events a low-level hook
// sees. Some systems never set the Alt flag of a low-level key event, so the
// hook keeps its own record of Alt (and of the other modifiers) from the
// events themselves. Used only on the hook's thread.
#include <cstdint>

#include "core/hooks/HotKeyValue.h"

namespace kv {

class ModifierRecord {
 public:
  // One key event: `down` for WM_KEYDOWN/WM_SYSKEYDOWN.
  void Note(std::uint32_t virtual_key, bool down);
  bool AltHeld() const { return (held_ & kHotKeyAlt) != 0; }
  bool CtrlHeld() const { return (held_ & kHotKeyCtrl) != 0; }
  // The hot key value of `virtual_key` pressed with the modifiers held now.
  HotKeyValue ValueOf(std::uint32_t virtual_key) const { return held_ | (virtual_key & 0xFF); }

 private:
  std::uint32_t leftRight_[4] = {};  // bit 0 left, bit 1 right (or generic)
  HotKeyValue held_ = 0;
};

}  // namespace kv

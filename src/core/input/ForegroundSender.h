#pragma once
// The foreground method: keybd_event, mouse_event and SetCursorPos into the
// desktop, acting on whatever has the focus or lies under the pointer. Its key
// primitives also serve the background method (Shift combinations).
#include <cstdint>

#include "core/input/MethodSender.h"

namespace kv {

// ModifierMask bits of ForegroundKeyCombo; other bits are ignored.
inline constexpr std::uint32_t kShiftBit = 1;
inline constexpr std::uint32_t kAltBit = 2;
inline constexpr std::uint32_t kCtrlBit = 4;
// What SendKey passes for "no modifier": no modifier bit set.
inline constexpr std::uint32_t kNoModifierMask = 64;

class ForegroundSender final : public MethodSender {
 public:
  ForegroundSender(InputPrimitives& system, const SendSettings& settings);

  void SendKey(KeyCode key, ModifierKey modifier, PressType press) override;
  void SendMouse(MouseAction action, Point at, Point dropAt) override;
  void ReleaseKey(KeyCode key, ModifierKey modifier) override;
  void ReleaseButton(MouseButton button, Point at) override;

  // One key event for `vk`, then the drain of the program's own keyboard
  // messages. Num Lock (0x90) sends no event: it flips the thread's Num Lock
  // state, on the down call and the up call alike.
  void ForegroundKey(KeyCode vk, bool up);
  // Releases a modifier key (Shift, Ctrl, Alt), then drains.
  void ForegroundModifierUp(KeyCode vk);
  // A key with the modifiers of `modifierMask`, `count` times; `vk` 0 means the
  // modifiers alone. Modifiers go down in the order Shift, Ctrl, Alt and up in
  // the same order.
  void ForegroundKeyCombo(KeyCode vk, std::uint32_t modifierMask, int count, PressType press);

 private:
  void SendKeyEvent(KeyCode vk, std::uint32_t flags);
  void FlipNumLock();
  void ModifiersDown(std::uint32_t modifierMask);
  void ModifiersUp(std::uint32_t modifierMask);
  void ComboOnce(KeyCode vk, std::uint32_t modifierMask, PressType press);

  InputPrimitives& system_;
  const SendSettings& settings_;
};

}  // namespace kv

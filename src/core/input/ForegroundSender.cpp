#include "core/input/ForegroundSender.h"

#include <array>
#include <span>

#include "core/input/ExtendedKeys.h"
#include "core/input/InputCodes.h"
#include "core/input/MouseStepTable.h"

namespace kv {
namespace {

struct ModifierBit {
  std::uint32_t bit;
  KeyCode vk;
};

// The order in which modifiers go down, and up again.
constexpr std::array<ModifierBit, 3> kModifierOrder = {{
    {kShiftBit, codes::kVkShift},
    {kCtrlBit, codes::kVkControl},
    {kAltBit, codes::kVkMenu},
}};

std::uint32_t MaskOf(ModifierKey modifier) {
  switch (modifier) {
    case ModifierKey::Ctrl:
      return kCtrlBit;
    case ModifierKey::Alt:
      return kAltBit;
    case ModifierKey::Shift:
      return kShiftBit;
    case ModifierKey::None:
      break;
  }
  return kNoModifierMask;
}

// One step of a foreground mouse action, after the cursor was set to the
// action point.
struct MouseStep {
  enum class Kind : std::uint8_t { Event, Pause, CursorToDrop };
  Kind kind;
  std::uint32_t flags = 0;
};

constexpr MouseStep Event(std::uint32_t flags) { return {MouseStep::Kind::Event, flags}; }
constexpr MouseStep kPause{MouseStep::Kind::Pause};
constexpr MouseStep kCursorToDrop{MouseStep::Kind::CursorToDrop};

constexpr MouseStep kLeftClick[] = {Event(codes::kMouseLeftDown), kPause,
                                    Event(codes::kMouseLeftUp)};
constexpr MouseStep kRightClick[] = {Event(codes::kMouseRightDown), kPause,
                                     Event(codes::kMouseRightUp)};
constexpr MouseStep kLeftDoubleClick[] = {Event(codes::kMouseLeftDown), Event(codes::kMouseLeftUp),
                                          kPause, Event(codes::kMouseLeftDown),
                                          Event(codes::kMouseLeftUp)};
constexpr MouseStep kRightDoubleClick[] = {
    Event(codes::kMouseRightDown), Event(codes::kMouseRightUp), kPause,
    Event(codes::kMouseRightDown), Event(codes::kMouseRightUp)};
// The move event without motion after the cursor jump lets the target see a
// move while the button is held, before the button goes up.
constexpr MouseStep kDrag[] = {Event(codes::kMouseLeftDown), kPause, kCursorToDrop,
                               Event(codes::kMouseMove), Event(codes::kMouseLeftUp)};
constexpr MouseStep kLeftDown[] = {Event(codes::kMouseLeftDown)};
constexpr MouseStep kLeftUp[] = {Event(codes::kMouseLeftUp)};
constexpr MouseStep kRightDown[] = {Event(codes::kMouseRightDown)};
constexpr MouseStep kRightUp[] = {Event(codes::kMouseRightUp)};

constexpr MouseStepTable<MouseStep> kSteps{
    kLeftClick, kRightClick, kLeftDoubleClick, kRightDoubleClick, kDrag,
    {},         kLeftDown,   kLeftUp,          kRightDown,        kRightUp};

}  // namespace

ForegroundSender::ForegroundSender(InputPrimitives& system, const SendSettings& settings)
    : system_(system), settings_(settings) {}

void ForegroundSender::SendKey(KeyCode key, ModifierKey modifier, PressType press) {
  // Without a modifier there is nothing to press when there is no key; with
  // one, key 0 presses the modifier alone.
  if (modifier == ModifierKey::None && key == 0) return;
  ForegroundKeyCombo(key, MaskOf(modifier), 1, press);
}

void ForegroundSender::SendMouse(MouseAction action, Point at, Point dropAt) {
  system_.MoveCursorTo(at);
  for (const MouseStep& step : kSteps.StepsOf(action)) {
    switch (step.kind) {
      case MouseStep::Kind::Event:
        system_.MouseEvent(step.flags, 0, 0, 0);
        break;
      case MouseStep::Kind::Pause:
        PauseFor(system_, settings_.keyIntervalMs);
        break;
      case MouseStep::Kind::CursorToDrop:
        system_.MoveCursorTo(dropAt);
        break;
    }
  }
}

// Num Lock is never held: its press only flips the thread's toggle, and a
// release must not flip it back.
void ForegroundSender::ReleaseKey(KeyCode key, ModifierKey modifier) {
  if (key != 0 && key != codes::kVkNumLock) ForegroundKey(key, true);
  ModifiersUp(MaskOf(modifier));
}

void ForegroundSender::ReleaseButton(MouseButton button, Point /*at*/) {
  system_.MouseEvent(button == MouseButton::Left ? codes::kMouseLeftUp : codes::kMouseRightUp, 0, 0,
                     0);
}

void ForegroundSender::ForegroundKey(KeyCode vk, bool up) {
  if (vk == codes::kVkNumLock) {
    FlipNumLock();
    return;
  }
  std::uint32_t flags = up ? codes::kKeyEventKeyUp : 0;
  if (IsExtendedKey(vk)) flags |= codes::kKeyEventExtendedKey;
  SendKeyEvent(vk, flags);
}

void ForegroundSender::ForegroundModifierUp(KeyCode vk) { SendKeyEvent(vk, codes::kKeyEventKeyUp); }

void ForegroundSender::ForegroundKeyCombo(KeyCode vk, std::uint32_t modifierMask, int count,
                                          PressType press) {
  for (int i = 0; i < count; ++i) ComboOnce(vk, modifierMask, press);
}

void ForegroundSender::ComboOnce(KeyCode vk, std::uint32_t modifierMask, PressType press) {
  switch (press) {
    case PressType::Normal:
      ModifiersDown(modifierMask);
      if (vk != 0) {
        ForegroundKey(vk, false);
        PauseFor(system_, settings_.keyIntervalMs);
        ForegroundKey(vk, true);
      }
      ModifiersUp(modifierMask);
      return;
    case PressType::Down:
      ModifiersDown(modifierMask);
      if (vk != 0) ForegroundKey(vk, false);
      return;
    case PressType::Up:
      if (vk != 0) ForegroundKey(vk, true);
      ModifiersUp(modifierMask);
      return;
  }
}

void ForegroundSender::ModifiersDown(std::uint32_t modifierMask) {
  for (const ModifierBit& m : kModifierOrder) {
    if (modifierMask & m.bit) ForegroundKey(m.vk, false);
  }
}

void ForegroundSender::ModifiersUp(std::uint32_t modifierMask) {
  for (const ModifierBit& m : kModifierOrder) {
    if (modifierMask & m.bit) ForegroundModifierUp(m.vk);
  }
}

void ForegroundSender::SendKeyEvent(KeyCode vk, std::uint32_t flags) {
  // keybd_event takes the code and the scan code as bytes, as the system does.
  const auto scan = static_cast<std::uint8_t>(system_.ScanCodeOf(static_cast<std::uint32_t>(vk)));
  system_.KeyboardEvent(static_cast<std::uint8_t>(vk), scan, flags);
  // When one of the program's own windows has the focus, the injected key
  // arrives in its queue while the GUI thread is busy in this tick; it is
  // handled here, between the events, rather than after the whole line.
  system_.DrainKeyboardMessages();
}

void ForegroundSender::FlipNumLock() {
  // Only the thread's view of the toggle changes; no key event reaches the
  // system, so the keyboard light and other programs are unaffected.
  KeyboardState state = system_.ThreadKeyboardState();
  state[codes::kVkNumLock] ^= codes::kKeyStateToggled;
  system_.SetThreadKeyboardState(state);
}

}  // namespace kv

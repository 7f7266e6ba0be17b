#include "core/input/BackgroundSender.h"

#include <span>

#include "core/input/InputCodes.h"
#include "core/input/MouseStepTable.h"

namespace kv {
namespace {

// The messages of one line to one window, sent synchronously with a bound;
// once the target has not answered in time, the rest are posted.
class BoundedMessages {
 public:
  BoundedMessages(InputPrimitives& system, WindowHandle window)
      : system_(system), window_(window) {}

  void Send(std::uint32_t message, std::uint32_t wParam, std::uint32_t lParam) {
    if (!answering_) {
      system_.PostWindowMessage(window_, message, wParam, lParam);
      return;
    }
    const SendOutcome outcome =
        system_.SendWindowMessage(window_, message, wParam, lParam, kSendMessageBoundMs);
    // A failed send (no such window) returns at once; only waiting is costly.
    if (outcome == SendOutcome::TimedOut) answering_ = false;
  }

 private:
  InputPrimitives& system_;
  WindowHandle window_;
  bool answering_ = true;
};

// One step of a background mouse action: a message at the action point or at
// the drop point, or the pause.
struct MessageStep {
  enum class Kind : std::uint8_t { AtPoint, AtDrop, Pause };
  Kind kind;
  std::uint32_t message = 0;
  std::uint32_t wParam = 0;
};

constexpr MessageStep At(std::uint32_t message, std::uint32_t wParam) {
  return {MessageStep::Kind::AtPoint, message, wParam};
}
constexpr MessageStep AtDrop(std::uint32_t message, std::uint32_t wParam) {
  return {MessageStep::Kind::AtDrop, message, wParam};
}
constexpr MessageStep kPause{MessageStep::Kind::Pause};

using namespace codes;

constexpr MessageStep kLeftClick[] = {At(kWmLButtonDown, kMkLButton), kPause,
                                      At(kWmLButtonUp, kMkLButton)};
constexpr MessageStep kRightClick[] = {At(kWmRButtonDown, kMkRButton), kPause,
                                       At(kWmRButtonUp, kMkRButton)};
// A double click is the double-click message and one button-up: no
// button-down precedes it.
constexpr MessageStep kLeftDoubleClick[] = {At(kWmLButtonDblClk, kMkLButton), kPause,
                                            At(kWmLButtonUp, kMkLButton)};
constexpr MessageStep kRightDoubleClick[] = {At(kWmRButtonDblClk, kMkRButton), kPause,
                                             At(kWmRButtonUp, kMkRButton)};
constexpr MessageStep kDrag[] = {At(kWmLButtonDown, kMkLButton), kPause, AtDrop(kWmMouseMove, 0),
                                 AtDrop(kWmLButtonUp, kMkLButton)};
constexpr MessageStep kMove[] = {At(kWmMouseMove, 0)};
constexpr MessageStep kLeftDown[] = {At(kWmLButtonDown, kMkLButton)};
constexpr MessageStep kLeftUp[] = {At(kWmLButtonUp, kMkLButton)};
constexpr MessageStep kRightDown[] = {At(kWmRButtonDown, kMkRButton)};
constexpr MessageStep kRightUp[] = {At(kWmRButtonUp, kMkRButton)};

constexpr MouseStepTable<MessageStep> kSteps{
    kLeftClick, kRightClick, kLeftDoubleClick, kRightDoubleClick, kDrag,
    kMove,      kLeftDown,   kLeftUp,          kRightDown,        kRightUp};

// A key message carries the virtual-key code as it is, all 32 bits.
std::uint32_t WParamOf(KeyCode key) { return static_cast<std::uint32_t>(key); }

}  // namespace

std::uint32_t PointParameter(Point point) {
  return (static_cast<std::uint32_t>(point.x) & 0xFFFF) |
         ((static_cast<std::uint32_t>(point.y) & 0xFFFF) << 16);
}

BackgroundSender::BackgroundSender(InputPrimitives& system, const SendSettings& settings,
                                   ForegroundSender& foreground, VirtualInputDriver& driver)
    : system_(system), settings_(settings), foreground_(foreground), driver_(driver) {}

void BackgroundSender::SendKey(KeyCode key, ModifierKey modifier, PressType press) {
  const WindowHandle target = settings_.targetWindow;
  switch (modifier) {
    case ModifierKey::None:
      // One key-down, whatever the press type: no key-up and no character
      // message follow.
      if (key != 0) BoundedMessages(system_, target).Send(kWmKeyDown, WParamOf(key), 0);
      return;
    case ModifierKey::Ctrl:
      SendCtrlCombination(key, press);
      return;
    case ModifierKey::Alt:
      system_.PostWindowMessage(target, kWmSysKeyDown, WParamOf(key), kAltContextCode);
      return;
    case ModifierKey::Shift:
      // Shift cannot be given to a window by message; it goes to the desktop.
      foreground_.ForegroundKeyCombo(key, kShiftBit, 1, press);
      return;
  }
}

// The up press of this method sends key-downs again (see SendKey), so a
// release says key-up to the window instead: Ctrl and Shift, pressed at the
// desktop, go up there.
void BackgroundSender::ReleaseKey(KeyCode key, ModifierKey modifier) {
  const WindowHandle target = settings_.targetWindow;
  switch (modifier) {
    case ModifierKey::None:
      if (key != 0) BoundedMessages(system_, target).Send(kWmKeyUp, WParamOf(key), kKeyUpParameter);
      return;
    case ModifierKey::Ctrl:
      if (key != 0) system_.PostWindowMessage(target, kWmKeyUp, WParamOf(key), kKeyUpParameter);
      system_.KeyboardEvent(kVkControl, 0, kKeyEventKeyUp);
      return;
    case ModifierKey::Alt:
      if (key != 0)
        system_.PostWindowMessage(target, kWmSysKeyUp, WParamOf(key),
                                  kKeyUpParameter | kAltContextCode);
      return;
    case ModifierKey::Shift:
      foreground_.ReleaseKey(key, ModifierKey::Shift);
      return;
  }
}

void BackgroundSender::ReleaseButton(MouseButton button, Point at) {
  SendMouse(button == MouseButton::Left ? MouseAction::LeftUp : MouseAction::RightUp, at, at);
}

void BackgroundSender::SendCtrlCombination(KeyCode key, PressType press) {
  // Ctrl itself goes to the whole desktop (scan code 0, no drain), so that
  // the target's keyboard state shows it held while its key message arrives.
  const WindowHandle target = settings_.targetWindow;
  const std::uint32_t pause = settings_.keyIntervalMs;
  if (press == PressType::Up) {
    system_.KeyboardEvent(kVkControl, 0, kKeyEventKeyUp);
    return;
  }
  system_.KeyboardEvent(kVkControl, 0, 0);
  if (key != 0) {
    PauseFor(system_, pause);
    system_.PostWindowMessage(target, kWmKeyDown, WParamOf(key), 0);
  }
  if (press == PressType::Down) return;
  if (key != 0) PauseFor(system_, pause);
  system_.KeyboardEvent(kVkControl, 0, kKeyEventKeyUp);
}

void BackgroundSender::SendMouse(MouseAction action, Point at, Point dropAt) {
  const WindowHandle target = settings_.targetWindow;
  if (action == MouseAction::Move && driver_.DriverExtended()) {
    driver_.MoveInWindow(target, at);
    return;
  }
  BoundedMessages messages(system_, target);
  for (const MessageStep& step : kSteps.StepsOf(action)) {
    switch (step.kind) {
      case MessageStep::Kind::AtPoint:
        messages.Send(step.message, step.wParam, PointParameter(at));
        break;
      case MessageStep::Kind::AtDrop:
        messages.Send(step.message, step.wParam, PointParameter(dropAt));
        break;
      case MessageStep::Kind::Pause:
        PauseFor(system_, settings_.keyIntervalMs);
        break;
    }
  }
}

void BackgroundSender::SendText(TextView text) {
  SendTextChars(settings_.targetWindow, system_.ToAnsi(text));
}

void BackgroundSender::SendTextChars(WindowHandle window, std::string_view ansiText) {
  BoundedMessages messages(system_, window);
  const std::size_t count = ansiText.size();
  for (std::size_t i = 0; i < count && i < kTextByteLimit; ++i) {
    const auto byte = static_cast<std::uint8_t>(ansiText[i]);
    messages.Send(kWmChar, byte, 0);
    // The trail byte goes right after its lead byte, also past the limit, so
    // that no character is cut in half. A lead byte at the very end of the
    // text has no trail and goes alone.
    if (system_.IsAnsiLeadByte(byte) && i + 1 < count) {
      ++i;
      messages.Send(kWmChar, static_cast<std::uint8_t>(ansiText[i]), 0);
    }
  }
}

}  // namespace kv

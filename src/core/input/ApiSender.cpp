#include "core/input/ApiSender.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "core/input/InputCodes.h"

namespace kv {
namespace {

struct ButtonFlags {
  std::int32_t button;
  std::uint32_t down;
  std::uint32_t up;
};

constexpr ButtonFlags kButtons[] = {
    {kApiLeftButton, codes::kMouseLeftDown, codes::kMouseLeftUp},
    {kApiRightButton, codes::kMouseRightDown, codes::kMouseRightUp},
    {kApiMiddleButton, codes::kMouseMiddleDown, codes::kMouseMiddleUp},
};

const ButtonFlags* FindButton(std::int32_t button) {
  for (const ButtonFlags& b : kButtons) {
    if (b.button == button) return &b;
  }
  return nullptr;
}

std::int32_t ClampToInt32(std::int64_t value) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(
      value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// One axis of one step: towards the target, at most `step` pixels.
std::int64_t StepTowards(std::int64_t current, std::int64_t target, std::int64_t step) {
  const std::int64_t d = target - current;
  if (d > step) return current + step;
  if (d < -step) return current - step;
  return target;
}

}  // namespace

std::int32_t ScreenScaleFor(std::int32_t pixels) {
  return 65535 / std::max<std::int32_t>(pixels - 1, 1);
}

ApiSender::ApiSender(InputPrimitives& system, const SendSettings& settings)
    : system_(system),
      settings_(settings),
      screenScaleX_(ScreenScaleFor(system.ScreenMetric(SystemMetric::ScreenWidth))),
      screenScaleY_(ScreenScaleFor(system.ScreenMetric(SystemMetric::ScreenHeight))) {}

void ApiSender::SendKey(KeyCode key, ModifierKey modifier, PressType press) {
  const KeyCode m = VirtualKeyOf(modifier);
  switch (press) {
    case PressType::Normal:
      if (m != 0) ApiKeyDown(m);
      if (key != 0) ApiKeyPress(key, 0);
      if (m != 0) ApiKeyUp(m);
      return;
    case PressType::Down:
      if (m != 0) ApiKeyDown(m);
      if (key != 0) ApiKeyDown(key);
      return;
    case PressType::Up:
      if (key != 0) ApiKeyUp(key);
      if (m != 0) ApiKeyUp(m);
      return;
  }
}

void ApiSender::SendMouse(MouseAction action, Point at, Point dropAt) {
  const std::uint32_t pause = settings_.keyIntervalMs;
  system_.MoveCursorTo(at);
  switch (action) {
    case MouseAction::Move:
      return;
    case MouseAction::LeftClick:
      ApiButtonClick(kApiLeftButton, pause);
      return;
    case MouseAction::RightClick:
      ApiButtonClick(kApiRightButton, pause);
      return;
    case MouseAction::LeftDoubleClick:
      ApiButtonClick(kApiLeftButton, pause);
      ApiButtonClick(kApiLeftButton, pause);
      return;
    case MouseAction::RightDoubleClick:
      ApiButtonClick(kApiRightButton, pause);
      ApiButtonClick(kApiRightButton, pause);
      return;
    case MouseAction::Drag:
      ApiButtonDown(kApiLeftButton);
      PauseFor(system_, pause);
      ApiMoveTo(dropAt, kApiDragStep, 0);
      // The scaled records can stop a pixel or more short of the drop point;
      // the cursor jump puts the button-up exactly there.
      system_.MoveCursorTo(dropAt);
      ApiButtonUp(kApiLeftButton);
      return;
    case MouseAction::LeftDown:
      ApiButtonDown(kApiLeftButton);
      return;
    case MouseAction::LeftUp:
      ApiButtonUp(kApiLeftButton);
      return;
    case MouseAction::RightDown:
      ApiButtonDown(kApiRightButton);
      return;
    case MouseAction::RightUp:
      ApiButtonUp(kApiRightButton);
      return;
  }
}

void ApiSender::ReleaseButton(MouseButton button, Point /*at*/) {
  ApiButtonUp(button == MouseButton::Left ? kApiLeftButton : kApiRightButton);
}

void ApiSender::ApiKeyDown(KeyCode vk) { SendKeyRecord(vk, 0); }

void ApiSender::ApiKeyUp(KeyCode vk) { SendKeyRecord(vk, codes::kKeyEventKeyUp); }

void ApiSender::ApiKeyPress(KeyCode vk, std::uint32_t pauseMs) {
  ApiKeyDown(vk);
  PauseFor(system_, pauseMs);
  ApiKeyUp(vk);
}

void ApiSender::ApiButtonDown(std::int32_t button) {
  if (const ButtonFlags* b = FindButton(button)) SendButtonRecord(b->down);
}

void ApiSender::ApiButtonUp(std::int32_t button) {
  if (const ButtonFlags* b = FindButton(button)) SendButtonRecord(b->up);
}

void ApiSender::ApiButtonClick(std::int32_t button, std::uint32_t pauseMs) {
  const ButtonFlags* b = FindButton(button);
  if (b == nullptr) return;
  SendButtonRecord(b->down);
  PauseFor(system_, pauseMs);
  SendButtonRecord(b->up);
}

void ApiSender::ApiMoveTo(Point target, std::int32_t largestStep, std::uint32_t stepPauseMs) {
  // The current point is kept here and never read back from the system: the
  // scaled records land short of it, and reading back would never arrive.
  const Point start = system_.CursorPosition();
  std::int64_t x = start.x;
  std::int64_t y = start.y;
  const std::int64_t distance = std::max(std::abs(target.x - x), std::abs(target.y - y));
  std::int64_t step = largestStep > 0 ? largestStep : std::numeric_limits<std::int32_t>::max();
  step = std::max(step, (distance + kApiMoveMaxSteps - 1) / kApiMoveMaxSteps);
  while (x != target.x || y != target.y) {
    x = StepTowards(x, target.x, step);
    y = StepTowards(y, target.y, step);
    SendMoveRecord(x, y);
    PauseFor(system_, stepPauseMs);
  }
}

void ApiSender::SendKeyRecord(KeyCode vk, std::uint32_t flags) {
  InputRecord record;
  record.type = InputType::Keyboard;
  record.keyboard.vk = static_cast<std::uint16_t>(vk);
  record.keyboard.flags = flags;
  system_.SendInputRecord(record);
}

void ApiSender::SendButtonRecord(std::uint32_t flags) {
  InputRecord record;
  record.type = InputType::Mouse;
  record.mouse.flags = flags;
  system_.SendInputRecord(record);
}

void ApiSender::SendMoveRecord(std::int64_t x, std::int64_t y) {
  InputRecord record;
  record.type = InputType::Mouse;
  record.mouse.dx = ClampToInt32(x * screenScaleX_);
  record.mouse.dy = ClampToInt32(y * screenScaleY_);
  record.mouse.flags = codes::kMouseMove | codes::kMouseAbsolute;
  system_.SendInputRecord(record);
}

}  // namespace kv

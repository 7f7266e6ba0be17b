#pragma once
// The API method: one SendInput record per event. Keys carry only the
// virtual-key code (no scan code, no extended flag); moves are absolute, in
// the system's 0..65535 scale of the primary screen.
#include <cstdint>

#include "core/input/MethodSender.h"

namespace kv {

// Button codes of the API primitives: the virtual-key codes of the buttons.
inline constexpr std::int32_t kApiLeftButton = 1;
inline constexpr std::int32_t kApiRightButton = 2;
inline constexpr std::int32_t kApiMiddleButton = 4;

// The largest step in pixels of the pointer's path in an API drag.
inline constexpr std::int32_t kApiDragStep = 20;

// ApiMoveTo sends at most this many records, whatever the distance: a line
// with a far-off point (coordinates are free text in a script) must not keep
// the GUI thread busy for minutes. No screen is wide enough for a drag step of
// 20 pixels to reach it.
inline constexpr std::int64_t kApiMoveMaxSteps = 4096;

class ApiSender final : public MethodSender {
 public:
  // Reads the primary screen's size once: ScreenScaleX and ScreenScaleY are
  // not updated when the resolution changes later.
  ApiSender(InputPrimitives& system, const SendSettings& settings);

  void SendKey(KeyCode key, ModifierKey modifier, PressType press) override;
  void SendMouse(MouseAction action, Point at, Point dropAt) override;
  void ReleaseButton(MouseButton button, Point at) override;

  void ApiKeyDown(KeyCode vk);
  void ApiKeyUp(KeyCode vk);
  void ApiKeyPress(KeyCode vk, std::uint32_t pauseMs);
  // A button code other than 1, 2 or 4 sends nothing.
  void ApiButtonDown(std::int32_t button);
  void ApiButtonUp(std::int32_t button);
  void ApiButtonClick(std::int32_t button, std::uint32_t pauseMs);
  // Moves the pointer to `target` in steps of at most `largestStep` pixels per
  // axis (0 or less: one jump), starting from where the pointer is.
  void ApiMoveTo(Point target, std::int32_t largestStep, std::uint32_t stepPauseMs);

  // 65535 div (screen width - 1) and 65535 div (screen height - 1).
  std::int32_t ScreenScaleX() const { return screenScaleX_; }
  std::int32_t ScreenScaleY() const { return screenScaleY_; }

 private:
  void SendKeyRecord(KeyCode vk, std::uint32_t flags);
  void SendButtonRecord(std::uint32_t flags);
  void SendMoveRecord(std::int64_t x, std::int64_t y);

  InputPrimitives& system_;
  const SendSettings& settings_;
  std::int32_t screenScaleX_;
  std::int32_t screenScaleY_;
};

// 65535 div (pixels - 1); a screen of fewer than two pixels (or a failed
// metric) gives 65535 instead of dividing by zero or below.
std::int32_t ScreenScaleFor(std::int32_t pixels);

}  // namespace kv

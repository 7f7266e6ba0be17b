#pragma once
// The background method: window messages to the TargetWindow, so that a
// covered or unfocused window can be driven. The only method that sends text.
#include <cstdint>
#include <string_view>

#include "core/input/ForegroundSender.h"
#include "core/input/MethodSender.h"
#include "core/input/VirtualInputDriver.h"

namespace kv {

// How long one synchronous send waits for the target's window procedure. A
// target that does not answer within it (or that the system already considers
// hung) is given the rest of the current line's messages by PostMessage, which
// never waits: Korvane never hangs on a frozen target, the line still
// delivers every message in order should the target recover (a timed-out
// message stays pending and is handled before later posted ones), and one
// line costs at most this long however many messages it has.
inline constexpr std::uint32_t kSendMessageBoundMs = 1000;

// A text line sends at most this many bytes (a double-byte character whose
// lead byte is the last of them is still sent whole).
inline constexpr std::size_t kTextByteLimit = 255;

// lParam of a mouse message: x in the low 16 bits, y in the high 16 bits
// (each cut to 16 bits, as the receiver reads them back with sign).
std::uint32_t PointParameter(Point point);

class BackgroundSender final : public MethodSender {
 public:
  BackgroundSender(InputPrimitives& system, const SendSettings& settings,
                   ForegroundSender& foreground, VirtualInputDriver& driver);

  void SendKey(KeyCode key, ModifierKey modifier, PressType press) override;
  void SendMouse(MouseAction action, Point at, Point dropAt) override;
  void ReleaseKey(KeyCode key, ModifierKey modifier) override;
  void ReleaseButton(MouseButton button, Point at) override;
  // The text in the ANSI code page, by SendTextChars.
  void SendText(TextView text) override;

  // Sends the bytes of an ANSI text as WM_CHAR messages, a double-byte
  // character as its lead byte and then its trail byte.
  void SendTextChars(WindowHandle window, std::string_view ansiText);

 private:
  void SendCtrlCombination(KeyCode key, PressType press);

  InputPrimitives& system_;
  const SendSettings& settings_;
  ForegroundSender& foreground_;
  VirtualInputDriver& driver_;
};

}  // namespace kv

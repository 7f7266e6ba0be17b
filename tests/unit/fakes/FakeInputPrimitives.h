#pragma once
// A recording stand-in for the system's input services. Every call that has
// an effect is logged in call form, in order:
//   keybd_event(vk,scan,flags)    mouse_event(flags,dx,dy,data)
//   SetCursorPos(x,y)             SendInput(kbd,vk,scan,flags)
//   SendInput(mouse,dx,dy,data,flags)
//   SendMessage(window,message,wParam,lParam)   (a timed-out one ends "=timeout")
//   PostMessage(window,message,wParam,lParam)
//   Sleep(ms)  DrainKeyboardMessages  SetKeyboardState
//   GetWindowDC(window)  GetPixel(x,y)  ReleaseDC(window)
// Codes, flags, windows and message parameters in hexadecimal, coordinates,
// pauses and motion in decimal.
//
// Like the system it keeps state that the calls change, so that tests can
// catch ordering faults by their effect: a 256-entry key-state table that
// injected key and button events update (bit 7 down, bit 0 toggled on each
// press, as GetKeyState reports them) and that doubles as the thread keyboard
// state; the cursor position (clamped to the screen, absolute SendInput moves
// scaled back to pixels as the system does); the keyboard messages that
// injected keys queue for the program's own windows until a drain; a virtual
// clock advanced by pauses; the device contexts handed out and not released.
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/platform/InputPrimitives.h"
#include "fakes/EventLog.h"

namespace kv::fakes {

// How ToAnsi and IsAnsiLeadByte behave: a Western single-byte code page, or
// the Chinese double-byte code page 936 (lead bytes 0x81 to 0xFE) with the few
// characters the tests use.
enum class FakeCodePage { Western, Chinese };

class FakeInputPrimitives final : public InputPrimitives {
 public:
  static constexpr WindowHandle kDesktopWindow = 0x10010;

  explicit FakeInputPrimitives(EventLog& log) : log_(log) {}

  // --- configuration ---
  void SetScreenSize(std::int32_t width, std::int32_t height);
  void SetMouseHardware(std::int32_t buttons, bool wheel);
  void SetScanCode(std::uint32_t vk, std::uint32_t scan) { scanCodes_[vk] = scan; }
  // How SendWindowMessage to `window` ends (default: Processed).
  void SetSendOutcome(WindowHandle window, SendOutcome outcome) { outcomes_[window] = outcome; }
  void SetPixel(WindowHandle window, Point point, ColorRef color);
  // GetWindowDC fails for this window.
  void SetNoDeviceContext(WindowHandle window) { noDc_.insert(window); }
  void SetCodePage(FakeCodePage codePage) { codePage_ = codePage; }
  // Called for every injected key event, after the key table was updated,
  // as a low-level keyboard hook would see it.
  void SetKeyObserver(std::function<void(std::uint8_t vk, bool up)> observer) {
    keyObserver_ = std::move(observer);
  }
  void SetCursor(Point point) { cursor_ = Clamp(point); }

  // --- state ---
  std::uint8_t KeyStateOf(std::uint32_t vk) const { return keys_[vk & 0xFF]; }
  bool IsDown(std::uint32_t vk) const;
  // Keys and buttons currently down.
  std::vector<std::uint32_t> HeldKeys() const;
  Point Cursor() const { return cursor_; }
  int PendingKeyboardMessages() const { return pendingKeyboardMessages_; }
  std::uint64_t ElapsedMs() const { return elapsedMs_; }
  // The bounds passed to SendWindowMessage.
  const std::set<std::uint32_t>& SendTimeoutsUsed() const { return timeoutsUsed_; }
  std::size_t OpenDeviceContexts() const { return openDcs_.size(); }

  // --- InputPrimitives ---
  void KeyboardEvent(std::uint8_t vk, std::uint8_t scan, std::uint32_t flags) override;
  std::uint32_t ScanCodeOf(std::uint32_t vk) override;
  KeyboardState ThreadKeyboardState() override { return keys_; }
  void SetThreadKeyboardState(const KeyboardState& state) override;
  void DrainKeyboardMessages() override;
  void MouseEvent(std::uint32_t flags, std::int32_t dx, std::int32_t dy,
                  std::uint32_t data) override;
  void MoveCursorTo(Point screen) override;
  Point CursorPosition() override { return cursor_; }
  void SendInputRecord(const InputRecord& record) override;
  SendOutcome SendWindowMessage(WindowHandle window, std::uint32_t message, std::uint32_t wParam,
                                std::uint32_t lParam, std::uint32_t timeoutMs) override;
  void PostWindowMessage(WindowHandle window, std::uint32_t message, std::uint32_t wParam,
                         std::uint32_t lParam) override;
  void Pause(std::uint32_t ms) override;
  WindowHandle DesktopWindow() override { return kDesktopWindow; }
  DeviceContext AcquireWindowDc(WindowHandle window) override;
  void ReleaseWindowDc(WindowHandle window, DeviceContext dc) override;
  ColorRef ReadPixel(DeviceContext dc, Point point) override;
  std::int32_t ScreenMetric(SystemMetric metric) override;
  std::string ToAnsi(TextView text) override;
  bool IsAnsiLeadByte(std::uint8_t byte) override;

 private:
  void ApplyKey(std::uint32_t vk, bool up);
  void ApplyMouseFlags(std::uint32_t flags, std::int32_t dx, std::int32_t dy);
  Point Clamp(Point point) const;

  EventLog& log_;
  KeyboardState keys_{};
  Point cursor_{};
  std::int32_t screenWidth_ = 1920;
  std::int32_t screenHeight_ = 1080;
  std::int32_t mouseButtons_ = 3;
  bool mouseWheel_ = false;
  int pendingKeyboardMessages_ = 0;
  std::uint64_t elapsedMs_ = 0;
  FakeCodePage codePage_ = FakeCodePage::Chinese;
  std::map<std::uint32_t, std::uint32_t> scanCodes_ = DefaultScanCodes();
  std::map<WindowHandle, SendOutcome> outcomes_;
  std::set<std::uint32_t> timeoutsUsed_;
  std::map<std::pair<WindowHandle, std::pair<std::int32_t, std::int32_t>>, ColorRef> pixels_;
  std::set<WindowHandle> noDc_;
  std::map<DeviceContext, WindowHandle> openDcs_;
  DeviceContext nextDc_ = 0xDC01;
  std::function<void(std::uint8_t, bool)> keyObserver_;

  static std::map<std::uint32_t, std::uint32_t> DefaultScanCodes();
};

}  // namespace kv::fakes

#pragma once
// The system services the send layer is built on, one call each, in the form
// the system offers them. Everything the send layer does to the desktop or to
// another program goes through here, so that a recording fake can stand in for
// the system in tests. The Win32 implementation is one call per member; the
// decisions (which events, in which order, with which pauses) are the core's.
//
// Port access and the virtual input driver library are optional components
// and have interfaces of their own (PortIo.h, DriverLibrary.h).
#include <array>
#include <cstdint>
#include <string>

#include "core/base/Text.h"
#include "core/platform/PlatformTypes.h"

namespace kv {

// The 256-byte keyboard state of the calling thread (GetKeyboardState): bit 7
// of an entry is set while the key is down, bit 0 is its toggle state.
using KeyboardState = std::array<std::uint8_t, 256>;

// One SendInput record (the system's INPUT). Only the fields of the union
// member given by `type` are used. The Win32 side fills the record's time
// (GetTickCount) at the moment it sends it, and sends it alone, with the size
// of INPUT. Every event Korvane injects (here and through keybd_event and
// mouse_event) carries kOwnInputMark (hooks/OwnInput.h) as its extra
// information.
enum class InputType : std::uint32_t { Mouse = 0, Keyboard = 1 };

struct KeyboardInput {
  std::uint16_t vk = 0;
  std::uint16_t scan = 0;
  std::uint32_t flags = 0;
  friend bool operator==(const KeyboardInput&, const KeyboardInput&) = default;
};

struct MouseInput {
  std::int32_t dx = 0;
  std::int32_t dy = 0;
  std::uint32_t mouseData = 0;
  std::uint32_t flags = 0;
  friend bool operator==(const MouseInput&, const MouseInput&) = default;
};

struct InputRecord {
  InputType type = InputType::Keyboard;
  KeyboardInput keyboard;
  MouseInput mouse;
  friend bool operator==(const InputRecord&, const InputRecord&) = default;
};

// What a bounded synchronous send came to (SendMessageTimeout).
enum class SendOutcome {
  Processed,  // the target's window procedure returned within the bound
  TimedOut,   // the bound ran out, or the target was already hung
  Failed,     // no such window, or the system refused the message
};

// The system metrics the send layer reads (GetSystemMetrics).
enum class SystemMetric {
  ScreenWidth,        // SM_CXSCREEN, primary screen, pixels
  ScreenHeight,       // SM_CYSCREEN
  MouseButtons,       // SM_CMOUSEBUTTONS
  MouseWheelPresent,  // SM_MOUSEWHEELPRESENT, non-zero when there is one
};

class InputPrimitives {
 public:
  virtual ~InputPrimitives() = default;

  // --- keyboard ---
  // keybd_event(vk, scan, flags, 0).
  virtual void KeyboardEvent(std::uint8_t vk, std::uint8_t scan, std::uint32_t flags) = 0;
  // MapVirtualKey(vk, MAPVK_VK_TO_VSC).
  virtual std::uint32_t ScanCodeOf(std::uint32_t vk) = 0;
  // GetKeyboardState / SetKeyboardState of the calling thread.
  virtual KeyboardState ThreadKeyboardState() = 0;
  virtual void SetThreadKeyboardState(const KeyboardState& state) = 0;
  // While PeekMessage(WM_KEYFIRST..WM_KEYLAST, PM_REMOVE) finds one of the
  // program's own keyboard messages: TranslateMessage, DispatchMessage.
  virtual void DrainKeyboardMessages() = 0;

  // --- mouse ---
  // mouse_event(flags, dx, dy, data, 0).
  virtual void MouseEvent(std::uint32_t flags, std::int32_t dx, std::int32_t dy,
                          std::uint32_t data) = 0;
  // SetCursorPos / GetCursorPos, screen pixels.
  virtual void MoveCursorTo(Point screen) = 0;
  virtual Point CursorPosition() = 0;

  // --- SendInput ---
  virtual void SendInputRecord(const InputRecord& record) = 0;

  // --- window messages ---
  // All messages take the ANSI path (SendMessageTimeoutA, PostMessageA): a
  // WM_CHAR lead byte followed by its trail byte reaches a Unicode window as
  // one whole character.
  // SendMessageTimeout(window, message, wParam, lParam,
  //                    SMTO_NORMAL | SMTO_ABORTIFHUNG, timeoutMs).
  virtual SendOutcome SendWindowMessage(WindowHandle window, std::uint32_t message,
                                        std::uint32_t wParam, std::uint32_t lParam,
                                        std::uint32_t timeoutMs) = 0;
  // PostMessage(window, message, wParam, lParam); never waits.
  virtual void PostWindowMessage(WindowHandle window, std::uint32_t message, std::uint32_t wParam,
                                 std::uint32_t lParam) = 0;

  // --- the pause ---
  // Sleep(ms) of the calling (GUI) thread.
  virtual void Pause(std::uint32_t ms) = 0;

  // --- pixels ---
  // GetDesktopWindow.
  virtual WindowHandle DesktopWindow() = 0;
  // GetWindowDC(window) (0 when none can be had) and ReleaseDC(window, dc).
  virtual DeviceContext AcquireWindowDc(WindowHandle window) = 0;
  virtual void ReleaseWindowDc(WindowHandle window, DeviceContext dc) = 0;
  // GetPixel(dc, x, y); CLR_INVALID (0xFFFFFFFF) when the point cannot be read.
  virtual ColorRef ReadPixel(DeviceContext dc, Point point) = 0;

  // --- screen ---
  virtual std::int32_t ScreenMetric(SystemMetric metric) = 0;

  // --- text ---
  // The text in the system's ANSI code page (WideCharToMultiByte(CP_ACP));
  // characters the code page lacks become its default character.
  virtual std::string ToAnsi(TextView text) = 0;
  // IsDBCSLeadByte(byte) for the ANSI code page.
  virtual bool IsAnsiLeadByte(std::uint8_t byte) = 0;
};

}  // namespace kv

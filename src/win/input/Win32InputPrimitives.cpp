#include "win/input/Win32InputPrimitives.h"

#include <windows.h>

#include "core/hooks/OwnInput.h"
#include "win/base/WideText.h"

namespace kv::win {
namespace {

HWND ToHwnd(WindowHandle window) { return reinterpret_cast<HWND>(window); }
HDC ToHdc(DeviceContext dc) { return reinterpret_cast<HDC>(dc); }

// Message parameters travel as 32-bit values; lParam is sign-extended so
// that a packed negative coordinate means the same on 64-bit Windows.
LPARAM ToLParam(std::uint32_t value) {
  return static_cast<LPARAM>(static_cast<std::int32_t>(value));
}

}  // namespace

void Win32InputPrimitives::KeyboardEvent(std::uint8_t vk, std::uint8_t scan, std::uint32_t flags) {
  keybd_event(vk, scan, flags, kOwnInputMark);
}

std::uint32_t Win32InputPrimitives::ScanCodeOf(std::uint32_t vk) {
  return MapVirtualKeyW(vk, MAPVK_VK_TO_VSC);
}

KeyboardState Win32InputPrimitives::ThreadKeyboardState() {
  KeyboardState state{};
  GetKeyboardState(state.data());
  return state;
}

void Win32InputPrimitives::SetThreadKeyboardState(const KeyboardState& state) {
  KeyboardState copy = state;  // SetKeyboardState takes a non-const buffer
  SetKeyboardState(copy.data());
}

void Win32InputPrimitives::DrainKeyboardMessages() {
  MSG message;
  while (PeekMessageW(&message, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

void Win32InputPrimitives::MouseEvent(std::uint32_t flags, std::int32_t dx, std::int32_t dy,
                                      std::uint32_t data) {
  mouse_event(flags, static_cast<DWORD>(dx), static_cast<DWORD>(dy), data, kOwnInputMark);
}

void Win32InputPrimitives::MoveCursorTo(Point screen) { SetCursorPos(screen.x, screen.y); }

Point Win32InputPrimitives::CursorPosition() {
  POINT point{};
  GetCursorPos(&point);
  return {point.x, point.y};
}

void Win32InputPrimitives::SendInputRecord(const InputRecord& record) {
  INPUT input{};
  if (record.type == InputType::Keyboard) {
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = record.keyboard.vk;
    input.ki.wScan = record.keyboard.scan;
    input.ki.dwFlags = record.keyboard.flags;
    input.ki.time = GetTickCount();
    input.ki.dwExtraInfo = kOwnInputMark;
  } else {
    input.type = INPUT_MOUSE;
    input.mi.dx = record.mouse.dx;
    input.mi.dy = record.mouse.dy;
    input.mi.mouseData = record.mouse.mouseData;
    input.mi.dwFlags = record.mouse.flags;
    input.mi.time = GetTickCount();
    input.mi.dwExtraInfo = kOwnInputMark;
  }
  SendInput(1, &input, sizeof(INPUT));
}

SendOutcome Win32InputPrimitives::SendWindowMessage(WindowHandle window, std::uint32_t message,
                                                    std::uint32_t wParam, std::uint32_t lParam,
                                                    std::uint32_t timeoutMs) {
  DWORD_PTR result = 0;
  SetLastError(ERROR_SUCCESS);
  if (SendMessageTimeoutA(ToHwnd(window), message, wParam, ToLParam(lParam),
                          SMTO_NORMAL | SMTO_ABORTIFHUNG, timeoutMs, &result) != 0)
    return SendOutcome::Processed;
  // A zero return is not always a failure: Wine returns 0 without an error
  // when it keeps the lead byte of a double-byte WM_CHAR until its trail
  // byte arrives. Only ERROR_TIMEOUT (also given for a hung target) means
  // the target did not answer.
  switch (GetLastError()) {
    case ERROR_SUCCESS:
      return SendOutcome::Processed;
    case ERROR_TIMEOUT:
      return SendOutcome::TimedOut;
    default:
      return SendOutcome::Failed;
  }
}

void Win32InputPrimitives::PostWindowMessage(WindowHandle window, std::uint32_t message,
                                             std::uint32_t wParam, std::uint32_t lParam) {
  PostMessageA(ToHwnd(window), message, wParam, ToLParam(lParam));
}

void Win32InputPrimitives::Pause(std::uint32_t ms) { Sleep(ms); }

WindowHandle Win32InputPrimitives::DesktopWindow() {
  return reinterpret_cast<WindowHandle>(GetDesktopWindow());
}

DeviceContext Win32InputPrimitives::AcquireWindowDc(WindowHandle window) {
  return reinterpret_cast<DeviceContext>(GetWindowDC(ToHwnd(window)));
}

void Win32InputPrimitives::ReleaseWindowDc(WindowHandle window, DeviceContext dc) {
  ReleaseDC(ToHwnd(window), ToHdc(dc));
}

ColorRef Win32InputPrimitives::ReadPixel(DeviceContext dc, Point point) {
  return GetPixel(ToHdc(dc), point.x, point.y);
}

std::int32_t Win32InputPrimitives::ScreenMetric(SystemMetric metric) {
  switch (metric) {
    case SystemMetric::ScreenWidth:
      return GetSystemMetrics(SM_CXSCREEN);
    case SystemMetric::ScreenHeight:
      return GetSystemMetrics(SM_CYSCREEN);
    case SystemMetric::MouseButtons:
      return GetSystemMetrics(SM_CMOUSEBUTTONS);
    case SystemMetric::MouseWheelPresent:
      return GetSystemMetrics(SM_MOUSEWHEELPRESENT);
  }
  return 0;
}

std::string Win32InputPrimitives::ToAnsi(TextView text) {
  const std::wstring wide = ToWide(text);
  if (wide.empty()) return {};
  const int size = WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()),
                                       nullptr, 0, nullptr, nullptr);
  std::string ansi(static_cast<size_t>(size > 0 ? size : 0), '\0');
  if (size > 0)
    WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()), ansi.data(), size,
                        nullptr, nullptr);
  return ansi;
}

bool Win32InputPrimitives::IsAnsiLeadByte(std::uint8_t byte) { return IsDBCSLeadByte(byte) != 0; }

}  // namespace kv::win

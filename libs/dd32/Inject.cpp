#include "Inject.h"

#include "KeyCodes.h"
#include "dd32.h"

namespace kv::dd32 {

INPUT KeyEvent(int code, int virtualKey, bool up) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = static_cast<WORD>(virtualKey);
  input.ki.wScan = MakeCodeOf(code);
  input.ki.dwFlags = KEYEVENTF_SCANCODE;
  if (IsExtendedKeyCode(code)) input.ki.dwFlags |= KEYEVENTF_EXTENDEDKEY;
  if (up) input.ki.dwFlags |= KEYEVENTF_KEYUP;
  input.ki.dwExtraInfo = DD_EXTRA_INFO;
  return input;
}

INPUT UnicodeEvent(wchar_t unit, bool up) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wScan = unit;
  input.ki.dwFlags = KEYEVENTF_UNICODE | (up ? KEYEVENTF_KEYUP : 0);
  input.ki.dwExtraInfo = DD_EXTRA_INFO;
  return input;
}

INPUT MouseEvent(DWORD flags, LONG dx, LONG dy, DWORD data) {
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dx = dx;
  input.mi.dy = dy;
  input.mi.mouseData = data;
  input.mi.dwFlags = flags;
  input.mi.dwExtraInfo = DD_EXTRA_INFO;
  return input;
}

bool Inject(std::span<INPUT> events) {
  if (events.empty()) return true;
  const UINT count = static_cast<UINT>(events.size());
  return SendInput(count, events.data(), sizeof(INPUT)) == count;
}

bool Inject(INPUT event) { return Inject(std::span<INPUT>(&event, 1)); }

}  // namespace kv::dd32

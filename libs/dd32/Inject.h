#pragma once
// Input records as the library injects them, and the one call that injects.
#include <windows.h>

#include <span>

namespace kv::dd32 {

// A key by its library key code (KeyCodes.h). Windows ignores the
// virtual-key code of a scan-code event and derives it from the scan code and
// the active layout, as it does for a keyboard; Wine 8 takes it as given (a
// zero arrives as WM_KEYDOWN with wParam 0), so the caller names the key the
// code stands for as well.
INPUT KeyEvent(int code, int virtualKey, bool up);
// One UTF-16 unit as a VK_PACKET keystroke.
INPUT UnicodeEvent(wchar_t unit, bool up);
INPUT MouseEvent(DWORD flags, LONG dx, LONG dy, DWORD data);

// Sends all records in one SendInput call, so that no other input can come
// between them; true when the system took every record.
bool Inject(std::span<INPUT> events);
bool Inject(INPUT event);

}  // namespace kv::dd32

// Who receives input now: DD_chk, DD_GetActiveWindow.
#include <cwchar>

#include "dd32.h"
#include "korvane/Handle.h"

namespace {

void CloseDesktopHandle(HDESK desktop) { CloseDesktop(desktop); }
using Desktop = kv::win::Handle<HDESK, CloseDesktopHandle>;

constexpr DWORD kNameLength = 256;

bool ReadDesktopName(HDESK desktop, wchar_t (&name)[kNameLength]) {
  DWORD needed = 0;
  return GetUserObjectInformationW(desktop, UOI_NAME, name, sizeof name, &needed) != 0;
}

}  // namespace

// SendInput only reaches the desktop that takes input; while the lock screen
// or an elevation prompt shows, that is another desktop, which a normal
// process cannot even open, and every injected event is dropped.
int __stdcall DD_chk(void) {
  const Desktop input(OpenInputDesktop(0, FALSE, DESKTOP_READOBJECTS));
  if (!input) return 0;
  wchar_t inputName[kNameLength] = {};
  wchar_t ownName[kNameLength] = {};
  if (!ReadDesktopName(input.get(), inputName)) return 0;
  // The thread's own desktop handle belongs to the system: it is not closed.
  if (!ReadDesktopName(GetThreadDesktop(GetCurrentThreadId()), ownName)) return 0;
  return std::wcscmp(inputName, ownName) == 0 ? 1 : 0;
}

HWND __stdcall DD_GetActiveWindow(void) { return GetForegroundWindow(); }

#pragma once
// One registration for the window classes of Korvane's own windows, so that
// other programs and tests can find them by class name. Registering a class
// that exists already counts as success.
#include <windows.h>

namespace kv::win {

struct WindowClassTraits {
  const wchar_t* name = nullptr;
  // A dialog class: DefDlgProcW with the dialog's extra bytes; the dialog
  // procedure does the work. Otherwise DefWindowProcW until the window's
  // own procedure is attached.
  bool dialog = false;
  UINT style = 0;
  const wchar_t* cursor = IDC_ARROW;
  bool applicationIcon = false;
  bool buttonFaceBackground = true;  // false: the window paints all of itself
};

bool RegisterWindowClass(HINSTANCE instance, const WindowClassTraits& traits);

}  // namespace kv::win

#include "win/base/WindowClass.h"

namespace kv::win {

bool RegisterWindowClass(HINSTANCE instance, const WindowClassTraits& traits) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof(windowClass);
  windowClass.style = traits.style;
  windowClass.lpfnWndProc = traits.dialog ? DefDlgProcW : DefWindowProcW;
  windowClass.cbWndExtra = traits.dialog ? DLGWINDOWEXTRA : 0;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorW(nullptr, traits.cursor);
  if (traits.applicationIcon) windowClass.hIcon = LoadIconW(nullptr, IDI_APPLICATION);
  if (traits.buttonFaceBackground) {
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  }
  windowClass.lpszClassName = traits.name;
  return RegisterClassExW(&windowClass) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

}  // namespace kv::win

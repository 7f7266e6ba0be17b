#include "base/WindowClass.h"

namespace kv::win {

bool RegisterWindowClass(HINSTANCE instance, const WindowClassSpec& spec) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof(windowClass);
  windowClass.style = spec.style;
  windowClass.lpfnWndProc = spec.dialog ? DefDlgProcW : DefWindowProcW;
  windowClass.cbWndExtra = spec.dialog ? DLGWINDOWEXTRA : 0;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorW(nullptr, spec.cursor);
  if (spec.applicationIcon) windowClass.hIcon = LoadIconW(nullptr, IDI_APPLICATION);
  if (spec.buttonFaceBackground) {
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  }
  windowClass.lpszClassName = spec.name;
  return RegisterClassExW(&windowClass) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

}  // namespace kv::win

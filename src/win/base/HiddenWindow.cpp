#include "win/base/HiddenWindow.h"

namespace kv::win {

HWND CreateHiddenWindow(const wchar_t* className, HWND parent, DWORD style) {
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = DefWindowProcW;  // replaced per window by AttachProcedure
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.lpszClassName = className;
  RegisterClassW(&windowClass);  // fails harmlessly when already registered
  return CreateWindowExW(0, className, L"", style, 0, 0, 0, 0, parent, nullptr,
                         GetModuleHandleW(nullptr), nullptr);
}

void AttachProcedure(HWND window, WNDPROC procedure, void* component) {
  SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(component));
  if (component != nullptr)
    SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(procedure));
}

}  // namespace kv::win

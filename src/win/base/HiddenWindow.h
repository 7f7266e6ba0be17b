#pragma once
// Windows that only receive messages for a component (timers, hot keys):
// created from a class whose procedure is DefWindowProc, then given the
// component's own procedure with the component in GWLP_USERDATA.
#include <windows.h>

namespace kv::win {

// `parent` HWND_MESSAGE makes a message-only window; nullptr a hidden
// top-level one. Nullptr when the system refused.
HWND CreateHiddenWindow(const wchar_t* className, HWND parent, DWORD style);

void AttachProcedure(HWND window, WNDPROC procedure, void* component);

template <typename Component>
Component* AttachedComponent(HWND window) {
  return reinterpret_cast<Component*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

}  // namespace kv::win

#pragma once
// The hints (tool tips) of the main window's controls.
#include <windows.h>

#include <functional>

namespace kv::win {

// Creates the main window's tool tip window and gives every control that has
// a hint its text; `control` finds a control of the window or its pages by
// identifier. The tool tip window belongs to `owner` and goes with it.
HWND AddHints(HWND owner, const std::function<HWND(int id)>& control);

}  // namespace kv::win

#pragma once
// Controls of features this build does not have yet. Each is disabled and
// its hint says so, instead of being clickable and doing nothing; a feature
// that arrives takes its controls off the list.
#include <windows.h>

#include <functional>

#include "script/TextLookup.h"

namespace kv::win {

// Disables every control of a missing feature and gives it the hint through
// `tips` (the window's tool tip window). Mouse messages over a disabled
// control go to its parent, so the hint is a rectangle of the parent.
void DisableNotBuiltControls(HWND tips, const std::function<HWND(int id)>& control,
                             const TextLookup& lookup);

}  // namespace kv::win

#pragma once
// The hints (tool tips) of the main window's controls.
#include <windows.h>

#include <functional>
#include <string>
#include <string_view>

#include "core/base/Text.h"
#include "core/language/TextLookup.h"

namespace kv::win {

// Creates the main window's tool tip window and gives every control that has
// a hint its text; `control` finds a control of the window or its pages by
// identifier. The tool tip window belongs to `owner` and goes with it. The
// texts are in the interface language of `lookup`.
HWND AddHints(HWND owner, const std::function<HWND(int id)>& control, const TextLookup& lookup);

// The hint of language key `key` (a key of MainFormHints) in that language.
Text HintText(std::string_view key, const TextLookup& lookup);

// Gives `control` the hint `text` (replacing the one it had) in the tool tip
// window `tips` made by AddHints.
void SetHint(HWND tips, HWND owner, HWND control, const std::wstring& text);

}  // namespace kv::win

#pragma once
// Hot key values (virtual-key code in bits 0 to 7, Shift 0x2000, Ctrl 0x4000,
// Alt 0x8000, Win 0x10000) as the hot key control gives them and as text.
#include <windows.h>

#include <cstdint>

#include "core/base/Text.h"
#include "win/hooks/Win32KeyNames.h"

namespace kv::win {

// The combination shown by a hot key control (HKM_GETHOTKEY) as a value.
std::uint32_t HotKeyValueOfControl(HWND hotKeyControl);
// Shows `value` in a hot key control (HKM_SETHOTKEY); the control has no Win.
void ShowHotKeyInControl(HWND hotKeyControl, std::uint32_t value);

}  // namespace kv::win

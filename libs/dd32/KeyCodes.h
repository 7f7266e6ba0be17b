#pragma once
// The library's key codes: a key's scan code set 1 make code, with
// DD_CODE_EXTENDED in the high byte for keys prefixed with 0xE0 (dd32.h has
// the table).
#include <windows.h>

namespace kv::dd32 {

// The fixed code of a key that is the same on every layout, or 0.
int FixedKeyCode(int virtualKey);

// The US position of a letter, digit or punctuation key, or 0.
int UsCharacterKeyCode(int virtualKey);

// Letters, digits and punctuation: the keys whose position depends on the layout.
bool IsCharacterKey(int virtualKey);

// The code of the key that produces `virtualKey` under `layout`, or 0.
int KeyCodeOf(int virtualKey, HKL layout);

// The virtual-key code that the key with this code produces under `layout`,
// or 0.
int VirtualKeyOf(int code, HKL layout);

// Keystrokes go to the foreground window's thread, which turns scan codes
// into virtual-key codes with its own layout.
HKL ForegroundLayout();

bool IsValidKeyCode(int code);
bool IsExtendedKeyCode(int code);
WORD MakeCodeOf(int code);

}  // namespace kv::dd32

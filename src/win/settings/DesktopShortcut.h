#pragma once
// The desktop shortcut to Korvane that start-up creates.
#include <string>

namespace kv::win {

// Saves "<name>.lnk" in the current user's desktop folder, replacing a
// shortcut of that name: target this program file, working folder the
// program folder, no arguments. The desktop folder is the "Desktop" value of
// HKCU\Software\MicroSoft\Windows\CurrentVersion\Explorer\Shell Folders,
// environment strings in it expanded. False when that value is missing or
// the shortcut could not be written.
bool CreateDesktopShortcut(const std::wstring& name);

}  // namespace kv::win

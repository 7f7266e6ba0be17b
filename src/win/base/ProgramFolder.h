#pragma once
// The folder of Korvane.exe, where its settings, scripts and companion
// libraries live.
#include <string>

namespace kv::win {

// The folder with a trailing backslash.
std::wstring ProgramFolder();

}  // namespace kv::win

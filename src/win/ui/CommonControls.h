#pragma once

namespace kv::win {

// Registers the common control classes the windows' resources use (list,
// tab, status bar, hot key, progress). Call once before creating windows.
void InitializeCommonControls();

}  // namespace kv::win

#pragma once
// The main window's option toggles. Each item ticks and clears
// itself when chosen and writes its new state at once to the script settings
// in force; the window reacts to the items whose state it shows elsewhere.
#include <windows.h>

#include "core/platform/SettingsStore.h"
#include "korvane/Win32Handles.h"

namespace kv::win {

class OptionMenu {
 public:
  OptionMenu(HINSTANCE instance, SettingsStore& scriptConfig);

  // The pop-up menu to show.
  HMENU Items() const;
  bool Ticked(int itemId) const;
  void SetTicked(int itemId, bool ticked);
  void Enable(int itemId, bool enabled);
  bool Enabled(int itemId) const;

  // The item chosen: ticked or cleared and written. False when the item is
  // greyed (a shortcut reaches a greyed item too) or has no setting of its own.
  bool Toggle(int itemId);

 private:
  Menu menu_;
  SettingsStore& scriptConfig_;
};

}  // namespace kv::win

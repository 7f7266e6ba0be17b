#pragma once
// The run hot key: registered at the start-up completion from key "key" of
// section "HotKey" of "HotKey.ini"; a press performs the run button's command
// and then minimises the program while a run goes on, or brings it back when
// the run stopped and "停止时是否唤出" (IsDisp) is ticked.
#include <windows.h>

#include <functional>
#include <memory>

#include "core/language/TextLookup.h"
#include "win/hooks/HotKeyManager.h"

namespace kv::win {

struct RunHotKeyActions {
  HWND window;                                // the main window
  std::function<void()> runButton;            // btn1's command
  std::function<bool()> running;              // a run is in progress
  std::function<bool()> restoreOnStop;        // IsDisp
  std::function<void(TextView)> showMessage;  // information box "提示"
  std::function<void(TextView)> showStatus;   // the status bar
};

class RunHotKey {
 public:
  RunHotKey(RunHotKeyActions actions, const TextLookup& lookup);

  // RegisterStartupHotKeys for the run hot key; `value` 0 is no hot key and
  // registers nothing. The status bar shows the ready text either way.
  void Register(HotKeyValue value);
  // The editor's save: unregisters the hot key, then registers `value`;
  // false when the system refused it.
  bool Replace(HotKeyValue value);

 private:
  void Pressed();

  RunHotKeyActions actions_;
  const TextLookup& lookup_;
  THotKeyManager manager_;  // HotKeyManager1
};

}  // namespace kv::win

#pragma once
// The low-level keyboard hook of a run, on a thread of its own. Windows
// calls a low-level hook through the message loop of the thread that
// installed it and silently removes a hook that does not return within its
// time-out; the GUI thread sleeps inside key intervals and image searches,
// so the hook must not live there. This thread's loop only dispatches the
// hook: it reads the filter's choices without locks and never waits on the
// GUI thread.
#include <windows.h>

#include "core/hooks/KeyboardHookEvent.h"
#include "core/hooks/SystemKeyFilterSwitch.h"
#include "korvane/LowLevelHookThread.h"

namespace kv::win {

class KeyboardHookThread final : public SystemKeyHook {
 public:
  KeyboardHookThread(const SharedSystemKeyChoices& choices, OwnPressLedger& ownPresses);
  ~KeyboardHookThread() override { Remove(); }
  KeyboardHookThread(const KeyboardHookThread&) = delete;
  KeyboardHookThread& operator=(const KeyboardHookThread&) = delete;

  // Starts the thread and installs the hook there; false (and no thread)
  // when the system refused the hook.
  bool Install() override;
  // Ends the thread, which unhooks on its way out; false when the system
  // refused the unhook (the hook goes with its thread all the same).
  bool Remove() override;
  bool Installed() const override { return thread_.Running(); }

 private:
  static LRESULT CALLBACK HookProc(int code, WPARAM wParam, LPARAM lParam);

  KeyboardHookState state_;  // used on the hook thread only
  LowLevelHookThread thread_;
};

}  // namespace kv::win

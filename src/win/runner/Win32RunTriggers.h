#pragma once
// The run's triggers for real: one hot key manager per remap-key line, and
// the low-level keyboard hook (on its own thread) that blocks the chosen
// system keys and recognises Korvane's own presses of remap combinations.
// The global mouse hook is not part of this build: remap-mouse lines hear
// that it is unavailable.
#include <functional>
#include <map>
#include <memory>

#include "hooks/HotKeyManager.h"
#include "hooks/KeyboardHookThread.h"
#include "hooks/OwnPressLedger.h"
#include "hooks/SystemKeyChoices.h"
#include "runner/RunTriggers.h"

namespace kv::win {

struct RunTriggerActions {
  std::function<void(HotKeyValue)> remapHotKeyPressed;  // the runner's RemapHotKeyHandler
  std::function<void(TextView)> showMessage;            // information box "提示"
};

class Win32RunTriggers final : public RunTriggers {
 public:
  // `choices` are the "屏蔽" page's boxes; they outlive this component.
  Win32RunTriggers(RunTriggerActions actions, const SharedSystemKeyChoices& choices);
  Win32RunTriggers(const Win32RunTriggers&) = delete;
  Win32RunTriggers& operator=(const Win32RunTriggers&) = delete;

  void InstallSystemKeyFilter() override;
  void RemoveSystemKeyFilter() override;
  TriggerStart RegisterRemapHotKey(int line, std::uint32_t value) override;
  void FreeRemapHotKeys(int line) override;
  Text HotKeyDisplayText(std::uint32_t value) override;
  TriggerStart StartMouseHook(TextView) override { return TriggerStart::Unavailable; }
  void StopMouseHook() override {}

 private:
  void OnRemapHotKey(HotKeyValue value);

  RunTriggerActions actions_;
  OwnPressLedger ownPresses_;
  KeyboardHookThread keyboardHook_;
  std::map<int, std::unique_ptr<THotKeyManager>> remapHotKeys_;
};

}  // namespace kv::win

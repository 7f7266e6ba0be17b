#pragma once
// The run's triggers for real: one hot key manager per remap-key line, and
// the low-level keyboard hook (on its own thread) that blocks the chosen
// system keys and recognises Korvane's own presses of remap combinations,
// and the global mouse hook whose events trigger remap-mouse lines.
#include <functional>
#include <map>
#include <memory>

#include "core/hooks/OwnPressLedger.h"
#include "core/hooks/SystemKeyChoices.h"
#include "core/runner/RunTriggers.h"
#include "win/hooks/HotKeyManager.h"
#include "win/hooks/KeyboardHookThread.h"
#include "win/hooks/MouseHook.h"

namespace kv::win {

struct RunTriggerActions {
  std::function<void(HotKeyValue)> remapHotKeyPressed;  // the runner's RemapHotKeyHandler
  FilterBox showFilterBox;  // the system-key filter's information boxes ("提示 ")
  // A mouse event a remap-mouse line may name, as its ChangMouseKey item.
  std::function<void(int item)> remapMouseEvent;
  HookErrorBox showHookError;  // the mouse hook's own boxes ("Info", "Error")
  TextLookup lookup;           // the interface language of the filter's boxes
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
  TriggerStart StartMouseHook(TextView process_filter) override;
  void StopMouseHook() override { mouseHook_.StopHook(); }
  // Told the run's total whenever the mouse hook says it lost more events.
  void OnMouseEventsLost(LostEventsHandler handler) { mouseHook_.OnEventsLost(std::move(handler)); }

 private:
  void OnRemapHotKey(HotKeyValue value);
  void OnMouseEvent(MouseHookEvent event, const HookEventRecord& record);

  RunTriggerActions actions_;
  OwnPressLedger ownPresses_;
  KeyboardHookThread keyboardHook_;
  std::map<int, std::unique_ptr<THotKeyManager>> remapHotKeys_;
  TMouseHook mouseHook_;  // MouseHook1
};

}  // namespace kv::win

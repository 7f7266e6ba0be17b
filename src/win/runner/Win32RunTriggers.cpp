/*
 * Turns system hot keys and mouse hook events into the runner's remap actions. The constructor
 * subscribes the mouse hook to the five remap-mouse events once, and each event that maps to a
 * line item reaches remapMouseEvent. Each remap-key line gets its own hot key manager, kept by
 * line number. Every value that registers is watched in the ownPresses_ ledger, which the keyboard
 * hook thread shares, so Korvane's own press of it does not trigger again.
 */
#include "win/runner/Win32RunTriggers.h"

#include "win/hooks/Win32KeyNames.h"

namespace kv::win {
namespace {

// The events a remap-mouse line can name.
constexpr MouseHookEvent kRemapMouseEvents[] = {
    MouseHookEvent::LButtonUp, MouseHookEvent::RButtonUp, MouseHookEvent::MButtonUp,
    MouseHookEvent::Move, MouseHookEvent::Wheel};

}  // namespace

// The header declares ownPresses_ before keyboardHook_ and actions_ before mouseHook_, so both
// references point at members already built.
Win32RunTriggers::Win32RunTriggers(RunTriggerActions actions, const SharedSystemKeyChoices& choices)
    : actions_(std::move(actions)),
      keyboardHook_(choices, ownPresses_),
      mouseHook_(actions_.showHookError) {
  for (MouseHookEvent event : kRemapMouseEvents) {
    mouseHook_.On(event,
                  [this, event](const HookEventRecord& record) { OnMouseEvent(event, record); });
  }
}

// The first remap-mouse line of a run decides the program watched.
TriggerStart Win32RunTriggers::StartMouseHook(TextView process_filter) {
  mouseHook_.SetHookedExeName(process_filter);
  return mouseHook_.StartHook() ? TriggerStart::Started : TriggerStart::Refused;
}

void Win32RunTriggers::OnMouseEvent(MouseHookEvent event, const HookEventRecord& record) {
  // Events that name no remap-mouse item are dropped.
  if (const std::optional<int> item = RemapMouseItemOf(event, record.mouse_data)) {
    actions_.remapMouseEvent(*item);
  }
}

void Win32RunTriggers::InstallSystemKeyFilter() {
  kv::InstallSystemKeyFilter(keyboardHook_, actions_.lookup, actions_.showFilterBox);
}

void Win32RunTriggers::RemoveSystemKeyFilter() {
  kv::RemoveSystemKeyFilter(keyboardHook_, actions_.lookup, actions_.showFilterBox);
}

TriggerStart Win32RunTriggers::RegisterRemapHotKey(int line, std::uint32_t value) {
  auto manager = std::make_unique<THotKeyManager>(
      [this](HotKeyValue pressed, std::uint16_t) { OnRemapHotKey(pressed); });
  const bool registered = manager->RegisterHotKeyValue(value) != 0;
  // Stored even when registration fails, so freeing the line still disposes of it; a second call
  // for one line replaces and destroys the earlier manager.
  remapHotKeys_[line] = std::move(manager);
  if (!registered) return TriggerStart::Refused;
  ownPresses_.Watch(value);
  return TriggerStart::Started;
}

// A press that Korvane's own input made (a replacement sending its own
// trigger key) does not trigger again.
void Win32RunTriggers::OnRemapHotKey(HotKeyValue value) {
  if (ownPresses_.TakeOwnPress(value)) return;
  actions_.remapHotKeyPressed(value);
}

void Win32RunTriggers::FreeRemapHotKeys(int line) {
  remapHotKeys_.erase(line);
  // The ledger is emptied only when no remap-key line is left.
  if (remapHotKeys_.empty()) ownPresses_.Clear();
}

Text Win32RunTriggers::HotKeyDisplayText(std::uint32_t value) {
  return win::HotKeyDisplayText(value);
}

}  // namespace kv::win

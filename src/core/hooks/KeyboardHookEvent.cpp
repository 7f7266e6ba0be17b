/*
 * Runs each low-level key event through three steps in order: update the modifier record, count
 * Korvane's own key-downs in the ledger, then ask the system key filter.
 */
#include "core/hooks/KeyboardHookEvent.h"

#include "core/hooks/OwnInput.h"

namespace kv {

bool OnLowLevelKey(KeyboardHookState& state, const LowLevelKeyEvent& event) noexcept {
  // The event is recorded first, so a modifier's own key-down already counts as held when its
  // value is taken below.
  state.modifiers.Note(event.virtual_key, event.down);
  if (event.down && state.own_presses != nullptr && IsOwnInput(event.extra_info))
    state.own_presses->NoteOwnPress(state.modifiers.ValueOf(event.virtual_key));
  if (state.choices == nullptr) return false;
  const SystemKeyEvent key{event.virtual_key, event.alt_flag || state.modifiers.AltHeld(),
                           state.modifiers.CtrlHeld()};
  return ShouldBlockSystemKey(state.choices->Snapshot(), key);
}

}  // namespace kv

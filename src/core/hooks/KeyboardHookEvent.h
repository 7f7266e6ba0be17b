#pragma once
// What the low-level keyboard hook does with one key event, as a free
// function over plain values: the hook procedure only adapts the system's
// record and calls this.
#include <cstdint>

#include "core/hooks/ModifierRecord.h"
#include "core/hooks/OwnPressLedger.h"
#include "core/hooks/SystemKeyChoices.h"

namespace kv {

struct LowLevelKeyEvent {
  std::uint32_t virtual_key = 0;
  bool down = false;      // WM_KEYDOWN or WM_SYSKEYDOWN
  bool alt_flag = false;  // LLKHF_ALTDOWN
  std::uintptr_t extra_info = 0;
};

// The hook thread's own state; `choices` is null while no filter is installed.
struct KeyboardHookState {
  ModifierRecord modifiers;
  const SharedSystemKeyChoices* choices = nullptr;
  OwnPressLedger* own_presses = nullptr;
};

// Records the event, notes Korvane's own presses of watched combinations and
// returns whether the event is swallowed.
bool OnLowLevelKey(KeyboardHookState& state, const LowLevelKeyEvent& event) noexcept;

}  // namespace kv

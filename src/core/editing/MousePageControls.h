#pragma once
// The mouse page's controls that follow the chosen mouse action, and the
// floating-coordinate option.
#include <cstdint>
#include <optional>

#include "core/platform/SettingsStore.h"
#include "core/script/MouseActionLists.h"

namespace kv {

struct MousePageControls {
  bool pick_up_visible = false;     // Mouse_x_from, Mouse_y_from and MouseFrom
  bool mouse_from_checked = false;  // the pick tool fills the pick-up point
  bool mouse_to_checked = true;     // the pick tool fills the target point
  bool mouse_to_enabled = false;
  bool floating_checked = false;  // schckbx1
  bool floating_enabled = true;

  friend bool operator==(const MousePageControls&, const MousePageControls&) = default;
};

// The controls after MouseType (or the remap page's ChangMouseKey) changed;
// `action` is MouseType's item. The drag shows the pick-up point, makes the
// pick tool fill it first and has no floating form; every other action hides
// it, fills only the target point and allows floating coordinates.
// When `floating_checked` goes from ticked to cleared, the window runs the
// option's own handler (FloatingCoordinateToggled) as a click would.
MousePageControls ControlsForMouseType(std::optional<MouseTypeItem> action,
                                       const MousePageControls& now);

// MouseFrom and MouseTo exclude each other: ticking one clears the other.
MousePageControls TickMouseFrom(MousePageControls controls);
MousePageControls TickMouseTo(MousePageControls controls);

// The interval of the PointerFollowTimer while the option is on, in ms.
inline constexpr std::uint32_t kPointerFollowIntervalMs = 10;

// schckbx1 ticked or cleared: writes "1" or "0" at once to key "val" of
// section "schckbx1" in the script settings in force, and gives the
// PointerFollowTimer's interval (10 ms, or 0 to stop it).
std::uint32_t FloatingCoordinateToggled(bool ticked, SettingsStore& script_config);

// Leaving DbClickSleepTime: seconds with three decimals, a negative (or not a
// finite) value becomes 0.
double KeyIntervalBoxValue(double seconds);

}  // namespace kv

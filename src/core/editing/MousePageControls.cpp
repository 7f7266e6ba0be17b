/*
 * Computes the mouse page's control states as plain values. The chosen action sets which controls
 * are visible or enabled and which point the pick tool fills. The two Tick functions keep
 * MouseFrom and MouseTo exclusive, and the floating option stores its state and sets the timer
 * interval.
 */
#include "core/editing/MousePageControls.h"

#include <cmath>

namespace kv {

MousePageControls ControlsForMouseType(std::optional<MouseTypeItem> action,
                                       const MousePageControls& now) {
  MousePageControls next = now;
  const bool drag = action == MouseTypeItem::Drag;
  next.pick_up_visible = drag;
  next.mouse_from_checked = drag;
  next.mouse_to_checked = !drag;
  next.mouse_to_enabled = drag;
  next.floating_enabled = !drag;
  // A drag clears the floating tick; every other action keeps the tick it had.
  if (drag) next.floating_checked = false;
  return next;
}

MousePageControls TickMouseFrom(MousePageControls controls) {
  controls.mouse_from_checked = true;
  controls.mouse_to_checked = false;
  return controls;
}

MousePageControls TickMouseTo(MousePageControls controls) {
  controls.mouse_to_checked = true;
  controls.mouse_from_checked = false;
  return controls;
}

std::uint32_t FloatingCoordinateToggled(bool ticked, SettingsStore& script_config) {
  script_config.Write(u"schckbx1", u"val", ticked ? u"1" : u"0");
  return ticked ? kPointerFollowIntervalMs : 0;
}

double KeyIntervalBoxValue(double seconds) {
  if (!std::isfinite(seconds) || seconds < 0) return 0;
  return std::round(seconds * 1000.0) / 1000.0;
}

}  // namespace kv

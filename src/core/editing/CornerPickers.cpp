/*
 * Checking a corner picker unchecks the other one, and unchecking a picker resets its own boxes.
 */
#include "core/editing/CornerPickers.h"

namespace kv {

CornerPickerEffect CornerPickerReleased(CornerPicker picker, bool checked) {
  if (!checked) return {std::nullopt, picker};
  return {picker == CornerPicker::TopLeft ? CornerPicker::BottomRight : CornerPicker::TopLeft,
          std::nullopt};
}

}  // namespace kv

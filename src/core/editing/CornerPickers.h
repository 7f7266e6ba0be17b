#pragma once
// The corner pickers of the find-image page, sCheckBox7 (top-left corner,
// FindBmp_left/FindBmp_top) and sCheckBox8 (bottom-right corner,
// FindBmp_Width/FindBmp_Heigh): at most one takes the target icon's point.
// Checking one unchecks the other, whose boxes keep their values; unchecking
// one returns its own two boxes to -1, the whole screen or window.
#include <cstdint>
#include <optional>

namespace kv {

enum class CornerPicker : std::uint8_t { TopLeft, BottomRight };

struct CornerPickerEffect {
  std::optional<CornerPicker> uncheck;     // the other picker
  std::optional<CornerPicker> resetBoxes;  // its two boxes back to -1
  friend bool operator==(const CornerPickerEffect&, const CornerPickerEffect&) = default;
};

// The effect of releasing the mouse on `picker`, which is now `checked`.
CornerPickerEffect CornerPickerReleased(CornerPicker picker, bool checked);

}  // namespace kv

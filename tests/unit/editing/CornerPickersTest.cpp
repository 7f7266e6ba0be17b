// The corner pickers: at most one is active; unticking one empties its
// own boxes, never the other's.
#include <gtest/gtest.h>

#include "core/editing/CornerPickers.h"

namespace kv {
namespace {

TEST(CornerPickersTest, OnePickerAtATimeAndUntickingResetsItsOwnBoxes) {
  using enum CornerPicker;
  struct Case {
    CornerPicker picker;
    bool checked;
    CornerPickerEffect effect;
  };
  for (const Case& c : {Case{TopLeft, true, {BottomRight, std::nullopt}},
                        Case{BottomRight, true, {TopLeft, std::nullopt}},
                        Case{TopLeft, false, {std::nullopt, TopLeft}},
                        Case{BottomRight, false, {std::nullopt, BottomRight}}}) {
    EXPECT_EQ(CornerPickerReleased(c.picker, c.checked), c.effect)
        << static_cast<int>(c.picker) << " " << c.checked;
  }
}

}  // namespace
}  // namespace kv

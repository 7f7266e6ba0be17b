// The mouse page's controls around the drag action and the floating option.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "core/editing/MousePageControls.h"
#include "editing/EditingFakes.h"

namespace kv {
namespace {

// Default controls with only the floating option ticked.
MousePageControls FloatingOn() {
  MousePageControls controls;
  controls.floating_checked = true;
  return controls;
}

// Drag shows the pick-up point, ticks from and unticks to while keeping to enabled, and unticks
// and disables floating even though it was ticked before.
TEST(MousePageControls, DragShowsThePickUpPointAndTurnsFloatingOff) {
  const MousePageControls drag = ControlsForMouseType(MouseTypeItem::Drag, FloatingOn());
  MousePageControls expected;
  expected.pick_up_visible = true;
  expected.mouse_from_checked = true;
  expected.mouse_to_checked = false;
  expected.mouse_to_enabled = true;
  expected.floating_checked = false;
  expected.floating_enabled = false;
  EXPECT_EQ(drag, expected);
}

// From the drag state, any other action or none returns every control to its default, while a
// floating tick from FloatingOn is kept.
TEST(MousePageControls, OtherActionsHideThePickUpPointAndKeepFloating) {
  const MousePageControls after_drag = ControlsForMouseType(MouseTypeItem::Drag, {});
  for (const std::optional<MouseTypeItem> action :
       {std::optional<MouseTypeItem>(MouseTypeItem::LeftClick),
        std::optional<MouseTypeItem>(MouseTypeItem::Move), std::optional<MouseTypeItem>()}) {
    EXPECT_EQ(ControlsForMouseType(action, after_drag), MousePageControls{});
    EXPECT_EQ(ControlsForMouseType(action, FloatingOn()), FloatingOn());
  }
}

// Ticking one of from and to unticks the other.
TEST(MousePageControls, FromAndToExcludeEachOther) {
  const MousePageControls from = TickMouseFrom({});
  EXPECT_TRUE(from.mouse_from_checked);
  EXPECT_FALSE(from.mouse_to_checked);
  const MousePageControls to = TickMouseTo(from);
  EXPECT_TRUE(to.mouse_to_checked);
  EXPECT_FALSE(to.mouse_from_checked);
}

// The toggle writes "1" or "0" under key val of section schckbx1 at once, and returns the timer
// interval: 10 when ticked, 0 to stop it.
TEST(FloatingCoordinateOption, WritesItsStateAtOnceAndRunsOrStopsTheTimer) {
  FakeSettingsStore script_config;
  EXPECT_EQ(FloatingCoordinateToggled(true, script_config), 10u);
  ASSERT_NE(script_config.Find(u"schckbx1", u"val"), nullptr);
  EXPECT_EQ(*script_config.Find(u"schckbx1", u"val"), u"1");

  EXPECT_EQ(FloatingCoordinateToggled(false, script_config), 0u);
  EXPECT_EQ(*script_config.Find(u"schckbx1", u"val"), u"0");
}

// Negatives and NaN become 0, and values keep three decimals: 0.0504 gives 0.05, 1.2346 gives
// 1.235.
TEST(KeyIntervalBox, NegativeBecomesZeroAndThreeDecimalsStay) {
  EXPECT_EQ(KeyIntervalBoxValue(-0.5), 0);
  EXPECT_EQ(KeyIntervalBoxValue(0), 0);
  EXPECT_EQ(KeyIntervalBoxValue(0.0504), 0.05);
  EXPECT_EQ(KeyIntervalBoxValue(1.2346), 1.235);
  EXPECT_EQ(KeyIntervalBoxValue(std::nan("")), 0);
}

}  // namespace
}  // namespace kv

// Where the point under the target icon goes: relative to the target with the
// background method, into the boxes that are ticked, and never into the mouse
// boxes while background floating coordinates are on.
#include <gtest/gtest.h>

#include "core/capture/PickedPoint.h"

namespace kv {
namespace {

constexpr Point kScreen{500, 300};
constexpr Point kOrigin{100, 50};

struct PickCase {
  const char* name;
  PickTargets targets;
  PickedPoints expected;
};

class PickedPointTest : public ::testing::TestWithParam<PickCase> {};

TEST_P(PickedPointTest, FillsTheTickedBoxes) {
  EXPECT_EQ(PointsForPick(kScreen, kOrigin, GetParam().targets), GetParam().expected);
}

constexpr Point kRelative{400, 250};

INSTANTIATE_TEST_SUITE_P(
    Cases, PickedPointTest,
    ::testing::Values(
        PickCase{"ForegroundTargetPoint", {.mouse_to = true}, {kScreen, {}, kScreen, {}, {}}},
        PickCase{"BackgroundIsRelative",
                 {.background = true, .mouse_from = true},
                 {kRelative, kRelative, {}, {}, {}}},
        PickCase{"BackgroundFloatingKeepsTheMouseBoxes",
                 {.background = true, .floating = true, .mouse_to = true, .top_left_corner = true},
                 {kRelative, {}, {}, kRelative, {}}},
        PickCase{"FloatingIsNotConsultedForOtherMethods",
                 {.floating = true, .mouse_to = true},
                 {kScreen, {}, kScreen, {}, {}}},
        PickCase{"BothCorners",
                 {.top_left_corner = true, .bottom_right_corner = true},
                 {kScreen, {}, {}, kScreen, kScreen}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kv

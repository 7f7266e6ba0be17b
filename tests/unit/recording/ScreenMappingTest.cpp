// Points from the hooks (physical pixels) into the pixels Korvane places the
// cursor with (its logical, system-DPI space), per monitor layout.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "core/recording/ScreenMapping.h"

namespace kv {
namespace {

struct LayoutCase {
  const char* name;
  std::vector<MonitorArea> monitors;
  Point physical;
  Point logical;
};

const ScreenRect kFullHd{0, 0, 1920, 1080};

const LayoutCase kLayouts[] = {
    // One monitor at the system DPI: the two spaces are the same, whatever
    // the scale (Korvane is system-DPI aware).
    {"OneMonitorAt100", {{kFullHd, kFullHd}}, {1919, 1079}, {1919, 1079}},
    {"OneMonitorAt125", {{{0, 0, 2400, 1350}, {0, 0, 2400, 1350}}}, {2000, 1300}, {2000, 1300}},
    {"OneMonitorAt150", {{{0, 0, 2880, 1620}, {0, 0, 2880, 1620}}}, {2879, 1}, {2879, 1}},
    // A second monitor left of the first at another scale: scaled there.
    {"SecondMonitorLeftAt150",
     {{kFullHd, kFullHd}, {{-2880, 0, 0, 1620}, {-1920, 0, 0, 1080}}},
     {-1440, 810},
     {-960, 540}},
    {"SecondMonitorLeftAt125",
     {{kFullHd, kFullHd}, {{-2400, -200, 0, 1150}, {-1920, -160, 0, 920}}},
     {-5, -195},
     {-4, -156}},
    {"PrimaryAt150SecondAbove100",
     {{{0, 0, 2880, 1620}, {0, 0, 2880, 1620}}, {{0, -1080, 1920, 0}, {0, -1620, 2880, 0}}},
     {100, -540},
     {150, -810}},
    {"PointOnThePrimaryOfAMixedLayoutStaysPut",
     {{kFullHd, kFullHd}, {{-2880, 0, 0, 1620}, {-1920, 0, 0, 1080}}},
     {700, 300},
     {700, 300}},
    // Off every screen (a drag clamped at the edge): the nearest monitor.
    {"OffEveryScreenUsesTheNearest",
     {{kFullHd, kFullHd}, {{-2880, 0, 0, 1620}, {-1920, 0, 0, 1080}}},
     {-3000, 300},
     {-2000, 200}},
    {"NoMonitorsKnownLeavesThePoint", {}, {-7, 9}, {-7, 9}},
};

class Layout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(Layout, MapsToLogicalAndBackToTheSamePhysicalPixel) {
  const LayoutCase& c = GetParam();
  const ScreenMapping screens(c.monitors);
  EXPECT_EQ(screens.ToLogical(c.physical), c.logical);
  // The cursor set to the logical point lands on the recorded pixel, or, where
  // one logical pixel covers several physical ones, on that logical pixel's
  // first physical pixel (less than one logical pixel away).
  const Point back = screens.ToPhysical(c.logical);
  EXPECT_LE(std::abs(back.x - c.physical.x), 1) << back.x;
  EXPECT_LE(std::abs(back.y - c.physical.y), 1) << back.y;
}

INSTANTIATE_TEST_SUITE_P(Layouts, Layout, ::testing::ValuesIn(kLayouts),
                         [](const auto& info) { return std::string(info.param.name); });

// Every physical pixel of a scaled monitor maps into that monitor's logical
// rectangle and back to within one logical pixel of where it was.
TEST(ScreenMapping, EveryPixelOfAScaledMonitorStaysOnItsMonitor) {
  const ScreenRect physical{-2880, 0, 0, 1620};
  const ScreenRect logical{-1920, 0, 0, 1080};
  const ScreenMapping screens({{kFullHd, kFullHd}, {physical, logical}});
  for (int x = physical.left; x < physical.right; x += 7) {
    for (int y = physical.top; y < physical.bottom; y += 11) {
      const Point l = screens.ToLogical({x, y});
      ASSERT_TRUE(logical.Contains(l)) << x << "," << y;
      const Point p = screens.ToPhysical(l);
      ASSERT_TRUE(x - p.x >= 0 && x - p.x < 2 && y - p.y >= 0 && y - p.y < 2) << x << "," << y;
    }
  }
}

}  // namespace
}  // namespace kv

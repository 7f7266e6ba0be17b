// A box that a tick raises (a picture file that cannot be loaded) runs a
// message loop in which the line timers keep firing: no tick runs inside
// it, and a run stopped or restarted behind it is left as the stop or the
// new start made it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "runner/RunnerFixture.h"
#include "runner/ScriptLines.h"

namespace kv::runner_test {
namespace {

using Effects = std::vector<std::string>;

const std::string kKey = "key Foreground 65 None Normal 50";
const std::string kFind = "find Desktop pic.bmp [-1,-1,-1,-1]";

struct BoxCase {
  const char* name;
  // What the user does while the box is open, at a time of the clock.
  std::vector<std::pair<std::uint64_t, std::function<void(Runner&)>>> behind_box;
  std::uint64_t until;
  Effects effects;
  bool running;
  bool image_hit;  // line 0's flag at the end: the failed search would set it
};

class BoxInTickTest : public RunnerFixture, public ::testing::WithParamInterface<BoxCase> {};

// Line 0 looks every 100 ms for a picture it cannot load (its box stays open
// from 100 to 1100 ms); line 1 sends a key every 50 ms.
TEST_P(BoxInTickTest, NoTickRunsWhileTheBoxIsOpen) {
  host.SetScript({Find("不等于", 0, 0.1), Key(65, 0, 0.05)});
  host.mode = ExecutionMode::Concurrent;
  host.observations[0] = "B";
  for (const auto& event : GetParam().behind_box)
    host.ScheduleAt(event.first, [this, action = event.second] { action(runner); });
  ASSERT_TRUE(runner.StartRun());
  host.RunUntil(GetParam().until);
  EXPECT_EQ(host.Effects(), GetParam().effects);
  EXPECT_EQ(host.messages, std::vector<Text>{u"导入文件出错：pic.bmp"});
  EXPECT_EQ(runner.Running(), GetParam().running);
  EXPECT_EQ(runner.State(0).image_hit, GetParam().image_hit);
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, BoxInTickTest,
    ::testing::Values(
        // After the box the failed search counts as not found, and both lines
        // go on at their intervals, counted from the last firing behind the box.
        BoxCase{"ClosedAndTheRunGoesOn",
                {},
                1250,
                {"50 #1 " + kKey, "100 #0 " + kFind, "100 #0 message 导入文件出错：pic.bmp",
                 "1100 #0 box-closed", "1150 #1 " + kKey, "1200 #0 " + kFind, "1200 #1 " + kKey,
                 "1250 #1 " + kKey},
                true,
                true},
        // The run hot key stops the run behind the box: the tick that raised
        // it does nothing more once it closes.
        BoxCase{"StoppedBehindIt",
                {{500, [](Runner& runner) { runner.StopRun(); }}},
                1250,
                {"50 #1 " + kKey, "100 #0 " + kFind, "100 #0 message 导入文件出错：pic.bmp",
                 "500 #-1 stop-sound", "1100 #0 box-closed"},
                false,
                false},
        // Stopped and started again: the old tick leaves the new run's state
        // alone (line 0 has not ticked in it yet), and the new run's lines
        // start after the box.
        BoxCase{"RestartedBehindIt",
                {{500, [](Runner& runner) { runner.StopRun(); }},
                 {600, [](Runner& runner) { runner.StartRun(); }}},
                1150,
                {"50 #1 " + kKey, "100 #0 " + kFind, "100 #0 message 导入文件出错：pic.bmp",
                 "500 #-1 stop-sound", "1100 #0 box-closed", "1150 #1 " + kKey},
                true,
                false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kv::runner_test

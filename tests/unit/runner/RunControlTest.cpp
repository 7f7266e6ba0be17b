// Starting and stopping: what a start builds and refuses, what a stop
// clears, remap registration, and the run button's checks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/runner/RunButton.h"
#include "core/script/NumberFormat.h"
#include "runner/RunnerFixture.h"
#include "runner/ScriptLines.h"

namespace kv::runner_test {
namespace {

using Texts = std::vector<Text>;

class RunControlTest : public RunnerFixture {
 protected:
  bool Start(const std::vector<std::string>& script,
             ExecutionMode mode = ExecutionMode::Sequential) {
    host.SetScript(script);
    host.mode = mode;
    return runner.StartRun();
  }
};

TEST_F(RunControlTest, ConcurrentEnablesOnlyPlainFirstLevelLines) {
  ASSERT_TRUE(Start({Key(65, 1), Child(Key(66, 1)), RemapKey(113), Jump("a"), SubProc("a"),
                     Find("等于", 1), Child(Jump("a"))},
                    ExecutionMode::Concurrent));
  std::string enabled;
  for (int tag = 0; tag < 7; ++tag) enabled += host.TimerEnabled(tag) ? '1' : '0';
  EXPECT_EQ(enabled, "1000010");
  EXPECT_TRUE(host.Locked());
  EXPECT_TRUE(host.FilterInstalled());
}

TEST_F(RunControlTest, IntervalsFollowDelayAndMode) {
  // Line 0 ticks at 500 ms; in Concurrent mode the jump line never does.
  ASSERT_TRUE(Start({Key(65, 0, 0.5), Jump("a")}, ExecutionMode::Concurrent));
  host.RunUntil(1000);
  EXPECT_EQ(host.Ticks(), "500:0 1000:0");
}

TEST_F(RunControlTest, FamiliesAreRecordedAsTokens) {
  ASSERT_TRUE(Start({Child(Key(1, 1)), Key(65, 1), Child(Key(66, 1)), Child(Key(67, 1))}));
  EXPECT_EQ(runner.State(0).parent_index, kNoParent);
  EXPECT_EQ(runner.State(1).pending_children, u"0002,0003,");
  EXPECT_EQ(runner.State(1).all_children, u"0002,0003,");
  EXPECT_EQ(runner.State(3).parent_index, 1);
}

TEST_F(RunControlTest, NothingSelectedStartsAtLineZero) {
  ASSERT_TRUE(Start({Key(65, 1), Key(66, 1)}));
  EXPECT_EQ(host.selected, 0);
  EXPECT_TRUE(host.TimerEnabled(0));
}

TEST_F(RunControlTest, StopClearsEveryLineAndFreesEveryTimer) {
  host.observations[0] = "Y";
  ASSERT_TRUE(Start({Find("等于", 0), Child(Click(1, 1, 0)), RemapKey(113), RemapMouse("鼠标移动"),
                     Child(Key(66, 1))}));
  host.RunUntil(30);
  host.selected = 1;
  runner.StopRun();
  EXPECT_FALSE(runner.Running());
  EXPECT_EQ(host.selected, 0);  // a second-level line hands over to its first-level line
  EXPECT_EQ(host.LiveTimers(), 0u);
  EXPECT_TRUE(host.RegisteredHotKeys().empty());
  EXPECT_FALSE(host.MouseHookRunning());
  EXPECT_FALSE(host.Locked());
  EXPECT_FALSE(host.FilterInstalled());
  for (int r = 0; r < 5; ++r) {
    const LineRunState& s = runner.State(r);
    EXPECT_EQ(s.loop_counter, 0);
    EXPECT_TRUE(s.pending_children.empty());
    EXPECT_EQ(s.parent_index, kNoParent);
    EXPECT_FALSE(s.colour_hit || s.image_hit);
    EXPECT_TRUE(s.own_coordinates);
    EXPECT_EQ(s.found_point, Point{});
    EXPECT_TRUE(s.image_file_cache.empty());
    EXPECT_EQ(s.remap_hot_key_id, 0u);
    EXPECT_TRUE(s.remap_mouse_action.empty());
  }
  host.RunUntil(1000);
  EXPECT_EQ(host.Ticks(), "10:0 20:1 30:1");  // no tick after the stop
}

TEST_F(RunControlTest, ScriptLongerThanTheTablesIsRefused) {
  std::vector<std::string> script(kRunTableSize + 1, Key(65, 1));
  EXPECT_FALSE(Start(script));
  EXPECT_EQ(host.messages,
            Texts{u"脚本共有1002行，超过了可运行的最大行数1001行，请删减后再运行。"});
  EXPECT_EQ(host.LiveTimers(), 0u);
  EXPECT_FALSE(host.Locked());
}

TEST_F(RunControlTest, ScriptOfTableSizeRuns) {
  std::vector<std::string> script(kRunTableSize, Key(65, 1));
  EXPECT_TRUE(Start(script));
  EXPECT_EQ(host.LiveTimers(), static_cast<std::size_t>(kRunTableSize));
}

// A bad Delay anywhere refuses the whole start before anything is created,
// remap hot keys included.
class BadDelayTest : public RunControlTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(BadDelayTest, IsReportedWithItsLineNumber) {
  EXPECT_FALSE(
      Start({RemapKey(113), Key(65, 1), "按键正常,,A,65,1,前台,n," + std::string(GetParam())}));
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0],
            u"第3行脚本的延时“" + FromUtf8(GetParam()) + u"”不是有效的秒数，请修改后再运行。");
  EXPECT_EQ(host.LiveTimers(), 0u);
  EXPECT_TRUE(host.RegisteredHotKeys().empty());
  EXPECT_FALSE(runner.Running());
}

INSTANTIATE_TEST_SUITE_P(Texts, BadDelayTest,
                         ::testing::Values("", "abc", "0.5s", "-1", "1e300", "NAN"));

TEST_F(RunControlTest, NonNumericHotKeyCodeIsRefused) {
  EXPECT_FALSE(Start({"改键,,F2,F2,1,,n,0.01"}));
  EXPECT_EQ(host.messages, Texts{u"第1行改键脚本的热键值“F2”不正确，请修改后再运行。"});
}

// A line its kind cannot be read from refuses the start once, naming the
// line, whether it would tick at once, late or only as a second-level line.
class MalformedLineTest : public RunControlTest,
                          public ::testing::WithParamInterface<const char*> {};

TEST_P(MalformedLineTest, RefusesTheStartOnce) {
  EXPECT_FALSE(Start({Key(65, 1), GetParam()}, ExecutionMode::Concurrent));
  EXPECT_FALSE(runner.Running());
  EXPECT_FALSE(host.Locked());
  EXPECT_EQ(host.messages, Texts{u"第2行脚本格式不正确，脚本已停止运行：" + FromUtf8(GetParam())});
  EXPECT_EQ(host.LiveTimers(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Lines, MalformedLineTest,
                         ::testing::Values("点击,鼠标左键单击,0.01",   // no X, Y
                                           "点击,鼠标左键单击,10",     // and a late first tick
                                           "┖点击,鼠标左键单击,0.01",  // a second-level line
                                           "点击,鼠标左键单击,1,x,1,前台,n,0.01",  // Y not a number
                                           "点击,鼠标拖拽模拟,1,2,1,前台,0.01",    // no drop point
                                           "按键正常,,A,0.01",                     // no KeyCode
                                           "按键正常,,A,6.5,1,前台,n,0.01",  // KeyCode fraction
                                           "取色等于,255:0:0,0.01",
                                           "找图等于,pic,1,1,1,前台,x,1,n,0.01",  // bad area
                                           "按键正常,,A,65,many,前台,n,0.01",     // LoopCount
                                           "文本,0.01"));

TEST_F(RunControlTest, TakenRemapHotKeyIsReportedAndTheRunGoesOn) {
  ASSERT_TRUE(Start({RemapKey(113), Child(Click(1, 1, 1)), RemapKey(113), Child(Key(66, 1))},
                    ExecutionMode::Concurrent));
  EXPECT_EQ(host.messages, Texts{u"F2热键已被占用，请修改。"});
  EXPECT_EQ(runner.State(0).remap_hot_key_id, 113u);
  EXPECT_EQ(runner.State(2).remap_hot_key_id, 0u);
  host.ScheduleAt(100, [this] { host.PressHotKey(113); });
  host.RunUntil(300);
  EXPECT_EQ(host.Ticks(), "110:0 120:1");
}

struct HookCase {
  const char* name;
  std::string method;
  bool target_picked;
  bool hook_fails;
  std::vector<std::string> effects;
  bool active;
};

class MouseHookStartTest : public RunControlTest, public ::testing::WithParamInterface<HookCase> {};

TEST_P(MouseHookStartTest, FirstRemapMouseLineDecidesTheFilter) {
  const HookCase& c = GetParam();
  host.target_picked = c.target_picked;
  host.mouse_hook_fails = c.hook_fails;
  ASSERT_TRUE(Start({RemapMouse("鼠标移动", c.method), RemapMouse("鼠标左键单击", "前台")}));
  EXPECT_EQ(host.Effects(), c.effects);
  EXPECT_EQ(runner.MouseHookActive(), c.active);
}

const HookCase kHooks[] = {
    {"ForegroundWatchesEveryProgram", "前台", true, false, {"0 #-1 start-hook"}, true},
    {"BackgroundWatchesTheTarget", "后台", true, false, {"0 #-1 start-hook game.exe"}, true},
    {"BackgroundWithoutTargetTriesTheNextLine",
     "后台",
     false,
     false,
     {"0 #-1 message 还没有选择任何程序。请拖放左下角图标到目标程序窗口中，再点击运行。",
      "0 #-1 start-hook"},
     true},
    {"FailureIsReportedAndTriedAgain",
     "前台",
     true,
     true,
     {"0 #-1 start-hook", "0 #-1 message 鼠标捕获未成功。", "0 #-1 start-hook",
      "0 #-1 message 鼠标捕获未成功。"},
     false},
};

INSTANTIATE_TEST_SUITE_P(Starts, MouseHookStartTest, ::testing::ValuesIn(kHooks),
                         [](const auto& info) { return std::string(info.param.name); });

// A timer the system refuses leaves its line dead: the run stops at once,
// names the line, and frees everything, whether the refusal comes at the
// start or in the middle of a run.
struct RefusedTimerCase {
  const char* name;
  int refused_tag;
  bool at_creation;
  bool started;
};

class RefusedTimerTest : public RunControlTest,
                         public ::testing::WithParamInterface<RefusedTimerCase> {};

TEST_P(RefusedTimerTest, StopsTheRunNamingTheLine) {
  host.timers_refused = {GetParam().refused_tag};
  host.timer_creation_refused = GetParam().at_creation;
  EXPECT_EQ(Start({Key(65, 1), Key(66, 1)}), GetParam().started);
  host.RunUntil(100);
  EXPECT_FALSE(runner.Running());
  EXPECT_FALSE(host.Locked());
  EXPECT_EQ(host.LiveTimers(), 0u);
  const std::string line = std::to_string(GetParam().refused_tag + 1);
  EXPECT_EQ(host.messages,
            Texts{u"系统无法为第" + FromUtf8(line) + u"行脚本创建定时器，脚本已停止运行。"});
}

INSTANTIATE_TEST_SUITE_P(Timers, RefusedTimerTest,
                         ::testing::Values(RefusedTimerCase{"AtCreation", 1, true, false},
                                           RefusedTimerCase{"AtTheStart", 0, false, false},
                                           RefusedTimerCase{"InTheRun", 1, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RunControlTest, RestartRebuildsFromCurrentText) {
  ASSERT_TRUE(Start({Key(65, 1)}));
  runner.StopRun();
  host.SetScript({Key(66, 1)});
  ASSERT_TRUE(runner.StartRun());
  host.RunUntil(10);
  EXPECT_EQ(host.Effects().back(), "10 #0 key Foreground 66 None Normal 50");
}

// The run button's command.
TEST_F(RunControlTest, RunButtonRefusesBackgroundWithoutTargetAlsoWhenStopping) {
  host.SetScript({Key(65, 1)});
  RunButtonCommand(runner, host.Host());
  ASSERT_TRUE(runner.Running());
  host.background_selected = true;
  host.target_picked = false;
  RunButtonCommand(runner, host.Host());
  EXPECT_TRUE(runner.Running());
  EXPECT_EQ(host.messages,
            Texts{u"还没有选择任何程序。请拖放左下角图标到目标程序窗口中，再点击运行。"});
}

TEST_F(RunControlTest, RunButtonOnEmptyScript) {
  RunButtonCommand(runner, host.Host());
  EXPECT_FALSE(runner.Running());
  EXPECT_EQ(host.messages, Texts{u"还没添加任何脚本"});
}

TEST_F(RunControlTest, RunButtonTogglesTheRun) {
  host.SetScript({Key(65, 1)});
  RunButtonCommand(runner, host.Host());
  EXPECT_TRUE(runner.Running());
  RunButtonCommand(runner, host.Host());
  EXPECT_FALSE(runner.Running());
  EXPECT_EQ(host.Effects().back(), "0 #-1 stop-sound");
}

}  // namespace
}  // namespace kv::runner_test

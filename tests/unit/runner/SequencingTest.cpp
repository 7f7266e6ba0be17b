// Which lines tick when: every sequencing rule as a trace of "time:line"
// ticks, for a script, a mode, the line selected at the start and the
// scripted condition outcomes. All lines are 10 ms timers unless stated;
// jump and sub-procedure lines are 1 ms timers in Sequential mode.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "runner/RunnerFixture.h"
#include "runner/ScriptLines.h"

namespace kv::runner_test {
namespace {

constexpr auto kSeq = ExecutionMode::Sequential;
constexpr auto kCon = ExecutionMode::Concurrent;

struct SequenceCase {
  const char* name;
  std::vector<std::string> script;
  ExecutionMode mode;
  std::optional<int> selected;
  std::map<int, std::string> observations;
  std::uint64_t until;
  std::string ticks;
  // Events at given times (hot key presses, mouse events).
  std::map<std::uint64_t, std::function<void(fakes::FakeRunnerHost&)>> events = {};
  bool driver_loaded = true;
};

std::function<void(fakes::FakeRunnerHost&)> Press(std::uint32_t value) {
  return [value](fakes::FakeRunnerHost& host) { host.PressHotKey(value); };
}

std::function<void(fakes::FakeRunnerHost&)> Mouse(const char16_t* event) {
  return [event](fakes::FakeRunnerHost& host) { host.MouseEvent(event); };
}

const std::vector<std::string> kFamily = {Key(65, 2), Child(Key(66, 1)), Child(Key(67, 1)),
                                          Key(68, 1)};

const SequenceCase kCases[] = {
    // A (2 loops) with children B and C, then D.
    {"FamilyLoopsThenNextLineThenRepeats",
     kFamily,
     kSeq,
     std::nullopt,
     {},
     80,
     "10:0 20:1 30:2 40:0 50:1 60:2 70:3 80:0"},
    {"FamilyConcurrent",
     kFamily,
     kCon,
     std::nullopt,
     {},
     200,
     "10:0 10:3 20:1 20:2 30:0 40:1 40:2"},
    {"StartsAtSelectedLine", kFamily, kSeq, 3, {}, 30, "10:3 20:0 30:1"},
    {"SelectedSecondLevelLineRunsNothing", kFamily, kSeq, 1, {}, 200, ""},
    // A first-level find-image line (1 loop) with one child, then D.
    {"ConditionMissSkipsChildren",
     {Find("等于", 1), Child(Key(66, 1)), Key(68, 1)},
     kSeq,
     std::nullopt,
     {{0, "N"}},
     40,
     "10:0 20:2 30:0 40:2"},
    {"ConditionHitRunsChildrenOnce",
     {Find("等于", 1), Child(Key(66, 1)), Key(68, 1)},
     kSeq,
     std::nullopt,
     {{0, "Y"}},
     50,
     "10:0 20:1 30:2 40:0 50:2"},
    {"ConditionWithLoopsLeftRunsChildrenThenTestsAgain",
     {Find("等于", 2), Child(Key(66, 1)), Key(68, 1)},
     kSeq,
     std::nullopt,
     {{0, "YN"}},
     50,
     "10:0 20:1 30:0 40:2 50:0"},
    {"NotEqualConditionHitsWhenPictureIsMissing",
     {Find("不等于", 1), Child(Key(66, 1)), Key(68, 1)},
     kSeq,
     std::nullopt,
     {{0, "N"}},
     30,
     "10:0 20:1 30:2"},
    {"ConditionMissConcurrentTestsAgainBeyondLoopCount",
     {Find("等于", 1), Child(Key(66, 1)), Key(68, 1)},
     kCon,
     std::nullopt,
     {{0, "NNY"}},
     60,
     "10:0 10:2 20:0 30:0 40:1 50:0 60:0"},
    {"ConditionHitConcurrentRunsChildrenOnce",
     {Find("等于", 1), Child(Key(66, 1)), Key(68, 1)},
     kCon,
     std::nullopt,
     {{0, "Y"}},
     100,
     "10:0 10:2 20:1"},
    // A (2 loops), child K, endless second-level colour condition C, then D.
    {"EndlessChildConditionLeavesFamilyEarly",
     {Key(65, 2), Child(Key(75, 1)), Child(Colour("等于", 0)), Key(68, 1)},
     kSeq,
     std::nullopt,
     {{2, "NNY"}},
     80,
     "10:0 20:1 30:2 40:2 50:2 60:3 70:0 80:1"},
    {"EndlessChildConditionConcurrentRestartsFirstLevelLine",
     {Key(65, 2), Child(Key(75, 1)), Child(Colour("等于", 0)), Key(68, 1)},
     kCon,
     std::nullopt,
     {{2, "NNY"}},
     80,
     "10:0 10:3 20:1 20:2 30:2 40:2 50:0 60:1 60:2 70:2 80:2"},
    {"EndlessChildThatIsNoConditionNeverEnds",
     {Key(65, 1), Child(Key(66, 0)), Key(68, 1)},
     kSeq,
     std::nullopt,
     {},
     50,
     "10:0 20:1 30:1 40:1 50:1"},
    // Counted child condition that hits on its last tick leaves the family.
    {"CountedChildConditionHitLeavesFamily",
     {Key(65, 3), Child(Colour("等于", 1)), Key(68, 1)},
     kSeq,
     std::nullopt,
     {{1, "Y"}},
     40,
     "10:0 20:1 30:2 40:0"},
    {"CountedChildConditionMissReturnsToFirstLevelLine",
     {Key(65, 3), Child(Colour("等于", 1)), Key(68, 1)},
     kSeq,
     std::nullopt,
     {{1, "N"}},
     40,
     "10:0 20:1 30:0 40:1"},
    // Jump at 1 to [x]; sub-procedure [X] at 3 (only the letter case differs).
    {"JumpTargetIgnoresLetterCaseAndReturns",
     {Key(65, 1), Jump("x"), Key(66, 1), SubProc("X"), Key(68, 1)},
     kSeq,
     std::nullopt,
     {},
     43,
     "10:0 11:1 21:4 31:2 32:3 42:0 43:1"},
    {"JumpToUnknownTargetStartsNothing",
     {Key(65, 1), Jump("nowhere"), Key(66, 1)},
     kSeq,
     std::nullopt,
     {},
     200,
     "10:0 11:1"},
    {"JumpToSubProcedureOnLastLineStartsLineZero",
     {Jump("a"), Key(66, 1), SubProc("a")},
     kSeq,
     std::nullopt,
     {},
     4,
     "1:0 2:0 3:0 4:0"},
    // Nested: main jumps to [a], [a] jumps to [b]; returns unwind in order.
    {"NestedJumpsReturnInOrder",
     {Jump("a"), Key(65, 1), SubProc("a"), Jump("b"), Key(66, 1), SubProc("b"), Key(67, 1)},
     kSeq,
     std::nullopt,
     {},
     36,
     "1:0 2:3 12:6 22:4 23:5 33:1 34:2 35:0 36:3"},
    // [a] calls itself through a second-level jump twice before returning:
    // the first return removes both equal tokens.
    {"RepeatedJumpReturnsOnce",
     {Key(65, 1), SubProc("a"), Find("等于", 1), Child(Jump("a")), Key(68, 1)},
     kSeq,
     2,
     {{2, "YYN"}},
     73,
     "10:2 11:3 21:2 22:3 32:2 42:4 52:4 62:0 63:1 73:0"},
    // A jump that is the script's last line returns like the end of the
    // script: to the enclosing jump's next line.
    {"JumpOnLastLineReturnsLikeEndOfScript",
     {Jump("a"), Key(65, 1), SubProc("b"), Key(66, 1), SubProc("a"), Jump("b")},
     kSeq,
     std::nullopt,
     {},
     25,
     "1:0 2:5 12:3 13:4 23:1 24:2 25:0"},
    {"JumpOnLastLineWithNothingToReturnToStartsLineZero",
     {Key(65, 1), SubProc("b"), Key(66, 1), SubProc("c"), Jump("b")},
     kSeq,
     4,
     {},
     33,
     "1:4 11:2 12:3 22:0 23:1 33:0"},
    // Remap key line F2 (113) with one second-level click line.
    {"RemapKeyConcurrentRunsFamilyPerPress",
     {RemapKey(113), Child(Click(5, 5, 1))},
     kCon,
     std::nullopt,
     {},
     300,
     "110:0 120:1 210:0 220:1",
     {{100, Press(113)}, {200, Press(113)}}},
    {"RemapKeySequentialRunsBesideInterruptedLine",
     {Key(65, 0, 0.05), RemapKey(113), Child(Key(66, 1)), Key(68, 1)},
     kSeq,
     std::nullopt,
     {},
     150,
     "50:0 70:1 80:2 90:3 100:0 150:0",
     {{60, Press(113)}}},
    {"RemapLineReachedBySequenceIsPassedOver",
     {Key(65, 1), RemapKey(113), Child(Key(66, 1)), Key(68, 1)},
     kSeq,
     std::nullopt,
     {},
     40,
     "10:0 20:1 30:3 40:0"},
    {"RemapWithoutChildrenDoesNothing",
     {RemapKey(113), Key(66, 0, 1)},
     kCon,
     std::nullopt,
     {},
     1000,
     "110:0 1000:1",
     {{100, Press(113)}}},
    {"UnregisteredHotKeyRunsNothing",
     {RemapKey(113), Child(Click(5, 5, 1))},
     kCon,
     std::nullopt,
     {},
     300,
     "",
     {{100, Press(114)}}},
    {"RemapMouseWheelUpConcurrent",
     {RemapMouse("鼠标滚轮向上"), Child(Click(5, 5, 1))},
     kCon,
     std::nullopt,
     {},
     300,
     "110:0 120:1",
     {{50, Mouse(u"鼠标滚轮向下")}, {100, Mouse(u"鼠标滚轮向上")}}},
    {"RemapMouseSequential",
     {Key(65, 0, 1), RemapMouse("鼠标左键单击"), Child(Key(66, 1))},
     kSeq,
     std::nullopt,
     {},
     300,
     "110:1 120:2",
     {{100, Mouse(u"鼠标左键单击")}}},
    // A Driver line while the driver is not loaded ticks without counting.
    // The family's end starts line 0, whose timer is still running: enabling
    // it again does not restart its interval.

    {"DriverLineWithoutDriverNeverHandsOn",
     {Key(65, 1, 0.01, "驱动"), Key(68, 1)},
     kSeq,
     std::nullopt,
     {},
     40,
     "10:0 20:0 30:0 40:0",
     {},
     false},
    {"DriverLineWithoutDriverConcurrent",
     {Key(65, 1, 0.01, "驱动"), Key(68, 1)},
     kCon,
     std::nullopt,
     {},
     30,
     "10:0 10:1 20:0 30:0",
     {},
     false},
    {"DriverLineWithDriverHandsOn",
     {Key(65, 1, 0.01, "驱动"), Key(68, 1)},
     kSeq,
     std::nullopt,
     {},
     30,
     "10:0 20:1 30:0"},
    // A second-level line above every first-level line never runs.
    {"OrphanSecondLevelLineNeverRuns",
     {Child(Key(66, 1)), Key(65, 1)},
     kCon,
     std::nullopt,
     {},
     100,
     "10:1"},
    // A second-level jump in Concurrent mode joins no family: the family's
    // pass ends without it.
    {"ConcurrentSecondLevelJumpIsLeftOut",
     {Key(65, 2), Child(Jump("a")), Child(Key(66, 1))},
     kCon,
     std::nullopt,
     {},
     100,
     "10:0 20:2 30:0 40:2"},
};

class SequencingTest : public RunnerFixture, public ::testing::WithParamInterface<SequenceCase> {};

TEST_P(SequencingTest, TicksInOrder) {
  const SequenceCase& c = GetParam();
  host.SetScript(c.script);
  host.mode = c.mode;
  host.selected = c.selected;
  host.observations = c.observations;
  host.driver_loaded = c.driver_loaded;
  for (const auto& [time, event] : c.events)
    host.ScheduleAt(time, [this, event = event] { event(host); });
  ASSERT_TRUE(runner.StartRun());
  host.RunUntil(c.until);
  EXPECT_EQ(host.Ticks(), c.ticks);
}

INSTANTIATE_TEST_SUITE_P(Scripts, SequencingTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kv::runner_test

// What a run holds and how every kind of stop lets it go: the keys and
// buttons of down lines come up again by the method and at the window that
// pressed them, last pressed first, and nothing follows but the stop's own
// effects (a marker event must arrive last).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/runner/HeldInputs.h"
#include "core/runner/RunButton.h"
#include "runner/RunnerFixture.h"
#include "runner/ScriptLines.h"

namespace kv::runner_test {
namespace {

std::string KeyPress(const std::string& press, const std::string& modifier, int code,
                     const std::string& method = "前台", double delay = 0.01) {
  return "按键" + press + "," + modifier + ",K," + std::to_string(code) + ",1," + method +
         ",【脚本说明】," + Num(delay);
}

// Ctrl+C down in the foreground, A down in the background, the API's left
// button down and moved, then a line a second later and the ups.
const std::vector<std::string> kHeldChord = {
    KeyPress("按下", "Ctrl", 67),
    KeyPress("按下", "", 65, "后台"),
    Click(5, 6, 1, 0.01, "API", "鼠标左键按下"),
    Click(8, 9, 1, 0.01, "API", "鼠标移动"),
    Key(66, 1, 1.0),
    KeyPress("抬起", "Ctrl", 67),
    KeyPress("抬起", "", 65, "后台"),
    Click(8, 9, 1, 0.01, "API", "鼠标左键抬起"),
};

const std::vector<std::string> kReleases = {
    "release Api Left (8,9) @0",
    "release Background 65 None @81",
    "release Foreground 67 Ctrl @0",
};

class HeldInputTest : public RunnerFixture {
 protected:
  void Start(const std::vector<std::string>& script) {
    host.SetScript(script);
    host.mode = ExecutionMode::Sequential;
    host.selected = 0;
    ASSERT_TRUE(runner.StartRun());
  }
  // "action sent" of every effect from the first release on.
  std::vector<std::string> FromFirstRelease() const {
    std::vector<std::string> effects;
    for (const auto& entry : host.trace) {
      if (entry.action != "release" && effects.empty()) continue;
      if (entry.action == "tick") continue;
      effects.push_back(entry.action + (entry.sent.empty() ? "" : " " + entry.sent));
    }
    return effects;
  }
  void Marker(std::uint64_t at) {
    host.ScheduleAt(at, [this] { host.ShowMessage(u"marker"); });
  }
};

struct StopCase {
  const char* name;
  // Arranges the stop; the run holds the chord from 40 ms on.
  // `start` is the time the run starts.
  std::function<void(fakes::FakeRunnerHost&, Runner&, std::uint64_t start)> arrange;
  // What the stop says after the releases (a message), if anything.
  bool says_why = false;
};

const StopCase kStops[] = {
    // The button, its hot key and the unattended time-out and exit press the
    // run button.
    {"RunButton",
     [](fakes::FakeRunnerHost& host, Runner& runner, std::uint64_t start) {
       host.ScheduleAt(start + 500, [&] { RunButtonCommand(runner, host.Host()); });
     }},
    // Closing the window, and a failure thrown out of a tick, stop directly.
    {"WindowClosing",
     [](fakes::FakeRunnerHost& host, Runner& runner, std::uint64_t start) {
       host.ScheduleAt(start + 500, [&] { runner.StopRun(); });
     }},
    {"MalformedLine",
     [](fakes::FakeRunnerHost& host, Runner&, std::uint64_t start) {
       host.ScheduleAt(start + 500,
                       [&] { host.lines[4] = u"按键正常,,K,x,1,前台,【脚本说明】,1"; });
     },
     true},
    {"TimerRefused",
     [](fakes::FakeRunnerHost& host, Runner&, std::uint64_t) { host.timers_refused = {4}; }, true},
};

TEST_F(HeldInputTest, EveryStopLetsGoOfWhatTheRunHolds) {
  for (const StopCase& stop : kStops) {
    SCOPED_TRACE(stop.name);
    host.trace.clear();
    host.messages.clear();
    host.timers_refused.clear();
    stop.arrange(host, runner, host.Now());
    Start(kHeldChord);
    Marker(host.Now() + 5000);
    host.RunUntil(host.Now() + 6000);
    ASSERT_FALSE(runner.Running());
    std::vector<std::string> effects = FromFirstRelease();
    ASSERT_EQ(effects.size(), kReleases.size() + (stop.says_why ? 3u : 2u));
    EXPECT_EQ(std::vector<std::string>(effects.begin(), effects.begin() + 3), kReleases);
    EXPECT_EQ(effects[3], "stop-sound");
    if (stop.says_why) EXPECT_EQ(effects[4].rfind("message ", 0), 0u) << effects[4];
    EXPECT_EQ(effects.back(), "message marker");
    EXPECT_FALSE(runner.HoldsInput());
  }
}

TEST_F(HeldInputTest, TheEndOfTheProgramLetsGoToo) {
  auto host = std::make_unique<fakes::FakeRunnerHost>();
  {
    Runner running(host->Host(), ChineseLineVocabulary());
    host->Attach(running);
    host->SetScript(kHeldChord);
    ASSERT_TRUE(running.StartRun());
    host->RunUntil(500);
    host->trace.clear();
  }
  std::vector<std::string> released;
  for (const auto& entry : host->trace) released.push_back(entry.action + " " + entry.sent);
  EXPECT_EQ(released, kReleases);
}

TEST_F(HeldInputTest, UpLinesLeaveNothingToLetGo) {
  Start(kHeldChord);
  host.RunUntil(1075);  // past the last up line, before the script starts again
  runner.StopRun();
  EXPECT_TRUE(FromFirstRelease().empty());
  EXPECT_FALSE(runner.HoldsInput());
}

// The ledger alone: which lines hold what, as "kind method key modifier
// @window" after a sequence of sends.
struct LedgerCase {
  const char* name;
  std::function<void(HeldInputs&)> sends;
  std::vector<HeldInput> held;  // in the order to let go
};

HeldInput KeyHeld(SendMethod method, KeyCode key, ModifierKey modifier, WindowHandle target = 0) {
  HeldInput held;
  held.method = method;
  held.key = key;
  held.modifier = modifier;
  held.target = target;
  return held;
}

HeldInput ButtonHeld(SendMethod method, MouseButton button, Point at, WindowHandle target = 0) {
  HeldInput held;
  held.kind = HeldInput::Kind::Button;
  held.method = method;
  held.button = button;
  held.at = at;
  held.target = target;
  return held;
}

constexpr auto kFg = SendMethod::Foreground;
constexpr auto kBg = SendMethod::Background;
constexpr auto kCtrl = ModifierKey::Ctrl;
constexpr auto kNone = ModifierKey::None;

const LedgerCase kLedger[] = {
    {"CtrlUpAloneLeavesTheKey",
     [](HeldInputs& h) {
       h.NoteKey(kFg, 0, 67, kCtrl, PressType::Down);
       h.NoteKey(kFg, 0, 0, kCtrl, PressType::Up);
     },
     {KeyHeld(kFg, 67, kNone)}},
    {"AWholePressLetsGoOfAHeldKey",
     [](HeldInputs& h) {
       h.NoteKey(kFg, 0, 0, kCtrl, PressType::Down);
       h.NoteKey(kFg, 0, 65, kCtrl, PressType::Normal);
     },
     {}},
    {"RepeatedDownsHoldOnce",
     [](HeldInputs& h) {
       h.NoteKey(kFg, 0, 65, kNone, PressType::Down);
       h.NoteKey(kFg, 0, 65, kNone, PressType::Down);
     },
     {KeyHeld(kFg, 65, kNone)}},
    {"AnUpByAnotherMethodLetsGoOfNothing",
     [](HeldInputs& h) {
       h.NoteKey(kFg, 0, 65, kNone, PressType::Down);
       h.NoteKey(SendMethod::Api, 0, 65, kNone, PressType::Up);
     },
     {KeyHeld(kFg, 65, kNone)}},
    {"AnUpToAnotherWindowLeavesTheFirstOneHeld",
     [](HeldInputs& h) {
       h.NoteKey(kBg, 81, 65, kNone, PressType::Down);
       h.NoteKey(kBg, 82, 65, kNone, PressType::Up);
     },
     {KeyHeld(kBg, 65, kNone, 81)}},
    {"AClickLetsGoOfItsButtonAndMovesTheOther",
     [](HeldInputs& h) {
       h.NoteMouse(kBg, 81, MouseAction::LeftDown, {1, 1}, {});
       h.NoteMouse(kBg, 81, MouseAction::RightDown, {2, 2}, {});
       h.NoteMouse(kBg, 81, MouseAction::Drag, {3, 3}, {4, 4});
     },
     {ButtonHeld(kBg, MouseButton::Right, {4, 4}, 81)}},
    {"LastPressedGoesFirst",
     [](HeldInputs& h) {
       h.NoteKey(kFg, 0, 0, kCtrl, PressType::Down);
       h.NoteMouse(kFg, 0, MouseAction::LeftDown, {1, 2}, {});
       h.NoteKey(kFg, 0, 65, kNone, PressType::Down);
     },
     {KeyHeld(kFg, 65, kNone), ButtonHeld(kFg, MouseButton::Left, {1, 2}), KeyHeld(kFg, 0, kCtrl)}},
};

TEST(HeldInputsTest, LinesHoldAndLetGo) {
  for (const LedgerCase& c : kLedger) {
    SCOPED_TRACE(c.name);
    HeldInputs ledger;
    c.sends(ledger);
    EXPECT_EQ(ledger.TakeAll(), c.held);
    EXPECT_TRUE(ledger.Empty());
  }
}

}  // namespace
}  // namespace kv::runner_test

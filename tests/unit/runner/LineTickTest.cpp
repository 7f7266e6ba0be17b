// What one tick sends: actions by kind and method, the colour and image
// tests, and the mouse point rules, each as the effects of a short run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runner/RunnerFixture.h"
#include "runner/ScriptLines.h"

namespace kv::runner_test {
namespace {

using Effects = std::vector<std::string>;

class LineTickTest : public RunnerFixture {
 protected:
  // Runs `script` in Concurrent mode until `until` and returns its effects.
  Effects Run(const std::vector<std::string>& script, std::uint64_t until = 10) {
    host.SetScript(script);
    host.mode = ExecutionMode::Concurrent;
    EXPECT_TRUE(runner.StartRun());
    host.RunUntil(until);
    return host.Effects();
  }
};

struct ActionCase {
  const char* name;
  std::string line;
  Effects effects;
};

class ActionTest : public LineTickTest, public ::testing::WithParamInterface<ActionCase> {};

TEST_P(ActionTest, SendsWhatTheLineSays) { EXPECT_EQ(Run({GetParam().line}), GetParam().effects); }

const ActionCase kActions[] = {
    {"KeyNormal", "按键正常,Ctrl,A,65,1,后台,n,0.01", {"10 #0 key Background 65 Ctrl Normal 50"}},
    {"KeyDown", "按键按下,,F1,112,1,硬件,n,0.01", {"10 #0 key Hardware 112 None Down 50"}},
    {"KeyUp", "按键抬起,Alt,F1,112,1,API,n,0.01", {"10 #0 key Api 112 Alt Up 50"}},
    {"KeyNoModifierNoKeySendsNothing", "按键正常,,无,0,1,前台,n,0.01", {}},
    {"ShiftAloneIsPressed",
     "按键正常,Shift,无,0,1,前台,n,0.01",
     {"10 #0 key Foreground 0 Shift Normal 50"}},
    {"UnknownModifierSendsNothing", "按键正常,Win,A,65,1,前台,n,0.01", {}},
    {"FewerThanSixFieldsIsForeground", "按键正常,,A,65,1", {}},
    {"UnknownCaptionIsForeground",
     "按键正常,,A,65,1,Background,n,0.01",
     {"10 #0 key Foreground 65 None Normal 50"}},
    {"LeftClick",
     Click(120, 45, 1, 0.01, "后台"),
     {"10 #0 mouse Background LeftClick (120,45) 50"}},
    {"RightDoubleClick",
     Click(1, 2, 1, 0.01, "前台", "鼠标右键双击"),
     {"10 #0 mouse Foreground RightDoubleClick (1,2) 50"}},
    {"MoveIsSentOnce",
     Click(3, 4, 1, 0.01, "前台", "鼠标移动"),
     {"10 #0 mouse Foreground Move (3,4) 50"}},
    {"UnknownMouseActionSendsNothing", Click(3, 4, 1, 0.01, "前台", "鼠标中键"), {}},
    {"FloatingUsesBothValuesOfThePointer",
     "点击,鼠标左键单击,-1,300,1,前台,n,0.01",
     {"10 #0 mouse Foreground LeftClick (7,9) 50"}},
    {"DragWithMinusOneIsLiteral",
     Drag(-1, -1, -1, -1),
     {"10 #0 mouse Foreground Drag (-1,-1)->(-1,-1) 50"}},
    {"DragFromTo", Drag(10, 20, 300, 400), {"10 #0 mouse Foreground Drag (10,20)->(300,400) 50"}},
    {"TextOnlyInBackground",
     "文本,内容,hi there,,1,后台,n,0.01",
     {"10 #0 text Background hi there"}},
    {"TextInForegroundSendsNothing", "文本,内容,hi,,1,前台,n,0.01", {}},
    {"SoundPlaysItsFile", "声音,bell,0,0,1,,n,0.01", {"10 #0 sound bell.wav"}},
    {"SoundWithoutEntryPlaysNothing", "声音,gong,0,0,1,,n,0.01", {}},
    {"JumpWordInsideAKeyActionDoesNothing", "按键正常▼跳转,,A,65,1,前台,n,0.01", {}},
    {"FindImageWholeScreenWhenFewerThanNineFields",
     "找图等于,pic,5,5,1,前台,9,0.01",
     {"10 #0 find Desktop pic.bmp [-1,-1,-1,-1]"}},
    {"FindImageArea",
     "找图等于,pic,5,6,1,后台,70,80,n,0.01",
     {"10 #0 find Target pic.bmp [5,6,70,80]"}},
    {"FindImageNegativeAreaIsWholeWindow",
     "找图等于,pic,5,-6,1,前台,70,80,n,0.01",
     {"10 #0 find Desktop pic.bmp [-1,-1,-1,-1]"}},
    {"FindImageWithoutEntrySearchesNothing", "找图等于,none,-1,-1,1,前台,-1,-1,n,0.01", {}},
    {"ColourReadsItsPoint", Colour("等于", 1), {"10 #0 pixel Foreground (10,10)"}},
};

INSTANTIATE_TEST_SUITE_P(Lines, ActionTest, ::testing::ValuesIn(kActions),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LineTickTest, TextGetsRandomNumberWhenAsked) {
  host.auto_add_random = true;
  host.random_value = 1234;
  EXPECT_EQ(Run({"文本,内容,hi,,1,后台,n,0.01"}), Effects{"10 #0 text Background hi(234)"});
}

TEST_F(LineTickTest, KeyIntervalIsReadAtEachSend) {
  host.ScheduleAt(15, [this] { host.key_interval_ms = 80; });
  EXPECT_EQ(Run({Key(65, 2)}, 20), (Effects{"10 #0 key Foreground 65 None Normal 50",
                                            "20 #0 key Foreground 65 None Normal 80"}));
}

// Condition outcomes: (form, observation) -> hit, for both kinds.
struct HitCase {
  std::string line;
  char observation;
  bool hit;
};
// Readable test names in the listing (the line, not its bytes).
void PrintTo(const HitCase& c, std::ostream* os) { *os << c.line << " " << c.observation; }

class ConditionHitTest : public LineTickTest, public ::testing::WithParamInterface<HitCase> {};

TEST_P(ConditionHitTest, SetsTheFlagOfItsKind) {
  host.observations[0] = std::string(1, GetParam().observation);
  Run({GetParam().line});
  const LineRunState& state = runner.State(0);
  EXPECT_EQ(state.colour_hit || state.image_hit, GetParam().hit);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, ConditionHitTest,
    ::testing::Values(HitCase{Colour("等于", 1), 'Y', true}, HitCase{Colour("等于", 1), 'N', false},
                      HitCase{Colour("不等于", 1), 'Y', false},
                      HitCase{Colour("不等于", 1), 'N', true},
                      HitCase{Colour("", 1), 'N', true},  // bare colour keyword: not-equal
                      HitCase{Colour("等于", 1), 'X', false},
                      HitCase{Colour("不等于", 1), 'X', false},  // unreadable is no colour
                      HitCase{Find("等于", 1), 'Y', true}, HitCase{Find("等于", 1), 'N', false},
                      HitCase{Find("不等于", 1), 'Y', false}, HitCase{Find("不等于", 1), 'N', true},
                      HitCase{Find("", 1), 'Y', true},  // bare find keyword: equal
                      HitCase{"取色等于,255:00:0,10,10,1,前台,n,0.01", 'Y', false}));

// Second-level mouse points, in Concurrent mode: a family's children tick
// together, in line order. First-level pictures are found at (300, 200),
// line 1's at (40, 50).
struct PointCase {
  const char* name;
  std::vector<std::string> script;
  std::map<int, std::string> observations;
  std::string expected;  // the click's effect
};

class ChildPointTest : public LineTickTest, public ::testing::WithParamInterface<PointCase> {};

TEST_P(ChildPointTest, ShiftsByTheFoundPicture) {
  host.observations = GetParam().observations;
  host.found_points[1] = {40, 50};
  const Effects effects = Run(GetParam().script, 40);
  std::string clicks;
  for (const auto& effect : effects) {
    if (effect.find(" mouse ") != std::string::npos)
      clicks += (clicks.empty() ? "" : "; ") + effect;
  }
  EXPECT_EQ(clicks, GetParam().expected);
}

const PointCase kPoints[] = {
    {"ClickUnderFoundPicture",
     {Find("等于", 1), Child(Click(5, 8, 1))},
     {{0, "Y"}},
     "20 #1 mouse Foreground LeftClick (305,208) 50"},
    {"FloatingClickIsNotShifted",
     {Find("等于", 1), Child("点击,鼠标左键单击,-1,-1,1,前台,n,0.01")},
     {{0, "Y"}},
     "20 #1 mouse Foreground LeftClick (7,9) 50"},
    {"NotEqualMissUsesOwnPoint",
     {Find("不等于", 1), Child(Click(5, 8, 1))},
     {{0, "N"}},
     "20 #1 mouse Foreground LeftClick (5,8) 50"},
    {"UnderColourLineOwnPointEvenBelowChildFind",
     {Colour("等于", 1), Child(Find("等于", 1)), Child(Click(10, 10, 1))},
     {{0, "Y"}, {1, "Y"}},
     "20 #2 mouse Foreground LeftClick (10,10) 50"},
    // Right below a second-level find-image line that found its picture the
    // click follows that picture; two lines further down, the first-level's.
    {"BelowChildFindFollowsItsPicture",
     {Find("等于", 1), Child(Find("等于", 1)), Child(Click(10, 10, 1)), Child(Click(10, 10, 1))},
     {{0, "Y"}, {1, "Y"}},
     "20 #2 mouse Foreground LeftClick (50,60) 50; 20 #3 mouse Foreground LeftClick (310,210) 50"},
    {"DragUnderFoundPicture",
     {Find("等于", 1), Child(Drag(1, 2, 3, 4))},
     {{0, "Y"}},
     "20 #1 mouse Foreground Drag (301,202)->(3,4) 50"},
    {"DragDropFollowsChildFindAbove",
     {Find("等于", 1), Child(Find("等于", 1)), Child(Drag(1, 2, 3, 4))},
     {{0, "Y"}, {1, "Y"}},
     "20 #2 mouse Foreground Drag (301,202)->(43,54) 50"},
    {"DragUnderNotEqualHitIsNotShifted",
     {Find("不等于", 1), Child(Drag(1, 2, 3, 4))},
     {{0, "N"}},
     "20 #1 mouse Foreground Drag (1,2)->(3,4) 50"},
    {"ClickUnderPlainLineFollowsChildFindAbove",
     {Key(65, 1), Child(Find("等于", 1)), Child(Click(1, 1, 1))},
     {{1, "Y"}},
     "20 #2 mouse Foreground LeftClick (41,51) 50"},
};

INSTANTIATE_TEST_SUITE_P(Rules, ChildPointTest, ::testing::ValuesIn(kPoints),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LineTickTest, FoundPointSurvivesAMiss) {
  host.observations[0] = "YN";
  Run({Find("等于", 0)}, 20);
  EXPECT_FALSE(runner.State(0).image_hit);
  EXPECT_EQ(runner.State(0).found_point, (Point{300, 200}));
}

TEST_F(LineTickTest, ImagePathIsLookedUpOncePerRun) {
  Run({Find("等于", 0)}, 10);
  host.settings[{u"Image", u"pic"}] = u"other.bmp";
  host.files.insert(u"other.bmp");
  host.RunUntil(20);
  EXPECT_EQ(host.Effects().back(), "20 #0 find Desktop pic.bmp [-1,-1,-1,-1]");
}

// The line keeps ticking without acting; the first tick of each run says
// which line waits for the driver, the others stay quiet.
TEST_F(LineTickTest, DriverMoveIsNotMadeWithoutDriverAndSaidOncePerRun) {
  host.driver_loaded = false;
  // The one effect is the word to the user: nothing is sent.
  EXPECT_EQ(Run({Click(3, 4, 1, 0.01, "驱动", "鼠标移动")}, 50),
            Effects{"10 #0 message 第1行脚本使用“驱动”方式，但驱动没有加载，这一行不会执行。"});
  const std::vector<Text> once = {u"第1行脚本使用“驱动”方式，但驱动没有加载，这一行不会执行。"};
  EXPECT_EQ(host.messages, once);
  runner.StopRun();
  ASSERT_TRUE(runner.StartRun());
  host.RunUntil(100);
  EXPECT_EQ(host.messages.size(), 2u);
}

}  // namespace
}  // namespace kv::runner_test

// Where new lines go and how the delay box steps after each one.
#include <cmath>
#include <limits>
#include <vector>

#include "core/editing/DelayBox.h"
#include "core/script/LineDelay.h"
#include "editing/EditorFixture.h"

namespace kv {
namespace {

// Suppresses info prompts once in the constructor, so the adders run in every test without
// stopping at a prompt.
class InsertionTest : public EditorFixture {
 protected:
  InsertionTest() { SuppressInfoPrompts(); }
  // ASSERT_TRUE in a void helper ends only this helper when the add fails, but the test is still
  // marked failed.
  void AddText(const char16_t* text) { ASSERT_TRUE(adders.AddTextLine(state, {text})); }
  // Field 2 of every line: the text of the text lines.
  std::vector<Text> Texts() const {
    std::vector<Text> texts;
    for (const ScriptLine& line : state.list.lines) {
      // The marker is three UTF-16 units, two characters and a comma; for "0,内容,0," from points at
      // "0" and the next comma ends the field.
      const std::size_t from = line.find(u"内容,") + 3;
      texts.push_back(line.substr(from, line.find(u',', from) - from));
    }
    return texts;
  }
};

// With nothing selected each new line is inserted at index 0, so A, B, C read back newest first.
TEST_F(InsertionTest, WithoutSelectionEachLineGoesToTheTop) {
  AddText(u"A");
  AddText(u"B");
  AddText(u"C");
  EXPECT_EQ(Texts(), (std::vector<Text>{u"C", u"B", u"A"}));
  EXPECT_FALSE(state.list.selected);
}

TEST_F(InsertionTest, LinesGoDirectlyBelowTheSelectionWhichStays) {
  state.list.lines = {u"0,内容,0,", u"1,内容,1,", u"2,内容,2,", u"3,内容,3,", u"4,内容,4,"};
  state.list.selected = 2;

  AddText(u"A");
  AddText(u"B");

  EXPECT_EQ(Texts(), (std::vector<Text>{u"0", u"1", u"2", u"B", u"A", u"3", u"4"}));
  EXPECT_EQ(state.list.selected, 2u);
}

TEST_F(InsertionTest, LastLineSelectedAppends) {
  state.list.lines = {u"0,内容,0,"};
  state.list.selected = 0;
  AddText(u"A");
  EXPECT_EQ(Texts(), (std::vector<Text>{u"0", u"A"}));
}

// Index 7 is past the single line, so it is handled like no selection and A goes on top.
TEST_F(InsertionTest, SelectionPastTheEndCountsAsNone) {
  state.list.lines = {u"0,内容,0,"};
  state.list.selected = 7;
  AddText(u"A");
  EXPECT_EQ(Texts(), (std::vector<Text>{u"A", u"0"}));
}

// Both lines go to index 1 below "x": the jump first, then the sub-procedure start pushes it down
// to 2.
TEST_F(InsertionTest, JumpAndSubProcLinesGoBelowTheSelection) {
  state.list.lines = {u"x", u"y"};
  state.list.selected = 0;
  adders.AddJumpLine(state.list, LineLevel::First);
  adders.AddSubProcStartLine(state.list);
  EXPECT_EQ(state.list.lines, (std::vector<ScriptLine>{u"x", u"●子过程开始,[这里修改为过程名]",
                                                       u"▼跳转,[这里指向子过程名]", u"y"}));
}

// Each line takes the current box value and the box then steps: lines get 1, 1.5, 2 and the box
// ends at 2.5; newest on top reads 2, 1.5, 1.
TEST_F(InsertionTest, DelayStepsAfterEveryActionLine) {
  state.boxes.sleep_time = 1;
  state.boxes.step = 0.5;
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(adders.AddKeyLine(state, {u"", PressType::Normal, u""}));
  }
  std::vector<Text> delays;
  for (const ScriptLine& line : state.list.lines) delays.emplace_back(DelayText(line));
  EXPECT_EQ(delays, (std::vector<Text>{u"2", u"1.5", u"1"}));  // newest on top
  EXPECT_EQ(state.boxes.sleep_time, 2.5);
}

// 0.5 plus -1 is -0.5, which is held as the minimum 0.001, and the next line carries that minimum.
TEST_F(InsertionTest, NegativeStepStopsAtTheMinimum) {
  state.boxes.sleep_time = 0.5;
  state.boxes.step = -1;
  ASSERT_TRUE(adders.AddSoundLine(state, {u"a.wav"}));
  EXPECT_EQ(state.boxes.sleep_time, 0.001);
  ASSERT_TRUE(adders.AddRemapKeyLine(state, {u"F2", 113}));
  EXPECT_EQ(DelayText(state.list.lines.front()), u"0.001");
}

// The box value is rounded to three decimals after each step, so thirty steps of 0.01 give exactly
// 0.3 on the last line and 0.31 in the box, with no drift.
TEST_F(InsertionTest, SmallStepsAddUpAsTheBoxShowsThem) {
  state.boxes.sleep_time = 0.01;
  state.boxes.step = 0.01;
  for (int i = 0; i < 30; ++i) AddText(u"t");
  EXPECT_EQ(DelayText(state.list.lines.front()), u"0.3");
  EXPECT_EQ(state.boxes.sleep_time, 0.31);
}

// The box keeps its starting 0.5 although step is 1, because neither adder steps it.
TEST_F(InsertionTest, JumpAndSubProcLeaveTheDelayBoxAlone) {
  state.boxes.step = 1;
  adders.AddJumpLine(state.list, LineLevel::Second);
  adders.AddSubProcStartLine(state.list);
  EXPECT_EQ(state.boxes.sleep_time, 0.5);
}

// A value typed into the sleep-time box and the value the box holds.
struct BoxValueCase {
  double typed;
  double held;
};

class SleepTimeBoxTest : public ::testing::TestWithParam<BoxValueCase> {};

TEST_P(SleepTimeBoxTest, HoldsThreeDecimalsAndAtLeastTheMinimum) {
  EXPECT_EQ(SleepTimeBoxValue(GetParam().typed), GetParam().held);
}

// 1.23456 rounds to 1.235 and 0.0004 rounds below the minimum; zero, negatives, NaN and both
// infinities are all held as 0.001.
INSTANTIATE_TEST_SUITE_P(
    Values, SleepTimeBoxTest,
    ::testing::Values(BoxValueCase{0.01, 0.01}, BoxValueCase{2.5, 2.5}, BoxValueCase{0.0004, 0.001},
                      BoxValueCase{0, 0.001}, BoxValueCase{-3, 0.001}, BoxValueCase{1.23456, 1.235},
                      BoxValueCase{std::numeric_limits<double>::quiet_NaN(), 0.001},
                      BoxValueCase{std::numeric_limits<double>::infinity(), 0.001},
                      BoxValueCase{-std::numeric_limits<double>::infinity(), 0.001}));

// The box is set directly to 0 without passing through SleepTimeBoxValue, yet the new line still
// carries the minimum.
TEST_F(InsertionTest, ALineNeverCarriesADelayTheBoxCannotHold) {
  state.boxes.sleep_time = 0;  // a zero interval would never fire
  AddText(u"t");
  EXPECT_EQ(DelayText(state.list.lines.front()), u"0.001");
}

}  // namespace
}  // namespace kv

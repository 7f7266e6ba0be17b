// Every adder, first and second level, compared byte for byte with the line it
// must write.
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "editing/EditorFixture.h"
#include "script/ScriptTestSupport.h"

namespace kv {
namespace {

using Adder = std::function<bool(ActionAdders&, EditorState&)>;

// One adder call and the exact line it must leave as the list's only line.
struct AdderCase {
  std::string name;
  // Lets gtest print the case by its name in failure messages.
  friend void PrintTo(const AdderCase& c, std::ostream* out) { *out << c.name; }
  // Copied into state.boxes.two_level before the call; second-level lines start with ┖.
  bool two_level;
  Adder add;
  const char16_t* line;
};

Adder Key(PressType press, const char16_t* modifier, const char16_t* entry) {
  return [=](ActionAdders& a, EditorState& s) { return a.AddKeyLine(s, {modifier, press, entry}); };
}

Adder Mouse(MousePage page) {
  return [=](ActionAdders& a, EditorState& s) { return a.AddMouseLine(s, page); };
}

MousePage Click(MouseTypeItem action, int x, int y, bool floating = false) {
  MousePage page;
  page.action = action;
  page.x = x;
  page.y = y;
  page.floating = floating;
  return page;
}

// x and y hold the drag's end point. The expected line writes from_x and from_y, then the loop
// count and the method, then the end point.
MousePage Drag(int from_x, int from_y, int to_x, int to_y, bool floating = false) {
  MousePage page = Click(MouseTypeItem::Drag, to_x, to_y, floating);
  page.from_x = from_x;
  page.from_y = from_y;
  return page;
}

// Each comma in the text is written as a space, so a,b,c becomes a b c.
Adder TextAdder(const char16_t* text) {
  return [=](ActionAdders& a, EditorState& s) { return a.AddTextLine(s, {text}); };
}

// The colour's three parts are written joined by colons, as 255:0:7, followed by the point 100,
// 200.
Adder Color(ConditionForm condition) {
  return [=](ActionAdders& a, EditorState& s) {
    return a.AddColorLine(s, {condition, 255, 0, 7, 100, 200});
  };
}

// An empty area writes -1 in all four place fields.
Adder FindImage(ConditionForm condition, FindImageArea area) {
  return [=](ActionAdders& a, EditorState& s) {
    return a.AddFindImageLine(s, {condition, u"button.bmp", area});
  };
}

Adder Sound() {
  return [](ActionAdders& a, EditorState& s) { return a.AddSoundLine(s, {u"alarm.wav"}); };
}

// In the field where other lines write the loop count box's 5, remap lines write 1.
Adder RemapKey() {
  return [](ActionAdders& a, EditorState& s) { return a.AddRemapKeyLine(s, {u"Ctrl + A", 16449}); };
}

Adder RemapMouse() {
  return [](ActionAdders& a, EditorState& s) {
    return a.AddRemapMouseLine(s, {ChangMouseKeyItem::WheelUp});
  };
}

const std::vector<AdderCase>& AdderCases() {
  static const std::vector<AdderCase> cases = {
      {"KeyWithCtrl", false, Key(PressType::Normal, u"Ctrl", u"A,65"),
       u"按键正常,Ctrl,A,65,5,后台,【脚本说明】,0.5"},
      {"KeyWithCtrlSecond", true, Key(PressType::Normal, u"Ctrl", u"A,65"),
       u"┖按键正常,Ctrl,A,65,5,后台,【脚本说明】,0.5"},
      {"KeyDownNoKey", false, Key(PressType::Down, u"", u""),
       u"按键按下,,无,0,5,后台,【脚本说明】,0.5"},
      {"KeyUpShiftSecond", true, Key(PressType::Up, u"Shift", u"F1,112"),
       u"┖按键抬起,Shift,F1,112,5,后台,【脚本说明】,0.5"},
      {"LeftClick", false, Mouse(Click(MouseTypeItem::LeftClick, 120, 45)),
       u"点击,鼠标左键单击,120,45,5,后台,【脚本说明】,0.5"},
      {"LeftClickSecond", true, Mouse(Click(MouseTypeItem::LeftClick, 120, 45)),
       u"┖点击,鼠标左键单击,120,45,5,后台,【脚本说明】,0.5"},
      {"FloatingRightDoubleClick", false,
       Mouse(Click(MouseTypeItem::RightDoubleClick, 120, 45, true)),
       u"点击,鼠标右键双击,-1,-1,5,后台,【脚本说明】,0.5"},
      {"FloatingMoveSecond", true, Mouse(Click(MouseTypeItem::Move, 3, 4, true)),
       u"┖点击,鼠标移动,-1,-1,5,后台,【脚本说明】,0.5"},
      {"Drag", false, Mouse(Drag(10, 20, 300, 400)),
       u"点击,鼠标拖拽模拟,10,20,5,后台,300,400,【脚本说明】,0.5"},
      {"DragSecond", true, Mouse(Drag(10, 20, 300, 400)),
       u"┖点击,鼠标拖拽模拟,10,20,5,后台,300,400,【脚本说明】,0.5"},
      // Drag lines have no floating form.
      {"DragWhileFloating", false, Mouse(Drag(10, 20, 300, 400, true)),
       u"点击,鼠标拖拽模拟,10,20,5,后台,300,400,【脚本说明】,0.5"},
      {"TextWithComma", false, TextAdder(u" hi, there "),
       u"文本,内容, hi  there ,,5,后台,【脚本说明】,0.5"},
      {"TextSecond", true, TextAdder(u"a,b,c"), u"┖文本,内容,a b c,,5,后台,【脚本说明】,0.5"},
      {"ColorNotEqual", false, Color(ConditionForm::NotEqual),
       u"取色不等于,255:0:7,100,200,5,后台,【脚本说明】,0.5"},
      // A second-level colour line waits for its colour: always loop count 0.
      {"ColorEqualSecond", true, Color(ConditionForm::Equal),
       u"┖取色等于,255:0:7,100,200,0,后台,【脚本说明】,0.5"},
      {"FindImageWholeScreen", false, FindImage(ConditionForm::Equal, {}),
       u"找图等于,button.bmp,-1,-1,5,后台,-1,-1,【脚本说明】,0.5"},
      {"FindImageAreaSecond", true, FindImage(ConditionForm::NotEqual, {1, 2, 30, 40}),
       u"┖找图不等于,button.bmp,1,2,5,后台,30,40,【脚本说明】,0.5"},
      {"Sound", false, Sound(), u"声音,alarm.wav,0,0,5,,【脚本说明】,0.5"},
      {"SoundSecond", true, Sound(), u"┖声音,alarm.wav,0,0,5,,【脚本说明】,0.5"},
      {"RemapKey", false, RemapKey(), u"改键,,Ctrl + A,16449,1,,【脚本说明】,0.5"},
      // Remap lines are never second level, whatever TwoLevlTime shows.
      {"RemapKeyStaysFirst", true, RemapKey(), u"改键,,Ctrl + A,16449,1,,【脚本说明】,0.5"},
      {"RemapMouse", false, RemapMouse(), u"改鼠,,鼠标滚轮向上,0,1,后台,【脚本说明】,0.5"},
      {"RemapMouseStaysFirst", true, RemapMouse(), u"改鼠,,鼠标滚轮向上,0,1,后台,【脚本说明】,0.5"},
  };
  return cases;
}

class AddedLineTest : public EditorFixture, public ::testing::WithParamInterface<AdderCase> {};

TEST_P(AddedLineTest, WritesTheLineOfItsKindAndLevel) {
  // The settings mark the explanations as already accepted, so no box follows mouse, colour and
  // find-image lines.
  SuppressInfoPrompts();
  state.boxes.two_level = GetParam().two_level;

  EXPECT_TRUE(GetParam().add(adders, state));

  // Starting from an empty list, the new line must be the only one, and no box may be shown.
  EXPECT_EQ(state.list.lines, std::vector<ScriptLine>{GetParam().line});
  EXPECT_TRUE(boxes.Shown().empty());
}

TEST_P(AddedLineTest, TakesTheCaptionOfTheSelectedSendMethod) {
  SuppressInfoPrompts();
  state.boxes.two_level = GetParam().two_level;
  // Send-method index 4, whose caption 驱动 must take the place of 后台 in the line.
  state.send_type = 4;  // 驱动

  ASSERT_TRUE(GetParam().add(adders, state));

  Text expected = GetParam().line;
  // Sound and remap-key lines have an empty method field, so the search fails and their expected
  // line stays as is. The replaced span is four UTF-16 units.
  if (const auto at = expected.find(u",后台,"); at != Text::npos) {
    expected.replace(at, 4, u",驱动,");
  }
  EXPECT_EQ(state.list.lines.front(), expected);
}

INSTANTIATE_TEST_SUITE_P(EveryKind, AddedLineTest, ::testing::ValuesIn(AdderCases()),
                         [](const auto& info) { return info.param.name; });

// The expected order is the reverse of the calls, so each command puts its line ahead of those
// already there. Jump levels come from the argument, not from two_level.
TEST_F(EditorFixture, JumpAndSubProcCommandsWriteTheirPlaceholders) {
  state.boxes.two_level = true;  // the commands choose their own level
  adders.AddSubProcStartLine(state.list);
  adders.AddJumpLine(state.list, LineLevel::Second);
  adders.AddJumpLine(state.list, LineLevel::First);

  const std::vector<ScriptLine> expected = {
      u"▼跳转,[这里指向子过程名]",
      u"┖▼跳转,[这里指向子过程名]",
      u"●子过程开始,[这里修改为过程名]",
  };
  EXPECT_EQ(state.list.lines, expected);
  EXPECT_TRUE(boxes.Shown().empty());
}

// With a default EditorState and send index 0, the English words carry loop 1, method Foreground
// and delay 0.01. The sub-procedure line, added second, comes out first.
TEST(ActionAddersLanguage, LinesCarryTheWordsOfTheActiveLanguage) {
  FakeMessageBoxes boxes;
  FakeSettingsStore settings;
  ActionAdders adders(LineBuilder(EnglishVocabulary()), EnglishLookup(), boxes, settings);
  EditorState state;
  state.send_type = 0;

  // An empty key entry is written as the vocabulary's no-key word with code 0.
  ASSERT_TRUE(adders.AddKeyLine(state, {u"", PressType::Normal, u""}));
  adders.AddSubProcStartLine(state.list);

  const std::vector<ScriptLine> expected = {
      u"@SubStart,[procedure name here]",
      u"KeyPress,,None,0,1,Foreground,[Script note],0.01",
  };
  EXPECT_EQ(state.list.lines, expected);
}

}  // namespace
}  // namespace kv

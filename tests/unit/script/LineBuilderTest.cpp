/*
 * Checks LineBuilder's output in three ways. First, exact text of Chinese editor lines. Second,
 * every kind from the EveryKind table is built at both levels, split with SplitLine and read back
 * through RecogniseLine and Action. Third, a few separate rules: the second-level colour loop
 * count, how delays are written, an English vocabulary round trip and the empty action of an
 * unknown type. The EveryKind table feeds both the parameterised test and the English round trip,
 * so a kind added there is checked in both.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "ScriptTestSupport.h"
#include "core/script/ColorValue.h"
#include "core/script/LineBuilder.h"
#include "core/script/LineDelay.h"
#include "core/script/SplitLine.h"

namespace kv {
namespace {

using ::testing::ElementsAreArray;

// The level defaults to First. The send-type view is copied into an owned Text so the values
// outlive the literal.
CommonValues Values(int loop_count, double delay, TextView send_type_text,
                    LineLevel level = LineLevel::First) {
  return CommonValues{loop_count, delay, level, Text(send_type_text)};
}

// The lines the editor writes with the Chinese interface, byte for byte.
TEST(LineBuilder, WritesTheEditorsChineseLinesExactly) {
  const LineBuilder build(ChineseLineVocabulary());
  // Takes the values by copy, so each case gets its own second-level variant while the first-level
  // values stay as they are.
  const auto second = [](CommonValues values) {
    values.level = LineLevel::Second;
    return values;
  };
  const struct {
    ScriptLine built;
    const char* expected;
  } cases[] = {
      {build.KeyLine(PressType::Normal, u"Ctrl", u"A", 65, Values(1, 0.01, u"后台")),
       "按键正常,Ctrl,A,65,1,后台,【脚本说明】,0.01"},
      {build.KeyLine(PressType::Down, u"", u"F1", 112, second(Values(1, 0.01, u"后台"))),
       "┖按键按下,,F1,112,1,后台,【脚本说明】,0.01"},
      {build.MouseLine(MouseTypeItem::LeftClick, 120, 45, Values(1, 0.5, u"后台")),
       "点击,鼠标左键单击,120,45,1,后台,【脚本说明】,0.5"},
      {build.DragLine(10, 20, 300, 400, Values(1, 1, u"前台")),
       "点击,鼠标拖拽模拟,10,20,1,前台,300,400,【脚本说明】,1"},
      {build.TextLine(u"hello world", Values(1, 0.01, u"后台")),
       "文本,内容,hello world,,1,后台,【脚本说明】,0.01"},
      {build.SoundLine(u"alarm.wav", Values(1, 0.01, u"后台")),
       "声音,alarm.wav,0,0,1,,【脚本说明】,0.01"},
      {build.FindImageLine(ConditionForm::Equal, u"button.bmp", FindImageArea{},
                           Values(0, 0.2, u"后台")),
       "找图等于,button.bmp,-1,-1,0,后台,-1,-1,【脚本说明】,0.2"},
      {build.PickColorLine(ConditionForm::NotEqual, FormatColorValue(255, 0, 0), 100, 200,
                           Values(0, 0.1, u"前台")),
       "取色不等于,255:0:0,100,200,0,前台,【脚本说明】,0.1"},
      {build.RemapMouseLine(ChangMouseKeyItem::WheelUp, Values(1, 0.01, u"后台")),
       "改鼠,,鼠标滚轮向上,0,1,后台,【脚本说明】,0.01"},
      {build.JumpLine(LineLevel::First), "▼跳转,[这里指向子过程名]"},
      {build.JumpLine(LineLevel::Second), "┖▼跳转,[这里指向子过程名]"},
      {build.SubProcStartLine(), "●子过程开始,[这里修改为过程名]"},
  };
  // The lines are compared as UTF-8 so that a failure prints readable text rather than UTF-16 code
  // units.
  for (const auto& c : cases) EXPECT_EQ(ToUtf8(c.built), c.expected);
}

// One entry per line kind. The build function takes the level, so one entry yields both forms.
// fields is the expected SplitLine result for the first-level line.
struct BuiltLine {
  std::string name;
  std::function<ScriptLine(const LineBuilder&, LineLevel)> build;
  LineType type;                    // level filled in per case
  std::vector<const char*> fields;  // field 0 without the ChildMarker
  // Set to false for the remap and sub-procedure entries: they ignore the requested level and
  // always come out first level.
  bool has_second_level = true;
  // Replaces field 4 in the second-level form only. The colour entry gives "0" here because a
  // second-level colour line loops endlessly, while its first-level form keeps 3.
  const char* second_level_loop_count = nullptr;  // when the kind fixes it
};

void PrintTo(const BuiltLine& line, std::ostream* out) { *out << line.name; }

// The level is left First; each test overwrites it with the level actually written.
LineType TypeOf(LineKind kind, PressType press = PressType::Normal,
                ConditionForm condition = ConditionForm::Equal) {
  return LineType{kind, LineLevel::First, press, condition};
}

std::vector<BuiltLine> EveryKind() {
  // A loop count of 3 and a delay of 0.25 make both fields visible in every expected row. The
  // hardware method word shows which kinds keep the method and which blank it.
  const CommonValues values = Values(3, 0.25, u"硬件");
  return {
      {"KeyUp",
       [=](auto& b, LineLevel l) {
         // Each lambda copies the shared values and sets only the level, so the entries never
         // change one another's input.
         auto v = values;
         v.level = l;
         return b.KeyLine(PressType::Up, u"Shift", u"F5", 116, v);
       },
       TypeOf(LineKind::Key, PressType::Up),
       {"按键抬起", "Shift", "F5", "116", "3", "硬件", "【脚本说明】", "0.25"}},
      {"KeyWithoutKey",
       [=](auto& b, LineLevel l) {
         auto v = values;
         v.level = l;
         // An empty key name is written as the no-key word, and the code 65 is replaced by "0" in
         // the expected fields.
         return b.KeyLine(PressType::Normal, u"Alt", u"", 65, v);
       },
       TypeOf(LineKind::Key),
       {"按键正常", "Alt", "无", "0", "3", "硬件", "【脚本说明】", "0.25"}},
      {"MouseRightDown",
       [=](auto& b, LineLevel l) {
         auto v = values;
         v.level = l;
         return b.MouseLine(MouseTypeItem::RightDown, -5, 7, v);
       },
       TypeOf(LineKind::Mouse),
       {"点击", "鼠标右键按下", "-5", "7", "3", "硬件", "【脚本说明】", "0.25"}},
      {"MouseFloating",
       [=](auto& b, LineLevel l) {
         auto v = values;
         v.level = l;
         // A floating mouse line has no position of its own, so it writes -1 for both coordinates.
         return b.FloatingMouseLine(MouseTypeItem::LeftDoubleClick, v);
       },
       TypeOf(LineKind::Mouse),
       {"点击", "鼠标左键双击", "-1", "-1", "3", "硬件", "【脚本说明】", "0.25"}},
      {"MouseDrag",
       [=](auto& b, LineLevel l) {
         auto v = values;
         v.level = l;
         return b.DragLine(1, 2, 3, 4, v);
       },
       TypeOf(LineKind::Mouse),
       {"点击", "鼠标拖拽模拟", "1", "2", "3", "硬件", "3", "4", "【脚本说明】", "0.25"}},
      {"TextWithCommas",
       [=](auto& b, LineLevel l) {
         auto v = values;
         v.level = l;
         // Commas in the text become blanks, so " hi, there," is written as " hi  there " and the
         // line still splits into eight fields.
         return b.TextLine(u" hi, there,", v);
       },
       TypeOf(LineKind::Text),
       {"文本", "内容", " hi  there ", "", "3", "硬件", "【脚本说明】", "0.25"}},
      {"Sound",
       [=](auto& b, LineLevel l) {
         auto v = values;
         v.level = l;
         // A sound line writes its method field empty even though the values carry the hardware
         // word.
         return b.SoundLine(u"ding.wav", v);
       },
       TypeOf(LineKind::Sound),
       {"声音", "ding.wav", "0", "0", "3", "", "【脚本说明】", "0.25"}},
      {"FindImageNotEqual",
       [=](auto& b, LineLevel l) {
         auto v = values;
         v.level = l;
         // The first two area values go before the loop count and the last two go after the
         // method, mirroring the -1 pairs of the default area.
         return b.FindImageLine(ConditionForm::NotEqual, u"a.bmp", FindImageArea{10, 20, 30, 40},
                                v);
       },
       TypeOf(LineKind::FindImage, PressType::Normal, ConditionForm::NotEqual),
       {"找图不等于", "a.bmp", "10", "20", "3", "硬件", "30", "40", "【脚本说明】", "0.25"}},
      {"PickColorEqual",
       [=](auto& b, LineLevel l) {
         auto v = values;
         v.level = l;
         return b.PickColorLine(ConditionForm::Equal, u"1:2:3", 5, 6, v);
       },
       TypeOf(LineKind::PickColor),
       {"取色等于", "1:2:3", "5", "6", "3", "硬件", "【脚本说明】", "0.25"},
       true,
       "0"},
      {"JumpNamed",
       [](auto& b, LineLevel l) { return b.JumpLine(u"Main", l); },
       TypeOf(LineKind::Jump),
       {"▼跳转", "[Main]"}},
      {"RemapKey",
       [=](auto& b, LineLevel) { return b.RemapKeyLine(u"Ctrl+F10", 16505, values); },
       TypeOf(LineKind::RemapKey),
       {"改键", "", "Ctrl+F10", "16505", "1", "", "【脚本说明】", "0.25"},
       false},
      {"RemapMouse",
       [=](auto& b, LineLevel) { return b.RemapMouseLine(ChangMouseKeyItem::Move, values); },
       TypeOf(LineKind::RemapMouse),
       {"改鼠", "", "鼠标移动", "0", "1", "硬件", "【脚本说明】", "0.25"},
       false},
      {"SubProcStartNamed",
       [](auto& b, LineLevel) { return b.SubProcStartLine(u"Main"); },
       TypeOf(LineKind::SubProcStart),
       {"●子过程开始", "[Main]"},
       false},
  };
}

// Combine runs every kind at both levels, which gives two cases per table entry.
class EveryKindAndLevel : public ::testing::TestWithParam<std::tuple<BuiltLine, LineLevel>> {};

TEST_P(EveryKindAndLevel, SplitsBackIntoItsFieldsAndIsRecognised) {
  const auto& [line, level] = GetParam();
  const LineBuilder build(ChineseLineVocabulary());
  const ScriptLine text = line.build(build, level);
  // Kinds without a second-level form are expected as first-level lines even when second level was
  // asked for.
  const LineLevel written = line.has_second_level ? level : LineLevel::First;

  std::vector<Text> expected;
  for (const char* field : line.fields) expected.push_back(FromUtf8(field));
  if (written == LineLevel::Second) {
    // The second-level marker is added to the front of field 0, so the expected action includes
    // it.
    expected[0].insert(expected[0].begin(), u'┖');
    if (line.second_level_loop_count) expected[4] = FromUtf8(line.second_level_loop_count);
  }
  EXPECT_THAT(SplitLine(text), ElementsAreArray(expected)) << ToUtf8(text);

  LineType type = line.type;
  type.level = written;
  // Recognition must give back the whole type, level included. Action of that type must then
  // rebuild field 0 exactly, marker and all.
  EXPECT_EQ(RecogniseLine(text, build.Vocabulary()), type);
  EXPECT_EQ(build.Action(type), expected[0]);
}

INSTANTIATE_TEST_SUITE_P(Lines, EveryKindAndLevel,
                         ::testing::Combine(::testing::ValuesIn(EveryKind()),
                                            ::testing::Values(LineLevel::First, LineLevel::Second)),
                         [](const auto& info) {
                           // Test names join the kind and the level, for example "KeyUpSecond".
                           return std::get<0>(info.param).name +
                                  (std::get<1>(info.param) == LineLevel::First ? "First"
                                                                               : "Second");
                         });

// With 5 loops at second level, the colour line still writes "0". The find-image line keeps "5",
// and so does the same colour line at first level. The forced count therefore depends on both the
// kind and the level.
TEST(LineBuilder, SecondLevelColourLinesAlwaysLoopEndlessly) {
  const LineBuilder build(ChineseLineVocabulary());
  const CommonValues five = Values(5, 0.1, u"前台", LineLevel::Second);
  EXPECT_EQ(SplitLine(build.PickColorLine(ConditionForm::Equal, u"0:0:0", 1, 1, five))[4], u"0");
  EXPECT_EQ(SplitLine(build.FindImageLine(ConditionForm::Equal, u"a.bmp", {}, five))[4], u"5");
  CommonValues first = five;
  first.level = LineLevel::First;
  EXPECT_EQ(SplitLine(build.PickColorLine(ConditionForm::Equal, u"0:0:0", 1, 1, first))[4], u"5");
}

// 0.1 + 0.2 is not exactly 0.3 as a double, yet it must be written as "0.3". Large values keep
// their decimals, as in "1234567.891".
TEST(LineBuilder, WritesDelaysAndCoordinatesInTheirShortestForm) {
  const LineBuilder build(ChineseLineVocabulary());
  const struct {
    double delay;
    const char* text;
  } delays[] = {
      {0.001, "0.001"},  {0.01, "0.01"}, {2.5, "2.5"}, {100, "100"}, {1234567.891, "1234567.891"},
      {0.1 + 0.2, "0.3"}};
  for (const auto& d : delays) {
    // The loop count of 0 and the API method are incidental; DelayText reads the field after the
    // last separator.
    const ScriptLine line = build.MouseLine(MouseTypeItem::Move, 0, 0, Values(0, d.delay, u"API"));
    EXPECT_EQ(ToUtf8(DelayText(line)), d.text);
  }
  // A negative coordinate is written with a plain minus sign, and a delay of 0.3 as "0.3".
  EXPECT_EQ(ToUtf8(build.MouseLine(MouseTypeItem::Move, -1, 0, Values(0, 0.3, u"API"))),
            "点击,鼠标移动,-1,0,0,API,【脚本说明】,0.3");
}

// Lines written and read with one English translation round-trip; the markers
// of a language other than Chinese are used.
TEST(LineBuilder, EnglishLinesRoundTripThroughTheirOwnWords) {
  const LineBuilder build(EnglishVocabulary());
  const CommonValues values = Values(2, 0.5, u"Background", LineLevel::Second);
  // An empty key name becomes the English no-key word None with code 0. The English second-level
  // marker is a different character from the Chinese one.
  EXPECT_EQ(ToUtf8(build.KeyLine(PressType::Down, u"Ctrl", u"", 0, values)),
            "└KeyDown,Ctrl,None,0,2,Background,[Script note],0.5");
  EXPECT_EQ(ToUtf8(build.DragLine(1, 2, 3, 4, values)),
            "└Mouse,Drag,1,2,2,Background,3,4,[Script note],0.5");
  EXPECT_EQ(ToUtf8(build.TextLine(u"a,b", values)),
            "└Text,Content,a b,,2,Background,[Script note],0.5");
  EXPECT_EQ(ToUtf8(build.FindImageLine(ConditionForm::NotEqual, u"x.bmp", {}, values)),
            "└FindImageNotEqual,x.bmp,-1,-1,2,Background,-1,-1,[Script note],0.5");
  // The remap line is written at first level even though the values ask for second.
  EXPECT_EQ(ToUtf8(build.RemapMouseLine(ChangMouseKeyItem::WheelDown, values)),
            "RemapMouse,,Wheel down,0,1,Background,[Script note],0.5");
  EXPECT_EQ(ToUtf8(build.JumpLine(LineLevel::Second)), "└▼Jump,[jump target here]");
  EXPECT_EQ(ToUtf8(build.SubProcStartLine()), "@SubStart,[procedure name here]");

  // Every table entry must round-trip in English too, and must read as Unknown under the Chinese
  // vocabulary.
  for (const auto& kind : EveryKind()) {
    for (const LineLevel level : {LineLevel::First, LineLevel::Second}) {
      const ScriptLine line = kind.build(build, level);
      LineType expected = kind.type;
      expected.level = kind.has_second_level ? level : LineLevel::First;
      EXPECT_EQ(RecogniseLine(line, build.Vocabulary()), expected) << ToUtf8(line);
      // The same line means nothing to a Chinese reader.
      EXPECT_EQ(RecogniseLine(line, ChineseLineVocabulary()).kind, LineKind::Unknown)
          << ToUtf8(line);
    }
  }
}

// A default LineType has the Unknown kind, and its action text is empty.
TEST(LineBuilder, ActionOfUnknownIsEmpty) {
  EXPECT_EQ(LineBuilder(ChineseLineVocabulary()).Action(LineType{}), u"");
}

}  // namespace
}  // namespace kv

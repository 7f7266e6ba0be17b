// What each adder refuses, with which message, and that a refusal changes
// nothing: not the list, not the delay box, no explanation afterwards.
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "editing/EditorFixture.h"
#include "script/ScriptTestSupport.h"

namespace kv {
namespace {

using Adder = std::function<bool(ActionAdders&, EditorState&)>;

// The exact refusal texts of the Chinese interface.
constexpr char16_t kNoSendType[] = u"未选择发送方式。";
constexpr char16_t kNoMouseType[] = u"至少选择一种鼠标点击类型";
constexpr char16_t kNoText[] = u"请输入喊话文本信息。";
constexpr char16_t kNoImage[] = u"请从图像列表中选择一个图片。";
constexpr char16_t kBadKey[] = u"所选按键的格式不正确，请重新选择按键。";

MousePage LeftClick() {
  MousePage page;
  page.action = MouseTypeItem::LeftClick;
  return page;
}

// Each valid adder passes every check except the send method, so with none selected its only
// refusal is kNoSendType.
const Adder kValidKey = [](ActionAdders& a, EditorState& s) {
  return a.AddKeyLine(s, {u"", PressType::Normal, u"A,65"});
};
const Adder kValidMouse = [](ActionAdders& a, EditorState& s) {
  return a.AddMouseLine(s, LeftClick());
};
const Adder kValidText = [](ActionAdders& a, EditorState& s) { return a.AddTextLine(s, {u"x"}); };
const Adder kValidColor = [](ActionAdders& a, EditorState& s) { return a.AddColorLine(s, {}); };
const Adder kValidImage = [](ActionAdders& a, EditorState& s) {
  return a.AddFindImageLine(s, {ConditionForm::Equal, u"a.bmp", {}});
};
const Adder kValidRemapMouse = [](ActionAdders& a, EditorState& s) {
  return a.AddRemapMouseLine(s, {ChangMouseKeyItem::LeftClick});
};

struct RefusalCase {
  std::string name;
  friend void PrintTo(const RefusalCase& c, std::ostream* out) { *out << c.name; }
  // When false, the test clears state.send_type before the call.
  bool send_type_selected;
  Adder add;
  const char16_t* message;
};

// Key entries have the form name,code. The cases below refuse a missing code, a second comma, a
// code that is not a whole number, and the codes 256 and -1.
Adder KeyEntry(const char16_t* entry) {
  return [=](ActionAdders& a, EditorState& s) {
    return a.AddKeyLine(s, {u"", PressType::Normal, entry});
  };
}

Adder TextOf(const char16_t* text) {
  return [=](ActionAdders& a, EditorState& s) { return a.AddTextLine(s, {text}); };
}

Adder ImageOf(const char16_t* name) {
  return [=](ActionAdders& a, EditorState& s) {
    return a.AddFindImageLine(s, {ConditionForm::Equal, name, {}});
  };
}

const std::vector<RefusalCase>& RefusalCases() {
  // A MousePage with no action and a remap with no event both give kNoMouseType.
  static const std::vector<RefusalCase> cases = {
      {"KeyWithoutSendType", false, kValidKey, kNoSendType},
      {"MouseWithoutSendType", false, kValidMouse, kNoSendType},
      {"TextWithoutSendType", false, kValidText, kNoSendType},
      {"ColorWithoutSendType", false, kValidColor, kNoSendType},
      {"ImageWithoutSendType", false, kValidImage, kNoSendType},
      {"RemapMouseWithoutSendType", false, kValidRemapMouse, kNoSendType},
      // The send method is checked first: one message, not two.
      {"EmptyTextWithoutSendType", false, TextOf(u""), kNoSendType},
      {"NoMouseType", true,
       [](ActionAdders& a, EditorState& s) { return a.AddMouseLine(s, MousePage{}); },
       kNoMouseType},
      {"NoRemapMouseEvent", true,
       [](ActionAdders& a, EditorState& s) { return a.AddRemapMouseLine(s, {}); }, kNoMouseType},
      {"EmptyText", true, TextOf(u""), kNoText},
      {"BlankText", true, TextOf(u" \t\r\n "), kNoText},
      {"EmptyImage", true, ImageOf(u""), kNoImage},
      {"BlankImage", true, ImageOf(u"  "), kNoImage},
      {"KeyEntryWithoutCode", true, KeyEntry(u"A"), kBadKey},
      {"KeyEntryWithTwoCommas", true, KeyEntry(u",,188"), kBadKey},
      {"KeyEntryCodeNotANumber", true, KeyEntry(u"A,x"), kBadKey},
      {"KeyEntryCodeFraction", true, KeyEntry(u"A,6.5"), kBadKey},
      {"KeyEntryCodeOutOfRange", true, KeyEntry(u"A,256"), kBadKey},
      {"KeyEntryCodeNegative", true, KeyEntry(u"A,-1"), kBadKey},
  };
  return cases;
}

class RefusedAddTest : public EditorFixture, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(RefusedAddTest, SaysWhyAndChangesNothing) {
  if (!GetParam().send_type_selected) state.send_type.reset();
  state.boxes.step = 1;
  state.list.lines = {u"a", u"b"};
  state.list.selected = 0;
  // The snapshot is taken after the list has two lines and a selection, so a stray insert or a
  // selection change would show in the comparison.
  const EditorState before = state;

  EXPECT_FALSE(GetParam().add(adders, state));

  EXPECT_EQ(state.list, before.list);
  EXPECT_EQ(state.boxes.sleep_time, before.boxes.sleep_time);
  // Exactly one box, of Information kind and captioned 提示, carries the reason.
  ASSERT_EQ(boxes.Shown().size(), 1u);
  EXPECT_EQ(boxes.Shown()[0].kind, BoxKind::Information);
  EXPECT_EQ(boxes.Shown()[0].caption, u"提示");
  EXPECT_EQ(boxes.Shown()[0].text, GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(EveryCheck, RefusedAddTest, ::testing::ValuesIn(RefusalCases()),
                         [](const auto& info) { return info.param.name; });

// Index 5 lies past the last caption, index 4, and is refused as if nothing were selected.
TEST_F(EditorFixture, SendTypePastTheLastCaptionCountsAsNoneSelected) {
  state.send_type = 5;
  EXPECT_FALSE(kValidKey(adders, state));
  EXPECT_EQ(boxes.Texts(), std::vector<Text>{kNoSendType});
}

// Sound, remap-key, jump and sub-procedure lines skip the send-method check: all four are added
// with none selected and no box shown.
TEST_F(EditorFixture, SoundAndRemapKeyNeedNoSendType) {
  state.send_type.reset();
  EXPECT_TRUE(adders.AddRemapKeyLine(state, {u"Alt + F4", 33395}));
  EXPECT_TRUE(adders.AddSoundLine(state, {u"a.wav"}));
  adders.AddJumpLine(state.list, LineLevel::First);
  adders.AddSubProcStartLine(state.list);
  EXPECT_EQ(state.list.lines.size(), 4u);
  EXPECT_TRUE(boxes.Shown().empty());
}

// Text of blanks only is refused, yet text with blanks around it is written unchanged, tab
// included.
TEST_F(EditorFixture, TextWithBlanksAroundIsTakenAsTyped) {
  EXPECT_TRUE(adders.AddTextLine(state, {u"\t x "}));
  EXPECT_EQ(state.list.lines.front(), u"文本,内容,\t x ,,5,后台,【脚本说明】,0.5");
}

// A key mapped to an empty string falls back to the Chinese text; the others use their
// translation.
TEST(AdderMessagesLanguage, MessagesAndCaptionAreTranslated) {
  FakeMessageBoxes boxes;
  FakeSettingsStore settings;
  const TextLookup lookup = MapLookup({
      {"msgboxcaption_lang", "Note"},
      {"NotSelectType_lang", "No send method chosen."},
      {"InputText_lang", ""},  // an empty translation keeps the Chinese text
  });
  ActionAdders adders(LineBuilder(ChineseLineVocabulary()), lookup, boxes, settings);
  EditorState state;

  // The default EditorState has no send method, so this first add is refused with the translated
  // message.
  adders.AddTextLine(state, {u"x"});
  state.send_type = 1;
  // Now the empty text reaches its own check, whose translation is empty, so the Chinese words
  // stay.
  adders.AddTextLine(state, {u""});

  ASSERT_EQ(boxes.Shown().size(), 2u);
  EXPECT_EQ(boxes.Shown()[0].caption, u"Note");
  EXPECT_EQ(boxes.Shown()[0].text, u"No send method chosen.");
  EXPECT_EQ(boxes.Shown()[1].text, kNoText);
}

}  // namespace
}  // namespace kv

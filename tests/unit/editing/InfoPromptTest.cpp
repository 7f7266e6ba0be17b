// The one-time explanations after mouse, colour and find-image lines.
#include <string>
#include <vector>

#include "core/editing/InfoPrompt.h"
#include "editing/EditorFixture.h"
#include "script/ScriptTestSupport.h"

namespace kv {
namespace {

// Each explanation is made of its parts joined by \r; it is the exact text the Yes/No box must
// carry.
const Text kMouseExplanation =
    u"二级鼠标脚本最终坐标改进如下：\r"
    u"如果此脚本的一级脚本或上一行脚本是找图脚本时，鼠标最终坐标=图片坐标+偏移量+本身脚本的坐标。\r"
    u"友情提醒:它相当于二次偏移，浮动坐标除外。\r"
    u"如您已经很了解此操作，请点是，下次将不会再出现此提示。";

const Text kColorExplanation =
    u"此功能需要与二级脚本结合使用，在二级脚本中添加需要执行的动作。\r"
    u"使用方法:1.当作为一级脚本时，此功能是取目标固定坐标点颜色，当目标颜色发生变化时，"
    u"设置的颜色值等于或不等于目标中的颜色时，所有二级脚本会执行。\r"
    u"         2.当作为二级脚本时，当取到颜色为真或取不到颜色为真时，且循环为0，"
    u"才会跳出循环并返回一级脚本循环运行。\r"
    u"友情提示:1.不能最小化或挡住目标窗口，否则不能正确找图(找色)。。\r"
    u"         2.建议用同一种发送方式制作脚本。\r"
    u"如您已经很了解此操作，请点是，下次将不会再出现此提示。";

const Text kFindImageExplanation =
    u"此功能需要与二级脚本结合使用，在二级脚本中添加需要执行的动作。\r"
    u"使用方法:1.当作为一级脚本时，此功能为全屏精确找图(找色)，当所截图在原图中被找到，"
    u"所有二级脚本鼠标坐标值均等于此图的最左上角坐标值加偏移量。\r"
    u"         2.当作为二级脚本时，循环为0，当找到图为真或找不到图为真时，"
    u"才会跳出循环并返回一级脚本循环运行，如下一行是鼠标操作，则鼠标坐标为找到的图像坐标。\r"
    u"友情提示:1.不能最小化或挡住目标窗口，否则不能正确找图(找色)。。\r"
    u"         2.建议用同一种发送方式制作脚本。\r"
    u"如您已经很了解此操作，请点是，下次将不会再出现此提示。";

MousePage LeftClick() {
  MousePage page;
  page.action = MouseTypeItem::LeftClick;
  return page;
}

class InfoPromptTest : public EditorFixture {
 protected:
  // An ASSERT inside a void helper ends only the helper; the test body goes on after a failure.
  void AddMouse() { ASSERT_TRUE(adders.AddMouseLine(state, LeftClick())); }
  void AddColor() { ASSERT_TRUE(adders.AddColorLine(state, {})); }
  void AddImage() {
    ASSERT_TRUE(adders.AddFindImageLine(state, {ConditionForm::Equal, u"a.bmp", {}}));
  }
};

// Nothing is queued, so each box gets the default No and nothing is stored. Every line is still
// added.
TEST_F(InfoPromptTest, EachKindAsksItsExplanationAfterTheLineIsIn) {
  AddMouse();
  AddColor();
  AddImage();

  ASSERT_EQ(boxes.Shown().size(), 3u);
  EXPECT_EQ(boxes.Texts(),
            (std::vector<Text>{kMouseExplanation, kColorExplanation, kFindImageExplanation}));
  // Every box is a Yes/No question captioned 提示, with the first button as default.
  for (const ShownBox& box : boxes.Shown()) {
    EXPECT_EQ(box.kind, BoxKind::YesNo);
    EXPECT_EQ(box.caption, u"提示");
    EXPECT_EQ(box.default_button, DefaultButton::First);
  }
  EXPECT_EQ(state.list.lines.size(), 3u);
}

TEST_F(InfoPromptTest, YesSilencesOnlyThatKind) {
  // Yes stores "1" under DispDlgInfo for mouse lines only. The second mouse add is silent, while
  // colour and image still ask.
  boxes.QueueAnswer(MessageBoxAnswer::Yes);
  AddMouse();
  ASSERT_NE(program_settings.Find(u"DispDlgInfo", u"MouseClick"), nullptr);
  EXPECT_EQ(*program_settings.Find(u"DispDlgInfo", u"MouseClick"), u"1");

  AddMouse();
  AddColor();
  AddImage();

  EXPECT_EQ(boxes.Texts(),
            (std::vector<Text>{kMouseExplanation, kColorExplanation, kFindImageExplanation}));
}

TEST_F(InfoPromptTest, NoWritesNothingAndAsksAgain) {
  AddColor();
  AddColor();
  EXPECT_EQ(boxes.Texts(), (std::vector<Text>{kColorExplanation, kColorExplanation}));
  // No never writes to the settings, so the same question comes back.
  EXPECT_EQ(program_settings.WriteCount(), 0);
}

// With Yes but a failing write the choice is not kept, so the second add asks again. The lines go
// in either way.
TEST_F(InfoPromptTest, AFailedWriteOnlyBringsTheQuestionBack) {
  program_settings.FailWrites();
  boxes.QueueAnswer(MessageBoxAnswer::Yes);
  AddImage();
  AddImage();
  EXPECT_EQ(boxes.Shown().size(), 2u);
  EXPECT_EQ(state.list.lines.size(), 2u);
}

// A stored DispDlgInfo value for mouse lines, and whether a mouse add must still ask.
struct StoredValueCase {
  const char16_t* value;
  bool asks;
};

class StoredPromptValueTest : public InfoPromptTest,
                              public ::testing::WithParamInterface<StoredValueCase> {};

// Only the exact value "1" silences. "0", an empty value and other words all ask.
TEST_P(StoredPromptValueTest, OnlyOneSilences) {
  program_settings.Set(u"DispDlgInfo", u"MouseClick", GetParam().value);
  AddMouse();
  EXPECT_EQ(boxes.Shown().size(), GetParam().asks ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Values, StoredPromptValueTest,
                         ::testing::Values(StoredValueCase{u"1", false},
                                           StoredValueCase{u"0", true}, StoredValueCase{u"", true},
                                           StoredValueCase{u"yes", true}));

// Key, text, sound and remap lines show no box, even though no prompt setting is stored for any
// kind here.
TEST_F(InfoPromptTest, OtherKindsExplainNothing) {
  ASSERT_TRUE(adders.AddKeyLine(state, {u"", PressType::Normal, u""}));
  ASSERT_TRUE(adders.AddTextLine(state, {u"t"}));
  ASSERT_TRUE(adders.AddSoundLine(state, {u"s.wav"}));
  ASSERT_TRUE(adders.AddRemapKeyLine(state, {u"F2", 113}));
  ASSERT_TRUE(adders.AddRemapMouseLine(state, {ChangMouseKeyItem::Move}));
  EXPECT_TRUE(boxes.Shown().empty());
}

// Only the part whose key the lookup holds is replaced; the other parts keep their Chinese text.
TEST(InfoPromptTexts, PartsAreTranslatedOneByOne) {
  const TextLookup lookup = MapLookup({{"ScnLevelScriptUpdateMemo_1_lang", "Offsets add up."}});
  const Text text = InfoPromptText(InfoPromptKind::MouseClick, lookup);
  EXPECT_EQ(text,
            u"二级鼠标脚本最终坐标改进如下：\rOffsets add up.\r"
            u"友情提醒:它相当于二次偏移，浮动坐标除外。\r"
            u"如您已经很了解此操作，请点是，下次将不会再出现此提示。");
}

}  // namespace
}  // namespace kv

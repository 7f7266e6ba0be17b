#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <vector>

#include "core/input/MethodOfLine.h"
#include "core/script/SendTypeCaptions.h"

namespace kv {
namespace {

const std::array<Text, 5> kChinese = {u"前台", u"后台", u"硬件", u"API", u"驱动"};
const std::array<Text, 5> kEnglish = {u"Foreground", u"Background", u"Hardware", u"API", u"Driver"};

std::vector<Text> KeyLine(Text sendTypeText) {
  return {u"按键正常",     u"Ctrl", u"A", u"65", u"1", std::move(sendTypeText),
          u"【脚本说明】", u"0.01"};
}

TEST(MethodOfLineTest, MapsTheRecordedCaptionByTheCurrentCaptions) {
  struct Case {
    const char* what;
    std::vector<Text> fields;
    const std::array<Text, 5>& captions;
    SendMethod expected;
  };
  const Case cases[] = {
      {"foreground", KeyLine(u"前台"), kChinese, SendMethod::Foreground},
      {"background", KeyLine(u"后台"), kChinese, SendMethod::Background},
      {"hardware", KeyLine(u"硬件"), kChinese, SendMethod::Hardware},
      {"api", KeyLine(u"API"), kChinese, SendMethod::Api},
      {"driver", KeyLine(u"驱动"), kChinese, SendMethod::Driver},
      {"english driver", KeyLine(u"Driver"), kEnglish, SendMethod::Driver},
      {"API is the same in both languages", KeyLine(u"API"), kEnglish, SendMethod::Api},
      {"Chinese caption under English captions", KeyLine(u"后台"), kEnglish,
       SendMethod::Foreground},
      {"exact comparison: case", KeyLine(u"api"), kChinese, SendMethod::Foreground},
      {"exact comparison: blanks", KeyLine(u" 后台"), kChinese, SendMethod::Foreground},
      {"empty field 5 (a sound line)",
       {u"声音", u"a.wav", u"0", u"0", u"1", u"", u"x", u"1"},
       kChinese,
       SendMethod::Foreground},
      {"only five fields",
       {u"点击", u"鼠标移动", u"1", u"2", u"后台"},
       kChinese,
       SendMethod::Foreground},
      {"six fields",
       {u"点击", u"鼠标移动", u"1", u"2", u"1", u"驱动"},
       kChinese,
       SendMethod::Driver},
      {"no fields", {}, kChinese, SendMethod::Foreground},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MethodOfLine(c.fields, c.captions), c.expected) << c.what;
  }
}

TEST(MethodOfLineTest, TheLastOfTwoEqualCaptionsWins) {
  const std::array<Text, 5> repeated = {u"A", u"B", u"B", u"C", u"D"};
  EXPECT_EQ(MethodOfLine(KeyLine(u"B"), repeated), SendMethod::Hardware);
}

TEST(MethodOfLineTest, AcceptsTheScriptCaptionsAndIgnoresCaptionsPastTheFifth) {
  const SendTypeCaptions captions = kChinese;
  EXPECT_EQ(MethodOfLine(KeyLine(u"驱动"), captions), SendMethod::Driver);
  const std::vector<Text> six = {u"a", u"b", u"c", u"d", u"e", u"X"};
  EXPECT_EQ(MethodOfLine(KeyLine(u"X"), six), SendMethod::Foreground);
}

TEST(ModifierKeyOfTest, KnowsTheFuncKeyListItemsOnly) {
  struct Case {
    TextView field;
    std::optional<ModifierKey> expected;
  };
  const Case cases[] = {
      {u"", ModifierKey::None},       {u"Ctrl", ModifierKey::Ctrl}, {u"Alt", ModifierKey::Alt},
      {u"Shift", ModifierKey::Shift}, {u"ctrl", std::nullopt},      {u"Win", std::nullopt},
      {u"Ctrl+Alt", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ModifierKeyOf(c.field), c.expected);
}

}  // namespace
}  // namespace kv

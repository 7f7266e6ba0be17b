#include <gtest/gtest.h>

#include "core/language/LanguageFile.h"
#include "core/ui/WindowTexts.h"

namespace kv {
namespace {

TEST(WindowTextsTest, TranslatesAControlByItsChineseText) {
  const TextLookup lookup = LookupOf(
      ParseLanguageFile("TmainForm1.btn3.Caption=Export\nTmainForm1.N1.Caption=Delete line"));
  const auto table = MainFormTexts();
  EXPECT_EQ(TranslateControlText(table, lookup, u"导出"), std::optional<Text>(u"Export"));
  // A menu item keeps its shortcut.
  EXPECT_EQ(TranslateControlText(table, lookup, u"删除此行\tDel"),
            std::optional<Text>(u"Delete line\tDel"));
  // Known text without a translation keeps its Chinese; unknown text is left alone.
  EXPECT_EQ(TranslateControlText(table, lookup, u"导入"), std::optional<Text>(u"导入"));
  EXPECT_EQ(TranslateControlText(table, lookup, u"Korvane"), std::nullopt);
  EXPECT_EQ(TranslateControlText(table, lookup, u""), std::nullopt);
}

// Controls are found by their Chinese text, so within one window a text may
// stand for one key only.
TEST(WindowTextsTest, EachChineseTextOfAWindowHasOneKey) {
  for (const auto table :
       {MainFormTexts(), MainFormHints(), ScriptEditFormTexts(), UpdateInfoTexts(),
        ProgressFormTexts(), CaptureFormTexts(), HelpFormTexts()}) {
    for (const auto& entry : table) {
      EXPECT_EQ(FindByChinese(table, entry.chinese)->key, entry.key) << entry.key;
    }
  }
}

}  // namespace
}  // namespace kv

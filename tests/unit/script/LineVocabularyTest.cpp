/*
 * Checks how the script line vocabulary is built from a language lookup. Each action keyword is
 * read from its own key, and a missing or empty translation keeps the built-in text. Line markers
 * depend on the language index, and derived keywords put a marker in front of a word. Mouse-action
 * lists and send-type captions load in list order and map text back to an item or position only by
 * exact match in the current language. Colours are written as decimal components.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "ScriptTestSupport.h"
#include "core/script/ActionKeywords.h"
#include "core/script/ColorValue.h"
#include "core/script/LineMarkers.h"
#include "core/script/LineVocabulary.h"
#include "core/script/MouseActionLists.h"
#include "core/script/SendTypeCaptions.h"

namespace kv {
namespace {

using ::testing::ElementsAre;

// Each member must be filled from its own key: a lookup that answers with the
// key itself shows every member holding a different, matching key.
TEST(ActionKeywords, EveryMemberIsFilledFromItsOwnLanguageKey) {
  // The lookup answers each key with the key itself as Text, so after loading every member holds
  // the name of the key it was read from.
  const ActionKeywords words =
      LoadActionKeywords([](std::string_view key) { return Text(key.begin(), key.end()); });
  std::set<std::string> keys;
  for (const auto& entry : ActionKeywordTable()) {
    // words.*entry.member is a pointer-to-member access, so each table row names both the member
    // and the key it must be filled from.
    EXPECT_EQ(ToUtf8(words.*entry.member), entry.key);
    // Every key in the table is a language-file key with the _lang suffix, like those
    // EnglishLookup serves.
    EXPECT_TRUE(entry.key.ends_with("_lang")) << entry.key;
    keys.insert(std::string(entry.key));
  }
  // Twenty distinct keys across a twenty-row table rule out two rows sharing one key, so each
  // member has a key of its own.
  EXPECT_EQ(keys.size(), 20u);
  EXPECT_EQ(ActionKeywordTable().size(), 20u);
}

TEST(ActionKeywords, MissingOrEmptyTranslationsKeepTheChineseDefault) {
  // Keyheadstring_lang is translated, Equal_lang maps to empty text and NotEqual_lang is absent;
  // the empty translation is treated the same as the absent one.
  const ActionKeywords words =
      LoadActionKeywords(MapLookup({{"Keyheadstring_lang", "Key"}, {"Equal_lang", ""}}));
  EXPECT_EQ(words.key_word, u"Key");
  EXPECT_EQ(words.equal_word, u"等于");
  EXPECT_EQ(words.not_equal_word, u"不等于");
}

TEST(LineMarkers, ChineseHasItsOwnChildAndSubProcedureMarks) {
  // A constexpr variable, so MarkersForLanguage can be evaluated at compile time for index 0.
  constexpr LineMarkers chinese = MarkersForLanguage(0);
  EXPECT_EQ(chinese.child, u'┖');
  EXPECT_EQ(chinese.jump, u'▼');
  EXPECT_EQ(chinese.sub_proc, u'●');
  // Every other index, including the out-of-range -1, gets the same alternative marks; the jump
  // mark is the same in both sets.
  for (const int other : {1, 2, -1}) {
    const LineMarkers markers = MarkersForLanguage(other);
    EXPECT_EQ(markers.child, u'└') << other;
    EXPECT_EQ(markers.jump, u'▼') << other;
    EXPECT_EQ(markers.sub_proc, u'@') << other;
  }
}

TEST(LineVocabulary, DerivedKeywordsPutTheMarkerInFrontOfTheWord) {
  // A derived keyword is the marker directly followed by the word, with no separator between them.
  EXPECT_EQ(ChineseLineVocabulary().JumpKeyword(), u"▼跳转");
  EXPECT_EQ(ChineseLineVocabulary().SubProcKeyword(), u"●子过程开始");
  // Another language without a translation of the word keeps the Chinese word.
  const LineVocabulary untranslated = LoadLineVocabulary(1, TextLookup());
  EXPECT_EQ(untranslated.SubProcKeyword(), u"@子过程开始");
  // From EnglishLookup, the jump word comes from AddJumTag_lang and the sub-procedure word from
  // SetJumTag_lang.
  EXPECT_EQ(EnglishVocabulary().JumpKeyword(), u"▼Jump");
  EXPECT_EQ(EnglishVocabulary().SubProcKeyword(), u"@SubStart");
}

TEST(MouseActionLists, ChineseItemsInListOrder) {
  // An empty lookup gives the built-in items: ten mouse types and six remap-mouse events, in the
  // order EnglishLookup's Items[n] keys number them.
  EXPECT_THAT(LoadMouseTypeTexts(TextLookup()),
              ElementsAre(u"鼠标左键单击", u"鼠标右键单击", u"鼠标左键双击", u"鼠标右键双击",
                          u"鼠标拖拽模拟", u"鼠标移动", u"鼠标左键按下", u"鼠标左键抬起",
                          u"鼠标右键按下", u"鼠标右键抬起"));
  EXPECT_THAT(LoadChangMouseKeyTexts(TextLookup()),
              ElementsAre(u"鼠标左键单击", u"鼠标右键单击", u"鼠标滚轮向上", u"鼠标滚轮向下",
                          u"鼠标滚轮单击", u"鼠标移动"));
}

TEST(MouseActionLists, ReadersFindTheItemByItsCurrentText) {
  const LineVocabulary chinese = ChineseLineVocabulary();
  // Matching is exact: a prefix of an item's text, or empty text, finds nothing.
  EXPECT_EQ(FindMouseTypeItem(chinese.mouse_types, u"鼠标拖拽模拟"), MouseTypeItem::Drag);
  EXPECT_EQ(FindMouseTypeItem(chinese.mouse_types, u"鼠标右键抬起"), MouseTypeItem::RightUp);
  EXPECT_EQ(FindMouseTypeItem(chinese.mouse_types, u"鼠标拖拽"), std::nullopt);
  EXPECT_EQ(FindMouseTypeItem(chinese.mouse_types, u""), std::nullopt);
  EXPECT_EQ(FindChangMouseKeyItem(chinese.remap_mouse_events, u"鼠标滚轮向下"),
            ChangMouseKeyItem::WheelDown);
  // The two lists are searched separately: a double-click text from the mouse-type list is not an
  // item of the remap list.
  EXPECT_EQ(FindChangMouseKeyItem(chinese.remap_mouse_events, u"鼠标左键双击"), std::nullopt);

  const LineVocabulary english = EnglishVocabulary();
  // TextOf gives an item's text in the loaded language; LeftDoubleClick corresponds to
  // MouseType.Items[2] of EnglishLookup.
  EXPECT_EQ(TextOf(english.mouse_types, MouseTypeItem::LeftDoubleClick), u"Left double click");
  EXPECT_EQ(FindMouseTypeItem(english.mouse_types, u"Move"), MouseTypeItem::Move);
  // Once English is loaded, the built-in text no longer matches, so readers recognise only the
  // current language's texts.
  EXPECT_EQ(FindMouseTypeItem(english.mouse_types, u"鼠标移动"), std::nullopt);
  EXPECT_EQ(FindChangMouseKeyItem(english.remap_mouse_events, u"Wheel click"),
            ChangMouseKeyItem::WheelClick);
}

TEST(SendTypeCaptions, MapBackToTheirPositionInTheCurrentLanguage) {
  const SendTypeCaptions chinese = LoadSendTypeCaptions(TextLookup());
  // Five captions in the order of SendType.Items[0] to SendType.Items[4].
  EXPECT_THAT(chinese, ElementsAre(u"前台", u"后台", u"硬件", u"API", u"驱动"));
  // The index returned is the caption's position in the list.
  EXPECT_EQ(FindSendTypeIndex(chinese, u"驱动"), 4u);
  EXPECT_EQ(FindSendTypeIndex(chinese, u"API"), 3u);
  // A trailing space prevents a match, so captions are compared without trimming.
  EXPECT_EQ(FindSendTypeIndex(chinese, u"后台 "), std::nullopt);
  EXPECT_EQ(FindSendTypeIndex(chinese, u""), std::nullopt);

  const SendTypeCaptions english = LoadSendTypeCaptions(EnglishLookup());
  EXPECT_EQ(FindSendTypeIndex(english, u"Background"), 1u);
  // As with mouse items, a caption from another language is not recognised once English is loaded.
  EXPECT_EQ(FindSendTypeIndex(english, u"后台"), std::nullopt);
}

TEST(ColorValue, WritesDecimalComponentsWithoutLeadingZeros) {
  // Components are joined by colons, each in plain decimal without padding, so zero is written as
  // a single digit.
  EXPECT_EQ(FormatColorValue(255, 0, 0), u"255:0:0");
  EXPECT_EQ(FormatColorValue(0, 128, 7), u"0:128:7");
  EXPECT_EQ(FormatColorValue(0, 0, 0), u"0:0:0");
}

}  // namespace
}  // namespace kv

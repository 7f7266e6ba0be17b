/*
 * Checks RecogniseAction, which maps a line's first field to a LineType of kind, level, press type
 * and condition form, and RecogniseLine, which applies it to field 0 of a whole line. Chinese
 * cases are grouped into parameterised suites by theme. Single tests then cover stray code units,
 * the English vocabulary and a vocabulary whose words overlap. Expected values come from Type and
 * Condition, which default to first level, normal press and the equal form.
 */
#include <gtest/gtest.h>

#include "ScriptTestSupport.h"
#include "core/script/LineKind.h"

namespace kv {
namespace {

constexpr LineLevel First = LineLevel::First;
constexpr LineLevel Second = LineLevel::Second;

LineType Type(LineKind kind, LineLevel level = First, PressType press = PressType::Normal,
              ConditionForm condition = ConditionForm::Equal) {
  return LineType{kind, level, press, condition};
}

// Condition kinds are always expected with the Normal press type; only the form and the level
// vary.
LineType Condition(LineKind kind, ConditionForm condition, LineLevel level = First) {
  return Type(kind, level, PressType::Normal, condition);
}

struct KindCase {
  const char* action;
  LineType expected;
};

// Prints the action text, so a failing case shows the words rather than raw bytes.
void PrintTo(const KindCase& c, std::ostream* out) { *out << c.action; }

class ChineseActions : public ::testing::TestWithParam<KindCase> {};

TEST_P(ChineseActions, AreRecognised) {
  // The UTF-8 literal is converted to Text before recognition, so each case reads as the editor
  // wrote it.
  EXPECT_EQ(RecogniseAction(FromUtf8(GetParam().action), ChineseLineVocabulary()),
            GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    WellFormed, ChineseActions,
    ::testing::Values(
        KindCase{"按键正常", Type(LineKind::Key)},
        KindCase{"按键按下", Type(LineKind::Key, First, PressType::Down)},
        KindCase{"按键抬起", Type(LineKind::Key, First, PressType::Up)},
        KindCase{"┖按键正常", Type(LineKind::Key, Second)},
        KindCase{"┖按键抬起", Type(LineKind::Key, Second, PressType::Up)},
        KindCase{"点击", Type(LineKind::Mouse)}, KindCase{"┖点击", Type(LineKind::Mouse, Second)},
        KindCase{"文本", Type(LineKind::Text)}, KindCase{"┖文本", Type(LineKind::Text, Second)},
        KindCase{"声音", Type(LineKind::Sound)}, KindCase{"┖声音", Type(LineKind::Sound, Second)},
        KindCase{"改键", Type(LineKind::RemapKey)}, KindCase{"改鼠", Type(LineKind::RemapMouse)},
        KindCase{"▼跳转", Type(LineKind::Jump)}, KindCase{"┖▼跳转", Type(LineKind::Jump, Second)},
        KindCase{"●子过程开始", Type(LineKind::SubProcStart)}));

// 不等于 ends with 等于: both orders of testing must still tell them apart.
INSTANTIATE_TEST_SUITE_P(
    Conditions, ChineseActions,
    ::testing::Values(
        KindCase{"找图等于", Condition(LineKind::FindImage, ConditionForm::Equal)},
        KindCase{"找图不等于", Condition(LineKind::FindImage, ConditionForm::NotEqual)},
        KindCase{"┖找图等于", Condition(LineKind::FindImage, ConditionForm::Equal, Second)},
        KindCase{"┖找图不等于", Condition(LineKind::FindImage, ConditionForm::NotEqual, Second)},
        KindCase{"取色等于", Condition(LineKind::PickColor, ConditionForm::Equal)},
        KindCase{"取色不等于", Condition(LineKind::PickColor, ConditionForm::NotEqual)},
        KindCase{"┖取色等于", Condition(LineKind::PickColor, ConditionForm::Equal, Second)},
        KindCase{"┖取色不等于", Condition(LineKind::PickColor, ConditionForm::NotEqual, Second)},
        // Without the word, find-image lines hold on a find, colour lines on a miss.
        KindCase{"找图", Condition(LineKind::FindImage, ConditionForm::Equal)},
        KindCase{"┖找图", Condition(LineKind::FindImage, ConditionForm::Equal, Second)},
        KindCase{"取色", Condition(LineKind::PickColor, ConditionForm::NotEqual)}));

// Decided: a bare key word presses and releases; any other text after it
// makes the line unknown rather than a guessed press.
INSTANTIATE_TEST_SUITE_P(KeyPressWords, ChineseActions,
                         ::testing::Values(KindCase{"按键", Type(LineKind::Key)},
                                           KindCase{"┖按键", Type(LineKind::Key, Second)},
                                           KindCase{"按键正", Type(LineKind::Unknown)},
                                           KindCase{"按键正常 ", Type(LineKind::Unknown)},
                                           KindCase{"按键按下抬起", Type(LineKind::Unknown)},
                                           KindCase{"按键xyz", Type(LineKind::Unknown)},
                                           KindCase{"按", Type(LineKind::Unknown)},
                                           KindCase{"正常", Type(LineKind::Unknown)}));

// A leading marker is still read as second level even when the rest is unknown, so "┖" alone gives
// Unknown at second level. A marker elsewhere, the other language's marker, extra or missing
// characters, and blanks at either end all make an ordinary kind unknown.
INSTANTIATE_TEST_SUITE_P(
    Malformed, ChineseActions,
    ::testing::Values(
        KindCase{"", Type(LineKind::Unknown)}, KindCase{"┖", Type(LineKind::Unknown, Second)},
        KindCase{"┖┖", Type(LineKind::Unknown, Second)},
        KindCase{"┖┖按键正常", Type(LineKind::Unknown, Second)},
        KindCase{"按键正常┖", Type(LineKind::Unknown)},
        KindCase{"└按键正常", Type(LineKind::Unknown)}, KindCase{"找图等", Type(LineKind::Unknown)},
        KindCase{"找图不等", Type(LineKind::Unknown)},
        KindCase{"找图等于x", Type(LineKind::Unknown)},
        KindCase{"找图等于等于", Type(LineKind::Unknown)},
        KindCase{"找图不等于不等于", Type(LineKind::Unknown)},
        KindCase{"x找图等于", Type(LineKind::Unknown)}, KindCase{"找", Type(LineKind::Unknown)},
        KindCase{"等于", Type(LineKind::Unknown)}, KindCase{"不等于", Type(LineKind::Unknown)},
        KindCase{"取色找图等于", Type(LineKind::Unknown)},
        KindCase{"点击 ", Type(LineKind::Unknown)}, KindCase{" 点击", Type(LineKind::Unknown)},
        KindCase{"点", Type(LineKind::Unknown)}, KindCase{"点击点击", Type(LineKind::Unknown)},
        KindCase{"文本内容", Type(LineKind::Unknown)}, KindCase{"改", Type(LineKind::Unknown)},
        KindCase{"▼", Type(LineKind::Unknown)}, KindCase{"跳转", Type(LineKind::Unknown)},
        KindCase{"▼跳", Type(LineKind::Unknown)}, KindCase{"子过程开始", Type(LineKind::Unknown)},
        KindCase{"●", Type(LineKind::Unknown)},
        // The markers of another language are not those of this one.
        KindCase{"@子过程开始", Type(LineKind::Unknown)},
        KindCase{"hello", Type(LineKind::Unknown)}, KindCase{"Привет😀", Type(LineKind::Unknown)},
        KindCase{"\xF0\x9F\x98\x80", Type(LineKind::Unknown)}));

// Jump and sub-procedure keywords are found anywhere in the Action; a jump
// keyword wins over a sub-procedure keyword in the same Action.
INSTANTIATE_TEST_SUITE_P(ContainedKeywords, ChineseActions,
                         ::testing::Values(KindCase{"x▼跳转y", Type(LineKind::Jump)},
                                           KindCase{"┖┖▼跳转", Type(LineKind::Jump, Second)},
                                           KindCase{"按键正常▼跳转", Type(LineKind::Jump)},
                                           KindCase{"●子过程开始▼跳转", Type(LineKind::Jump)},
                                           KindCase{"  ●子过程开始", Type(LineKind::SubProcStart)},
                                           // Remap lines have no second-level form; the marker
                                           // still reads as second level and the reader decides.
                                           KindCase{"┖改键", Type(LineKind::RemapKey, Second)},
                                           KindCase{"┖●子过程开始",
                                                    Type(LineKind::SubProcStart, Second)}));

// None of these inputs may throw or match. The lone high surrogate 0xD800 is never paired, alone
// or after the key word.
TEST(RecogniseAction, SurvivesLoneSurrogatesAndControlCharacters) {
  const LineVocabulary chinese = ChineseLineVocabulary();
  const Text lone_high(1, char16_t(0xD800));
  EXPECT_EQ(RecogniseAction(lone_high, chinese).kind, LineKind::Unknown);
  EXPECT_EQ(RecogniseAction(u"按键" + lone_high, chinese).kind, LineKind::Unknown);
  // Embedded NUL code units count as text, not as an end. "点击" followed by a NUL, three units
  // long, is therefore unknown rather than a mouse line.
  EXPECT_EQ(RecogniseAction(Text(3, char16_t(0)), chinese).kind, LineKind::Unknown);
  EXPECT_EQ(RecogniseAction(Text(u"点击\0", 3), chinese).kind, LineKind::Unknown);
}

// Only the text before the first comma is read. An empty field 0 gives Unknown even though the
// next field holds a key word. The jump keyword in field 1 of "点击,▼跳转" is never seen, so the line
// is a mouse line.
TEST(RecogniseLine, ReadsFieldZeroOnly) {
  const LineVocabulary chinese = ChineseLineVocabulary();
  EXPECT_EQ(RecogniseLine(u"按键正常,Ctrl,A,65,1,后台,【脚本说明】,0.01", chinese),
            Type(LineKind::Key));
  EXPECT_EQ(RecogniseLine(u"找图不等于", chinese),
            Condition(LineKind::FindImage, ConditionForm::NotEqual));
  EXPECT_EQ(RecogniseLine(u"", chinese), Type(LineKind::Unknown));
  EXPECT_EQ(RecogniseLine(u",按键正常", chinese), Type(LineKind::Unknown));
  EXPECT_EQ(RecogniseLine(u"点击,▼跳转", chinese), Type(LineKind::Mouse));
  EXPECT_EQ(RecogniseLine(u"改鼠,,鼠标滚轮向上,0,1,后台,【脚本说明】,0.01", chinese),
            Type(LineKind::RemapMouse));
}

// The English marker and words are recognised; the Chinese marker in front of an English word is
// not.
TEST(RecogniseAction, UsesTheWordsOfTheActiveLanguage) {
  const LineVocabulary english = EnglishVocabulary();
  EXPECT_EQ(RecogniseAction(u"KeyDown", english), Type(LineKind::Key, First, PressType::Down));
  EXPECT_EQ(RecogniseAction(u"└KeyUp", english), Type(LineKind::Key, Second, PressType::Up));
  EXPECT_EQ(RecogniseAction(u"FindImageNotEqual", english),
            Condition(LineKind::FindImage, ConditionForm::NotEqual));
  EXPECT_EQ(RecogniseAction(u"└PickColorEqual", english),
            Condition(LineKind::PickColor, ConditionForm::Equal, Second));
  EXPECT_EQ(RecogniseAction(u"@SubStart", english), Type(LineKind::SubProcStart));
  EXPECT_EQ(RecogniseAction(u"└▼Jump", english), Type(LineKind::Jump, Second));
  // Chinese words and markers mean nothing to the English reader.
  EXPECT_EQ(RecogniseAction(u"按键正常", english), Type(LineKind::Unknown));
  EXPECT_EQ(RecogniseAction(u"┖Mouse", english), Type(LineKind::Unknown));
  // "KeyNormal" is not a key action in this vocabulary, so it is Unknown rather than a guessed
  // normal press.
  EXPECT_EQ(RecogniseAction(u"KeyNormal", english), Type(LineKind::Unknown));
}

// Translations may make one word a prefix or suffix of another; only exact
// words after a keyword count, and equality kinds are tested before prefixes.
TEST(RecogniseAction, TellsApartWordsThatOverlapInATranslation) {
  // Only the listed words are overwritten in a copy of the Chinese vocabulary. The pick-colour
  // word stays Chinese, which is why "取色EqNot" still reads as a colour line.
  LineVocabulary vocabulary = ChineseLineVocabulary();
  auto& words = vocabulary.keywords;
  words.key_word = u"K";
  words.press_down_up = u"Press";
  words.press_down = u"PressDown";  // the press-and-release word is its prefix
  words.press_up = u"Up";
  words.remap_key_word = u"KUp";  // looks like a key line with press Up
  words.remap_mouse_word = u"KM";
  words.find_image_word = u"KFind";  // starts with the key word
  words.equal_word = u"Eq";
  words.not_equal_word = u"EqNot";  // the equal word is its prefix

  // The key word "K" is followed by exactly the press word "Press", giving a normal press.
  // "KPressDown" instead matches the longer press-down word in full.
  EXPECT_EQ(RecogniseAction(u"KPress", vocabulary), Type(LineKind::Key));
  EXPECT_EQ(RecogniseAction(u"KPressDown", vocabulary),
            Type(LineKind::Key, First, PressType::Down));
  // "KUp" is both the key word followed by the press-up word and the whole remap key word. The
  // exact remap word wins, so the type is RemapKey.
  EXPECT_EQ(RecogniseAction(u"KUp", vocabulary), Type(LineKind::RemapKey));
  EXPECT_EQ(RecogniseAction(u"KM", vocabulary), Type(LineKind::RemapMouse));
  // "KFindEq" starts with the key word, but "FindEq" is no press word. It matches the find-image
  // word "KFind" followed by exactly "Eq".
  EXPECT_EQ(RecogniseAction(u"KFindEq", vocabulary),
            Condition(LineKind::FindImage, ConditionForm::Equal));
  EXPECT_EQ(RecogniseAction(u"KFindEqNot", vocabulary),
            Condition(LineKind::FindImage, ConditionForm::NotEqual));
  // The leftover "EqNo" equals neither "Eq" nor "EqNot", so the action is Unknown rather than an
  // equal condition.
  EXPECT_EQ(RecogniseAction(u"KFindEqNo", vocabulary), Type(LineKind::Unknown));
  EXPECT_EQ(RecogniseAction(u"取色EqNot", vocabulary),
            Condition(LineKind::PickColor, ConditionForm::NotEqual));
}

}  // namespace
}  // namespace kv

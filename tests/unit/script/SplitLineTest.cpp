/*
 * Checks how a script line is split into comma-separated fields. Every comma starts a field, and
 * empty fields are kept except for one empty last field. Whitespace inside fields is kept, and
 * text from any script passes through intact. It also checks that JoinFields rebuilds the line
 * from its fields and that FieldAt gives empty text for an index past the last field.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ScriptTestSupport.h"
#include "core/script/LineDelay.h"
#include "core/script/LineFields.h"
#include "core/script/LineKind.h"
#include "core/script/SplitLine.h"

namespace kv {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// A line and the fields SplitLine must return for it, in order.
struct SplitCase {
  const char* line;
  std::vector<const char*> fields;
};
// Readable test names in the listing (the line, not its bytes).
void PrintTo(const SplitCase& c, std::ostream* os) { *os << QuotedForName(c.line); }

class SplitLineCases : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitLineCases, SplitsAtEverySeparatorAndDropsOnlyAnEmptyLastField) {
  std::vector<Text> expected;
  // The expected fields are converted to Text first so ElementsAreArray can compare them element
  // by element with SplitLine's result.
  for (const char* field : GetParam().fields) expected.push_back(FromUtf8(field));
  EXPECT_THAT(SplitLine(FromUtf8(GetParam().line)), ElementsAreArray(expected));
}

// Only a single empty last field is dropped: "a,b," gives a and b, "," gives one empty field
// rather than none, and ",," gives two empty fields.
INSTANTIATE_TEST_SUITE_P(
    Lines, SplitLineCases,
    ::testing::Values(
        SplitCase{"", {}}, SplitCase{"a", {"a"}}, SplitCase{"a,,b", {"a", "", "b"}},
        SplitCase{",a", {"", "a"}}, SplitCase{"a,b,", {"a", "b"}}, SplitCase{",", {""}},
        SplitCase{",,", {"", ""}}, SplitCase{" a , b ", {" a ", " b "}},
        // A note typed with a comma adds a field; Delay stays last.
        SplitCase{"点击,鼠标移动,1,2,1,后台,note, with comma,0.5",
                  {"点击", "鼠标移动", "1", "2", "1", "后台", "note", " with comma", "0.5"}},
        SplitCase{"按键正常,Ctrl,A,65,1,后台,【脚本说明】,0.01",
                  {"按键正常", "Ctrl", "A", "65", "1", "后台", "【脚本说明】", "0.01"}}));

TEST(SplitLine, KeepsCharactersOfAnyScriptIntact) {
  // Chinese, Cyrillic and an emoji (a surrogate pair) belong to no single
  // code page; a line holding all of them must split and read unchanged.
  const Text line = FromUtf8("┖按键按下,Shift,Щ😀,65,1,后台,Привет 😀 世界,0.5");
  // In UTF-16 the emoji is a surrogate pair; since splitting happens only at commas, its two
  // halves stay together in their field.
  EXPECT_THAT(SplitLine(line),
              ElementsAre(FromUtf8("┖按键按下"), u"Shift", FromUtf8("Щ😀"), u"65", u"1",
                          FromUtf8("后台"), FromUtf8("Привет 😀 世界"), u"0.5"));
  // The same line is recognised as a second-level key-down line, and its delay is read from the
  // last field, so non-ASCII fields disturb neither.
  const LineType type = RecogniseLine(line, ChineseLineVocabulary());
  EXPECT_EQ(type.kind, LineKind::Key);
  EXPECT_EQ(type.level, LineLevel::Second);
  EXPECT_EQ(type.press, PressType::Down);
  EXPECT_EQ(ParseDelay(line), 0.5);
}

// Lines without a trailing comma come back unchanged; "a,," splits to a and one empty field after
// the last empty one is dropped, then joins as "a,".
TEST(JoinFields, RebuildsTheLineLessOneTrailingSeparator) {
  for (const char* line :
       {"a,,b", ",a", "a", "找图等于,x.bmp,-1,-1,0,后台,-1,-1,【脚本说明】,0.2"}) {
    EXPECT_EQ(JoinFields(SplitLine(FromUtf8(line))), FromUtf8(line)) << line;
  }
  EXPECT_EQ(JoinFields(SplitLine(u"a,b,")), u"a,b");
  EXPECT_EQ(JoinFields(SplitLine(u"a,,")), u"a,");
  EXPECT_EQ(JoinFields({}), u"");
}

TEST(FieldAt, GivesEmptyTextPastTheLastField) {
  // Two fields: the action at ActionField and [x] at index 1; SendTypeTextField lies past both.
  const LineFields fields = SplitLine(u"▼跳转,[x]");
  EXPECT_EQ(FieldAt(fields, ActionField), u"▼跳转");
  EXPECT_EQ(FieldAt(fields, 1), u"[x]");
  EXPECT_EQ(FieldAt(fields, SendTypeTextField), u"");
  EXPECT_THAT(SplitLine(u""), IsEmpty());
  EXPECT_EQ(FieldAt({}, ActionField), u"");
}

}  // namespace
}  // namespace kv

// The whole script as one text in the script editor window, and back.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "core/editing/ScriptEditorText.h"

namespace kv {
namespace {

using Lines = std::vector<ScriptLine>;

// Lines are joined with CRLF, so an empty line shows as two CRLFs in a row, and an empty list
// gives empty text.
TEST(ScriptEditorText, JoinsLinesWithCrLf) {
  EXPECT_EQ(ScriptEditorText({u"按键正常,,A,65,1,后台,【脚本说明】,0.01", u"", u"b"}),
            u"按键正常,,A,65,1,后台,【脚本说明】,0.01\r\n\r\nb");
  EXPECT_EQ(ScriptEditorText({}), u"");
}

// Only the ends of the whole text are trimmed: the leading blank line and " \t" go, as do the
// trailing "\t" line and empty line, but the space after "a" and before "b" stay.
TEST(ScriptEditorText, TrimsOnlyTheEndsOfTheWholeText) {
  EXPECT_EQ(ScriptEditorText({u"", u" \ta ", u" b ", u"\t", u""}), u"a \r\n b");
}

struct ReadBackCase {
  std::string name;
  friend void PrintTo(const ReadBackCase& c, std::ostream* out) { *out << c.name; }
  const char16_t* text;
  Lines lines;
};

class LinesFromTextTest : public ::testing::TestWithParam<ReadBackCase> {};

TEST_P(LinesFromTextTest, SplitsAtEveryKindOfLineBreak) {
  EXPECT_EQ(LinesFromScriptEditorText(GetParam().text), GetParam().lines);
}

// CR, LF, CRLF and U+2028 each count as one break; LF then CR is two breaks, and CR CR LF is a CR
// followed by a CRLF, both leaving an empty line between. Ideographic and no-break spaces are not
// trimmed at the ends.
INSTANTIATE_TEST_SUITE_P(
    Texts, LinesFromTextTest,
    ::testing::Values(
        ReadBackCase{"Empty", u"", {}}, ReadBackCase{"OnlyBlanks", u" \r\n\t \r\n", {}},
        ReadBackCase{"OneLine", u"a", {u"a"}}, ReadBackCase{"CrLf", u"a\r\nb", {u"a", u"b"}},
        ReadBackCase{"Cr", u"a\rb", {u"a", u"b"}}, ReadBackCase{"Lf", u"a\nb", {u"a", u"b"}},
        ReadBackCase{"LineSeparator", u"a\u2028b", {u"a", u"b"}},
        ReadBackCase{"LineSeparatorsAtTheEnds", u"\u2028a\r\n\u2028 ", {u"a"}},
        ReadBackCase{"LfCrIsTwoBreaks", u"a\n\rb", {u"a", u"", u"b"}},
        ReadBackCase{"CrCrLf", u"a\r\r\nb", {u"a", u"", u"b"}},
        ReadBackCase{"EmptyLinesBetweenStay", u"a\r\n\r\n\r\nb", {u"a", u"", u"", u"b"}},
        ReadBackCase{"BlankLineBetweenStaysAsTyped", u"a\r\n  \r\nb", {u"a", u"  ", u"b"}},
        ReadBackCase{"EndsTrimmed", u"\r\n\r\n  a ,x \r\n b \t\r\n\r\n", {u"a ,x ", u" b"}},
        ReadBackCase{"OtherSpacesAreKept", u"\u3000a\u00A0", {u"\u3000a\u00A0"}}),
    [](const auto& info) { return info.param.name; });

// Blank lines at both ends vanish, and so do the spaces before the first content and after the
// last, while blank lines and spaces inside stay.
TEST(ScriptEditorRoundTrip, UnchangedTextLosesOnlyBlanksAtTheEnds) {
  const Lines lines = {u"",
                       u"  ",
                       u"  按键正常,,A,65,1,后台,【脚本说明】,0.01",
                       u"",
                       u" 点击,鼠标左键单击,120,45,1,后台,【脚本说明】,0.5 ",
                       u"▼跳转,[这里指向子过程名]  ",
                       u"\t",
                       u""};
  const Lines expected = {u"按键正常,,A,65,1,后台,【脚本说明】,0.01", u"",
                          u" 点击,鼠标左键单击,120,45,1,后台,【脚本说明】,0.5 ",
                          u"▼跳转,[这里指向子过程名]"};
  EXPECT_EQ(LinesFromScriptEditorText(ScriptEditorText(lines)), expected);
}

// A script without blanks at its ends comes back line for line.
TEST(ScriptEditorRoundTrip, CleanScriptComesBackUnchanged) {
  const Lines lines = {u"●子过程开始,[a]", u"┖按键按下,,F1,112,1,后台,【脚本说明】,0.01",
                       u"文本,内容, x ,,1,后台,【脚本说明】,0.01"};
  EXPECT_EQ(LinesFromScriptEditorText(ScriptEditorText(lines)), lines);
}

}  // namespace
}  // namespace kv

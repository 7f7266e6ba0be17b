// Rewriting the send method of every line when another method is picked.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "core/editing/SendTypeRewrite.h"

namespace kv {
namespace {

// A line and what it becomes after rewriting to 硬件 with 文本 as the active text word.
struct RewriteCase {
  std::string name;
  friend void PrintTo(const RewriteCase& c, std::ostream* out) { *out << c.name; }
  const char16_t* line;
  const char16_t* rewritten;
};

class SendTypeRewriteTest : public ::testing::TestWithParam<RewriteCase> {};

// Field five is the sixth field, counted from 0.
TEST_P(SendTypeRewriteTest, ReplacesFieldFiveOnlyWhereALineHasOne) {
  EXPECT_EQ(RewriteSendType(GetParam().line, u"硬件", u"文本"), GetParam().rewritten);
}

// A non-empty field five is replaced, even a single space or an unknown caption, and every other
// field and separator stays. Lines starting with the text word, with or without ┖, are left as
// they are; lines with fewer than six fields, or with an empty field five such as sound and
// remap-key lines, are also unchanged.
INSTANTIATE_TEST_SUITE_P(
    Lines, SendTypeRewriteTest,
    ::testing::Values(
        RewriteCase{"Key", u"按键正常,Ctrl,A,65,1,后台,【脚本说明】,0.01",
                    u"按键正常,Ctrl,A,65,1,硬件,【脚本说明】,0.01"},
        RewriteCase{"SecondLevelKey", u"┖按键按下,,F1,112,1,前台,【脚本说明】,0.01",
                    u"┖按键按下,,F1,112,1,硬件,【脚本说明】,0.01"},
        RewriteCase{"Drag", u"点击,鼠标拖拽模拟,10,20,1,前台,300,400,【脚本说明】,1",
                    u"点击,鼠标拖拽模拟,10,20,1,硬件,300,400,【脚本说明】,1"},
        RewriteCase{"FindImage", u"找图等于,button.bmp,-1,-1,0,后台,-1,-1,【脚本说明】,0.2",
                    u"找图等于,button.bmp,-1,-1,0,硬件,-1,-1,【脚本说明】,0.2"},
        RewriteCase{"RemapMouse", u"改鼠,,鼠标滚轮向上,0,1,API,【脚本说明】,0.01",
                    u"改鼠,,鼠标滚轮向上,0,1,硬件,【脚本说明】,0.01"},
        RewriteCase{"CaptionOfAnotherLanguage", u"点击,Move,1,2,1,Background,n,0.5",
                    u"点击,Move,1,2,1,硬件,n,0.5"},
        RewriteCase{"BlankFieldFiveIsNotEmpty", u"a,b,c,d,e, ,n,1", u"a,b,c,d,e,硬件,n,1"},
        RewriteCase{"SixFieldsExactly", u"a,b,c,d,e,f", u"a,b,c,d,e,硬件"},
        RewriteCase{"CommaInNote", u"按键正常,,A,65,1,后台,a,b,0.01",
                    u"按键正常,,A,65,1,硬件,a,b,0.01"},
        // A line ending with a separator keeps it: its Delay stays empty
        // instead of the note becoming the delay.
        RewriteCase{"TrailingSeparatorKept", u"按键正常,,A,65,1,后台,【脚本说明】,",
                    u"按键正常,,A,65,1,硬件,【脚本说明】,"},
        RewriteCase{"EmptyFieldsInTheMiddleKept", u",,,,,后台,,", u",,,,,硬件,,"},
        RewriteCase{"Text", u"文本,内容,hi,,1,后台,【脚本说明】,0.01",
                    u"文本,内容,hi,,1,后台,【脚本说明】,0.01"},
        RewriteCase{"SecondLevelText", u"┖文本,内容,hi,,1,前台,【脚本说明】,0.01",
                    u"┖文本,内容,hi,,1,前台,【脚本说明】,0.01"},
        RewriteCase{"Sound", u"声音,alarm.wav,0,0,1,,【脚本说明】,0.01",
                    u"声音,alarm.wav,0,0,1,,【脚本说明】,0.01"},
        RewriteCase{"RemapKey", u"改键,,Ctrl + A,16449,1,,【脚本说明】,0.01",
                    u"改键,,Ctrl + A,16449,1,,【脚本说明】,0.01"},
        RewriteCase{"Jump", u"▼跳转,[a]", u"▼跳转,[a]"},
        RewriteCase{"SubProc", u"●子过程开始,[a]", u"●子过程开始,[a]"},
        RewriteCase{"FiveFields", u"a,b,c,d,e", u"a,b,c,d,e"},
        RewriteCase{"FiveFieldsAndSeparator", u"a,b,c,d,e,", u"a,b,c,d,e,"},
        RewriteCase{"UntouchedLineKeepsItsSeparator", u"声音,a,0,0,1,,n,", u"声音,a,0,0,1,,n,"},
        RewriteCase{"Empty", u"", u""}, RewriteCase{"OnlySeparators", u",,,,,,", u",,,,,,"}),
    [](const auto& info) { return info.param.name; });

// Each line of the vector is rewritten in place with the same rule, and the new caption can be any
// text.
TEST(SendTypeRewrite, RewritesEveryLineInPlace) {
  std::vector<ScriptLine> lines = {u"按键正常,,A,65,1,后台,n,0.01", u"文本,内容,x,,1,后台,n,1",
                                   u"▼跳转,[a]", u"点击,鼠标移动,1,2,0,前台,n,0.5"};
  RewriteSendTypes(lines, u"Driver", u"文本");
  const std::vector<ScriptLine> expected = {u"按键正常,,A,65,1,Driver,n,0.01",
                                            u"文本,内容,x,,1,后台,n,1", u"▼跳转,[a]",
                                            u"点击,鼠标移动,1,2,0,Driver,n,0.5"};
  EXPECT_EQ(lines, expected);
}

// Text lines are recognised only by the active text word: with "Text" active, the English text
// line is kept and the 文本 line is rewritten.
TEST(SendTypeRewrite, TextLinesAreFoundByTheActiveTextWord) {
  EXPECT_EQ(RewriteSendType(u"Text,Content,x,,1,API,n,1", u"Driver", u"Text"),
            u"Text,Content,x,,1,API,n,1");
  EXPECT_EQ(RewriteSendType(u"文本,内容,x,,1,API,n,1", u"Driver", u"Text"),
            u"文本,内容,x,,1,Driver,n,1");
}

}  // namespace
}  // namespace kv

#include <gtest/gtest.h>

#include "ScriptTestSupport.h"
#include "core/script/JumpTarget.h"
#include "core/script/LineBuilder.h"
#include "core/script/LineFields.h"
#include "core/script/SplitLine.h"

namespace kv {
namespace {

struct NormaliseCase {
  Text text;
  Text normal;
};
// Readable test names in the listing (the text, not its bytes).
void PrintTo(const NormaliseCase& c, std::ostream* os) { *os << QuotedForName(ToUtf8(c.text)); }

class NormaliseJumpTextCases : public ::testing::TestWithParam<NormaliseCase> {};

TEST_P(NormaliseJumpTextCases, TrimsTheEndsAndUpperCasesAsciiLettersOnly) {
  EXPECT_EQ(NormaliseJumpText(GetParam().text), GetParam().normal);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, NormaliseJumpTextCases,
    ::testing::Values(NormaliseCase{u"", u""}, NormaliseCase{u" \t\r\n", u""},
                      NormaliseCase{u"  [Main]\t", u"[MAIN]"},
                      NormaliseCase{u"\x01[abc]\x7F\x85", u"[ABC]"},
                      NormaliseCase{Text(u"\0x\0", 3), u"X"}, NormaliseCase{u"a b", u"A B"},
                      NormaliseCase{u"●子过程开始,[main]", u"●子过程开始,[MAIN]"},
                      // Only ASCII letters change case.
                      NormaliseCase{u"äöü ßÄ Щщ", u"äöü ßÄ Щщ"},
                      // Unicode spaces that are not blanks stay.
                      NormaliseCase{u"\u3000x\u00A0", u"\u3000X\u00A0"}));

TEST(SubProcLookupText, IsTheSubProcedureKeywordAndTheTarget) {
  EXPECT_EQ(SubProcLookupText(u"[Main]", ChineseLineVocabulary()), u"●子过程开始,[Main]");
  EXPECT_EQ(SubProcLookupText(u"[Main]", EnglishVocabulary()), u"@SubStart,[Main]");
}

TEST(IsSubProcStartFor, FindsTheStartLineOfTheJumpsTargetUpToAsciiCaseAndBlanks) {
  for (const LineVocabulary& vocabulary : {ChineseLineVocabulary(), EnglishVocabulary()}) {
    const LineBuilder build(vocabulary);
    const ScriptLine start = build.SubProcStartLine(u"Loop 主");
    const ScriptLine jump = build.JumpLine(u"loop 主", LineLevel::Second);
    const Text target(FieldAt(SplitLine(jump), 1));

    EXPECT_TRUE(IsSubProcStartFor(start, target, vocabulary)) << ToUtf8(start);
    EXPECT_TRUE(IsSubProcStartFor(u"  " + start + u" \r", target, vocabulary));
    EXPECT_TRUE(IsSubProcStartFor(start, u"[LOOP 主]\t", vocabulary));
    // Only the ends of the whole text are trimmed: a blank in front of the
    // target sits after the separator, inside the text.
    EXPECT_FALSE(IsSubProcStartFor(start, u" [Loop 主]", vocabulary));
    EXPECT_FALSE(IsSubProcStartFor(start, u"[Loop  主]", vocabulary));
    EXPECT_FALSE(IsSubProcStartFor(start, u"[Loop]", vocabulary));
    EXPECT_FALSE(IsSubProcStartFor(start + u",0.5", target, vocabulary));
    EXPECT_FALSE(IsSubProcStartFor(jump, target, vocabulary));
    EXPECT_FALSE(IsSubProcStartFor(u"", target, vocabulary));
  }
  // A start line written with another language's marker is another line.
  EXPECT_FALSE(IsSubProcStartFor(u"@子过程开始,[x]", u"[x]", ChineseLineVocabulary()));
}

}  // namespace
}  // namespace kv

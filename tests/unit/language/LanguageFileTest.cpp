#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/language/LanguageFile.h"

namespace kv {
namespace {

struct GoodCase {
  const char* name;
  std::string bytes;
  std::string key;
  Text text;
};

TEST(LanguageFileTest, ReadsTextsAsWritten) {
  const std::vector<GoodCase> cases = {
      {"plain", "a_lang=Run\n", "a_lang", u"Run"},
      {"blanks around the key, text kept whole", "  a_lang =  two  \n", "a_lang", u"  two  "},
      {"empty text", "a_lang=\n", "a_lang", u""},
      {"UTF-8 with a byte order mark",
       "\xEF\xBB\xBF"
       "a_lang=\xE8\xBF\x90\xE8\xA1\x8C",
       "a_lang", u"运行"},
      {"CR LF line ends", "x=1\r\na_lang=b\r\n", "a_lang", u"b"},
      {"lone CR line ends", "x=1\ra_lang=b\r", "a_lang", u"b"},
      {"escapes", "a_lang=1\\n2\\r\\t\\\\", "a_lang", u"1\n2\r\t\\"},
      {"other backslashes stay", "a_lang=Lang\\Chinese.TXT\\", "a_lang", u"Lang\\Chinese.TXT\\"},
      {"equals sign in the text", "a_lang=x=y", "a_lang", u"x=y"},
      {"dotted key with an index", "MouseType.Items[3]=Drag", "MouseType.Items[3]", u"Drag"},
      {"comments and blank lines", "# c\n; c\n\n   \na_lang=b", "a_lang", u"b"},
  };
  for (const auto& c : cases) {
    const LanguageFile file = ParseLanguageFile(c.bytes);
    EXPECT_TRUE(file.problems.empty()) << c.name;
    EXPECT_EQ(file.Find(c.key), std::optional<Text>(c.text)) << c.name;
  }
}

struct BadCase {
  const char* name;
  std::string bytes;
  std::size_t line;
  const char* what;  // a part of the message
};

// A bad line is named and skipped; the lines around it still count.
TEST(LanguageFileTest, NamesEachBadLineAndKeepsTheRest) {
  const std::vector<BadCase> cases = {
      {"no equals sign", "a=1\nbroken line\nb=2", 2, "no '='"},
      {"empty key", "a=1\n=text\nb=2", 2, "empty key"},
      {"blank inside the key", "a=1\nmy key=x\nb=2", 2, "key with a character"},
      {"not UTF-8", "a=1\nc=\xFF\xFE\nb=2", 2, "UTF-8"},
      {"key twice", "a=1\nb=2\na=3", 3, "given twice"},
  };
  for (const auto& c : cases) {
    const LanguageFile file = ParseLanguageFile(c.bytes);
    ASSERT_EQ(file.problems.size(), 1u) << c.name;
    EXPECT_EQ(file.problems[0].line, c.line) << c.name;
    EXPECT_NE(file.problems[0].what.find(c.what), std::string::npos) << c.name;
    EXPECT_EQ(file.Find("a"), std::optional<Text>(u"1")) << c.name;  // the first one counts
    EXPECT_EQ(file.Find("b"), std::optional<Text>(u"2")) << c.name;
  }
}

TEST(LanguageFileTest, LookupKeepsChineseForMissingAndEmptyTexts) {
  const TextLookup lookup = LookupOf(ParseLanguageFile("a_lang=Run\nb_lang=\n"));
  EXPECT_EQ(TranslatedOr(lookup, "a_lang", u"运行"), u"Run");
  EXPECT_EQ(TranslatedOr(lookup, "b_lang", u"停止"), u"停止");
  EXPECT_EQ(TranslatedOr(lookup, "c_lang", u"导出"), u"导出");
  EXPECT_EQ(TranslatedOr(LookupOf(ParseLanguageFile("")), "a_lang", u"运行"), u"运行");
}

}  // namespace
}  // namespace kv

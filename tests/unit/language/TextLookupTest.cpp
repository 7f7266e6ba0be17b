// Translated texts and filled patterns: a text keeps its Chinese default
// unless the language has a non-empty translation, and a pattern's
// placeholders are filled without touching the values put in.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "core/language/TextFill.h"
#include "core/language/TextLookup.h"

namespace kv {
namespace {

constexpr TranslatableText kRun = {"BtnRun_lang", u"运行"};
constexpr TranslatableText kStop = {"Btnstop_lang", u"停止"};

TextLookup LookupOver(std::map<std::string, Text, std::less<>> texts) {
  return [texts = std::move(texts)](std::string_view key) -> std::optional<Text> {
    const auto found = texts.find(key);
    if (found == texts.end()) return std::nullopt;
    return found->second;
  };
}

struct TranslationCase {
  const char* name;
  TextLookup lookup;
  Text expected;
};

TEST(TextLookupTest, TranslationOrTheChineseDefault) {
  const TranslationCase cases[] = {
      {"no language at all", TextLookup(), u"运行"},
      {"the key has no text", LookupOver({{"Other_lang", u"Other"}}), u"运行"},
      {"the text is empty", LookupOver({{"BtnRun_lang", u""}}), u"运行"},
      {"translated", LookupOver({{"BtnRun_lang", u"Run"}}), u"Run"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Translated(c.lookup, kRun), c.expected) << c.name;
    EXPECT_EQ(TranslatedOr(c.lookup, kRun.key, kRun.chinese), c.expected) << c.name;
  }
}

// Reasons that travel as Chinese text are translated only when they are one
// of the known texts; anything else (a system's own message) stays as it is.
TEST(TextLookupTest, KnownChineseTextsAreTranslatedOthersKept) {
  const TextLookup english = LookupOver({{"BtnRun_lang", u"Run"}});
  const std::array known = {kRun, kStop};
  EXPECT_EQ(TranslatedKnownText(u"运行", known, english), u"Run");
  EXPECT_EQ(TranslatedKnownText(u"停止", known, english), u"停止");
  EXPECT_EQ(TranslatedKnownText(u"Access is denied.", known, english), u"Access is denied.");
  EXPECT_EQ(TranslatedKnownText(u"运行", {}, english), u"运行");
}

struct FillCase {
  const char* name;
  Text pattern;
  Text value;
  Text expected;
};

TEST(TextLookupTest, FillInReplacesEveryPlaceholderOnce) {
  const FillCase cases[] = {
      {"one", u"第{line}行", u"3", u"第3行"},
      {"every one", u"{line}-{line}", u"7", u"7-7"},
      {"none", u"没有", u"7", u"没有"},
      {"another name stays", u"{count}/{line}", u"7", u"{count}/7"},
      {"empty value", u"[{line}]", u"", u"[]"},
      // A value holding the placeholder itself (a script line the user wrote)
      // is put in as it is, not filled again.
      {"value holds the placeholder", u"{line}, {line}", u"{line}x", u"{line}x, {line}x"},
      {"unclosed brace", u"{line", u"7", u"{line"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FillIn(c.pattern, u"line", c.value), c.expected) << c.name;
  }
}

TEST(TextLookupTest, DecimalTextOfWholeNumbers) {
  const std::pair<long long, Text> cases[] = {
      {0, u"0"},
      {42, u"42"},
      {-7, u"-7"},
      {4294967295LL, u"4294967295"},
      {-9223372036854775807LL - 1, u"-9223372036854775808"},
  };
  for (const auto& [number, text] : cases) EXPECT_EQ(DecimalText(number), text) << number;
}

}  // namespace
}  // namespace kv

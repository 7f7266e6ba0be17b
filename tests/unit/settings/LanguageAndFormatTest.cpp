/*
 * Tests the mapping between interface language ids and list indices, and number, date and time
 * formatting that ignores the locale. The formatting tests first put a global C++ locale in place
 * with a decimal comma and "." grouping, so any output that followed the locale would show it.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>
#include <limits>
#include <locale>
#include <optional>
#include <ostream>
#include <string>

#include "core/settings/InterfaceLanguage.h"
#include "core/settings/LocaleFreeFormat.h"

namespace kv {
namespace {

// Only 2052 and 1046 have their own index; every other id, including negatives and zero, falls to
// index 1.
TEST(InterfaceLanguage, IdsMapToIndices) {
  EXPECT_EQ(LanguageIndexOfId(2052), 0);
  EXPECT_EQ(LanguageIndexOfId(1046), 2);
  for (const int other : {1033, 1041, -1, 0, 2057}) EXPECT_EQ(LanguageIndexOfId(other), 1) << other;
}

// The second argument decides the result: when it is false, each index gives 2052.
TEST(InterfaceLanguage, IndicesMapToIdsAndAMissingFileMeansChinese) {
  EXPECT_EQ(LanguageIdOfIndex(0, true), 2052);
  EXPECT_EQ(LanguageIdOfIndex(1, true), 1033);
  EXPECT_EQ(LanguageIdOfIndex(2, true), 1046);
  EXPECT_EQ(LanguageIdOfIndex(1, false), 2052);
  EXPECT_EQ(LanguageIdOfIndex(2, false), 2052);
}

// The stored text is read as a number with blanks and tabs around it allowed; empty or non-digit
// text never matches.
TEST(InterfaceLanguage, AStoredScriptLanguageMatchesByNumber) {
  EXPECT_TRUE(IsScriptLanguage(u"2052", 2052));
  EXPECT_TRUE(IsScriptLanguage(u" 1033\t", 1033));
  EXPECT_FALSE(IsScriptLanguage(u"2052", 1033));
  EXPECT_FALSE(IsScriptLanguage(u"", 2052));
  EXPECT_FALSE(IsScriptLanguage(u"zh", 2052));
}

// One text passed to ParseInteger and its expected value, where nullopt means the text is refused.
struct IntegerCase {
  const char16_t* text;
  std::optional<std::int64_t> value;
};

void PrintTo(const IntegerCase& c, std::ostream* os) {
  std::ostream& out = *os;
  out << "\"" << ToUtf8(c.text) << "\"";
}

class IntegerTexts : public ::testing::TestWithParam<IntegerCase> {};

TEST_P(IntegerTexts, ReadWithoutRegardToTheLocale) {
  EXPECT_EQ(ParseInteger(GetParam().text), GetParam().value);
}

// Only ASCII digits with an optional leading minus and surrounding blanks are accepted; "+",
// grouping, a decimal point, a trailing sign, a fullwidth digit and INT64_MAX plus one all give
// nullopt.
INSTANTIATE_TEST_SUITE_P(
    Values, IntegerTexts,
    ::testing::Values(IntegerCase{u"0", 0}, IntegerCase{u"2052", 2052}, IntegerCase{u"-1", -1},
                      IntegerCase{u" 7 ", 7}, IntegerCase{u"9223372036854775807", INT64_MAX},
                      IntegerCase{u"9223372036854775808", std::nullopt},
                      IntegerCase{u"+1", std::nullopt}, IntegerCase{u"1,000", std::nullopt},
                      IntegerCase{u"1.0", std::nullopt}, IntegerCase{u"", std::nullopt},
                      IntegerCase{u"-", std::nullopt}, IntegerCase{u"1-", std::nullopt},
                      IntegerCase{u"０", std::nullopt}));

// A decimal comma and "." grouping in the global locale must change nothing.
class LocaleFreeFormatting : public ::testing::Test {
 protected:
  // The numpunct facet sits on the classic locale; std::locale::global returns the previous global
  // locale, kept in saved_ so TearDown can restore it and later tests see no change.
  void SetUp() override {
    struct Comma : std::numpunct<char> {
      char do_decimal_point() const override { return ','; }
      char do_thousands_sep() const override { return '.'; }
      std::string do_grouping() const override { return "\3"; }
    };
    saved_ = std::locale::global(std::locale(std::locale::classic(), new Comma));
  }
  void TearDown() override { std::locale::global(saved_); }
  std::locale saved_;
};

// 20129340 / 10000.0 is not exact in binary, yet three places must give 2012.934; 0.5 with places
// held to 20 is "0." plus 20 digits, 22 characters; the largest double has 309 integer digits,
// plus the point and 20 places; years are padded to four digits.
TEST_F(LocaleFreeFormatting, NumbersDatesAndTimes) {
  EXPECT_EQ(FormatInteger(2052), u"2052");
  EXPECT_EQ(FormatInteger(-1234567), u"-1234567");
  EXPECT_EQ(FormatInteger(INT64_MIN), u"-9223372036854775808");
  EXPECT_EQ(FormatFixed(20129340 / 10000.0, 3), u"2012.934");
  EXPECT_EQ(FormatFixed(1234567.5, 1), u"1234567.5");
  EXPECT_EQ(FormatFixed(2.0, 0), u"2");
  EXPECT_EQ(FormatFixed(0.5, 100).size(), 22u);  // places held to 20
  EXPECT_EQ(FormatFixed(-std::numeric_limits<double>::infinity(), 2), u"-INF");
  EXPECT_EQ(FormatFixed(std::numeric_limits<double>::max(), 20).size(), 309u + 21u);
  EXPECT_EQ(FormatDate(2012, 3, 4), u"2012-03-04");
  EXPECT_EQ(FormatDate(33, 12, 31), u"0033-12-31");
  EXPECT_EQ(FormatTime(7, 5, 9), u"07:05:09");
  EXPECT_EQ(FormatTime(23, 59, 60), u"23:59:60");
}

}  // namespace
}  // namespace kv

/*
 * Pins down the one text form numbers take in script lines. FormatNumber writes a plain decimal,
 * never an exponent, with at most 15 significant digits and no trailing zeros. ParseNumber accepts
 * plain decimals, an exponent, and surrounding whitespace. It refuses a plus sign, grouping, hex,
 * infinities, NaN and values out of double range. Both are run under a global decimal-comma locale
 * to show the locale has no effect. A round-trip test shows that formatting a parsed text gives
 * that same text back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <locale>
#include <optional>
#include <string>

#include "ScriptTestSupport.h"
#include "core/base/Text.h"
#include "core/script/NumberFormat.h"

namespace kv {
namespace {

// One expected pair: a double and the exact UTF-8 text FormatNumber must produce for it.
struct FormatCase {
  double value;
  const char* text;
};
// Readable test names in the listing (the case, not its bytes).
void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.text; }

class FormatNumberCases : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatNumberCases, WritesTheShortestPlainDecimal) {
  // Compared after ToUtf8, so the expected texts can be plain char literals.
  EXPECT_EQ(ToUtf8(FormatNumber(GetParam().value)), GetParam().text);
}

// Worked cases: -0.0 writes as 0, dropping the sign of zero. 0.1 + 0.2 is stored as
// 0.30000000000000004; at 15 significant digits that is 0.300000000000000, and once trailing zeros
// go, 0.3 is left. 1.0 / 3 keeps exactly 15 threes, because the leading zero is not significant.
// 999999999999999.9 has 16 digits, and rounding to 15 carries into a new digit, giving
// 1000000000000000. 123456789012345678 rounds to ...346 at the fifteenth digit, and the remaining
// places are filled with zeros rather than written as an exponent.
INSTANTIATE_TEST_SUITE_P(
    Values, FormatNumberCases,
    ::testing::Values(
        FormatCase{0.001, "0.001"}, FormatCase{0.01, "0.01"}, FormatCase{2.5, "2.5"},
        FormatCase{100, "100"}, FormatCase{-1, "-1"}, FormatCase{1234567.891, "1234567.891"},
        FormatCase{0, "0"}, FormatCase{-0.0, "0"}, FormatCase{1, "1"}, FormatCase{-0.5, "-0.5"},
        FormatCase{65, "65"}, FormatCase{1e15, "1000000000000000"},
        // Never an exponent, however small or large.
        FormatCase{1e-7, "0.0000001"}, FormatCase{1.5e-5, "0.000015"},
        FormatCase{1e20, "100000000000000000000"}, FormatCase{-1e20, "-100000000000000000000"},
        // At most 15 significant digits, rounded, then no trailing zeros.
        FormatCase{0.1 + 0.2, "0.3"}, FormatCase{1.0 / 3, "0.333333333333333"},
        FormatCase{2.0 / 3, "0.666666666666667"},
        FormatCase{123456789012345678.0, "123456789012346000"},
        FormatCase{999999999999999.9, "1000000000000000"}, FormatCase{0.30000000000000004, "0.3"},
        FormatCase{1.005, "1.005"}, FormatCase{2147483647, "2147483647"},
        FormatCase{-2147483648.0, "-2147483648"},
        // Not for lines, but visible rather than hidden.
        FormatCase{std::numeric_limits<double>::quiet_NaN(), "NAN"},
        FormatCase{std::numeric_limits<double>::infinity(), "INF"},
        FormatCase{-std::numeric_limits<double>::infinity(), "-INF"}));

// The largest double is written with all 309 integer digits: its first 15 digits are the rounded
// significant digits and every digit after them is 0.
TEST(FormatNumber, WritesTheExtremesOfDoubleInFull) {
  const std::string largest = ToUtf8(FormatNumber(std::numeric_limits<double>::max()));
  EXPECT_EQ(largest.size(), 309u);
  EXPECT_EQ(largest.substr(0, 16), "1797693134862320");
  EXPECT_EQ(largest.find_first_not_of('0', 15), std::string::npos);

  // The smallest denormal is written as "0.", then 323 zeros, then its 15 rounded significant
  // digits, 340 characters in all.
  const std::string smallest = ToUtf8(FormatNumber(std::numeric_limits<double>::denorm_min()));
  EXPECT_EQ(smallest.substr(0, 6), "0.0000");
  EXPECT_EQ(smallest.substr(smallest.size() - 15), "494065645841247");
  EXPECT_EQ(smallest.size(), 2 + 323 + 15u);
}

// A stream locale with a decimal comma and "." grouping, as a German user
// would have; numbers in lines must not notice it.
struct DecimalComma : std::numpunct<char> {
  // Comma as decimal point, dot as thousands separator and groups of three, so a locale-aware
  // stream would write 1234567.891 as 1.234.567,891.
  char do_decimal_point() const override { return ','; }
  char do_thousands_sep() const override { return '.'; }
  std::string do_grouping() const override { return "\3"; }
};

class UnderForeignLocale : public ::testing::Test {
 protected:
  void SetUp() override {
    // std::locale::global returns the previous global locale; it is kept so TearDown can restore
    // it and later tests run under the original. The new locale takes ownership of the facet
    // created with new.
    saved_ = std::locale::global(std::locale(std::locale::classic(), new DecimalComma));
  }
  void TearDown() override { std::locale::global(saved_); }

 private:
  std::locale saved_;
};

TEST_F(UnderForeignLocale, NumbersStayInTheirOneForm) {
  // Under the comma locale the dot form still formats and parses, and the comma form is refused,
  // so neither function uses the global locale's decimal point.
  EXPECT_EQ(FormatNumber(1234567.891), u"1234567.891");
  EXPECT_EQ(ParseNumber(u"1234567.891"), 1234567.891);
  EXPECT_EQ(ParseNumber(u"1234567,891"), std::nullopt);
}

// An input text and the value ParseNumber must return for it, nullopt where the text must be
// refused.
struct ParseCase {
  const char* text;
  std::optional<double> value;
};
// Quoting keeps a case such as " 0.5\t" readable in the test name, with its tab written as \x09.
void PrintTo(const ParseCase& c, std::ostream* os) { *os << QuotedForName(c.text); }

class ParseNumberCases : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseNumberCases, ReadsPlainDecimalsAndRefusesEverythingElse) {
  EXPECT_EQ(ParseNumber(FromUtf8(GetParam().text)), GetParam().value) << GetParam().text;
}

// Accepted: leading zeros, a missing integer or fraction part, an exponent, and spaces or tabs
// around the number. Refused: empty or blank text, a comma or space inside the number, a sign
// other than one leading minus, trailing letters, full-width and Arabic-Indic digits, and 1e999,
// which lies beyond double range.
INSTANTIATE_TEST_SUITE_P(
    Texts, ParseNumberCases,
    ::testing::Values(ParseCase{"0.01", 0.01}, ParseCase{"2.5", 2.5}, ParseCase{"100", 100.0},
                      ParseCase{"-1", -1.0}, ParseCase{"0", 0.0}, ParseCase{" 0.5\t", 0.5},
                      ParseCase{"1e-3", 0.001}, ParseCase{".5", 0.5}, ParseCase{"5.", 5.0},
                      ParseCase{"0.0000001", 1e-7}, ParseCase{"007", 7.0},
                      ParseCase{"", std::nullopt}, ParseCase{"  ", std::nullopt},
                      ParseCase{"abc", std::nullopt}, ParseCase{"1,5", std::nullopt},
                      ParseCase{"1.000,5", std::nullopt}, ParseCase{"1 000", std::nullopt},
                      ParseCase{"+1", std::nullopt}, ParseCase{"--1", std::nullopt},
                      ParseCase{"1-", std::nullopt}, ParseCase{"1.2.3", std::nullopt},
                      ParseCase{"0x10", std::nullopt}, ParseCase{"inf", std::nullopt},
                      ParseCase{"nan", std::nullopt}, ParseCase{"1e999", std::nullopt},
                      ParseCase{"e5", std::nullopt}, ParseCase{".", std::nullopt},
                      ParseCase{"-", std::nullopt}, ParseCase{"0.5s", std::nullopt},
                      ParseCase{"１", std::nullopt}, ParseCase{"٣", std::nullopt}));

// 5e-324 and 1e300 test the extremes. Formatting keeps only 15 significant digits, so a parsed
// value may differ slightly from the original, such as 1.0 / 3. It is therefore compared with a
// relative tolerance of 1e-14, while the reformatted text must match exactly.
TEST(ParseNumber, ReadsBackEveryFormattedValueToTheSameText) {
  for (const double value : {0.001, 0.01, 2.5, 100.0, -1.0, 1234567.891, 1e-7, 1e20, 0.1 + 0.2,
                             1.0 / 3, -123456.789012345, 5e-324, 1e300}) {
    const Text text = FormatNumber(value);
    const auto parsed = ParseNumber(text);
    // ASSERT ends the test at the first text that does not parse, so *parsed is never read from an
    // empty optional.
    ASSERT_TRUE(parsed.has_value()) << ToUtf8(text);
    EXPECT_EQ(FormatNumber(*parsed), text);
    EXPECT_NEAR(*parsed, value, std::abs(value) * 1e-14) << ToUtf8(text);
  }
}

}  // namespace
}  // namespace kv

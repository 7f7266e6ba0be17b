/*
 * Tests UTF-8 and UTF-16 conversion in both directions, the replacement of malformed input, and
 * upper-casing that touches only ASCII letters.
 */
#include <gtest/gtest.h>

#include "core/base/Text.h"

namespace kv {
namespace {

TEST(TextTest, Utf8RoundTripKeepsCjkAndAstralCharacters) {
  // The four-byte sequence at the end must become the surrogate pair of U+1F600 and turn back into
  // the same bytes.
  const std::string utf8 = "按键正常,Ctrl,A \xF0\x9F\x98\x80";
  const Text text = FromUtf8(utf8);
  EXPECT_EQ(text, u"按键正常,Ctrl,A \U0001F600");
  EXPECT_EQ(ToUtf8(text), utf8);
}

TEST(TextTest, MalformedSequencesBecomeReplacementCharacters) {
  struct Case { std::string in; Text out; };
  const Case cases[] = {
      {"a\xFF" "b", u"a\uFFFDb"},             // invalid lead byte
      {"\xE6\x8C", u"\uFFFD\uFFFD"},          // truncated sequence
      {"\xC0\xAF", u"\uFFFD\uFFFD"},          // overlong '/'
      {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},  // encoded surrogate
  };
  for (const auto& c : cases) EXPECT_EQ(FromUtf8(c.in), c.out) << c.in;
  // A lone high surrogate is written as the three UTF-8 bytes of U+FFFD, followed by the x.
  EXPECT_EQ(ToUtf8(Text(1, char16_t(0xD800)) + u"x"), "\xEF\xBF\xBDx");
}

TEST(TextTest, AsciiUpperLeavesOtherLettersAlone) {
  EXPECT_EQ(AsciiUpper(u"ab[Zz]é中"), u"AB[ZZ]é中");
}

}  // namespace
}  // namespace kv

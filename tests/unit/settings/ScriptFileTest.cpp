/*
 * Tests the script file codec. EncodeScriptFile turns a list of lines into bytes. DecodeScriptFile
 * turns bytes back into lines and reports the encoding it chose, a status and flags for any damage
 * it repaired. Writing is checked to produce one UTF-16LE byte order mark, then every line ending
 * in CRLF. Reading picks UTF-16LE, UTF-16BE or UTF-8 from a mark; with no mark it falls back to
 * the code page object passed in. ReadScriptFile adds a file store lookup on top and turns each
 * store failure into a status. Many tests round-trip through both functions, so a change on either
 * side shows here.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "FakeAnsiCodePage.h"
#include "FakeFileStore.h"
#include "SettingsTestSupport.h"
#include "core/settings/ScriptFile.h"

namespace kv {
namespace {

// Expected lines for the encoding cases and the store test; they must match EncodingCases' text
// line for line, including the comma layout and the decimal.
const std::vector<Text> kThreeLines = {u"按键,A,1,前台,0.5", u"延时,2", u"鼠标左单击,10,20"};

TEST(ScriptFileWriting, WritesMarkThenEveryLineWithCrLfInUtf16Le) {
  // The mark is added once by hand, so each Utf16LeBytes call passes false to keep a second mark
  // out of the middle; no empty line follows the final CRLF.
  const std::string expected =
      std::string("\xFF\xFE", 2) + Utf16LeBytes(u"按键,A,1,前台,0.5\r\n", false) +
      Utf16LeBytes(u"延时,2\r\n", false) + Utf16LeBytes(u"鼠标左单击,10,20\r\n", false);
  EXPECT_EQ(EncodeScriptFile(kThreeLines), expected);
  // Spot-check the layout by hand: 按 is U+6309, so its bytes are 09 63.
  const std::string bytes = EncodeScriptFile(kThreeLines);
  // Compares the first four bytes literally rather than through Utf16LeBytes: the two mark bytes,
  // then the first UTF-16 unit low byte first.
  EXPECT_EQ(bytes.substr(0, 4), std::string("\xFF\xFE\x09\x63", 4));
  // The last line also ends in CR LF as two 16-bit units, so a writer that skipped the final break
  // would fail here.
  EXPECT_EQ(bytes.substr(bytes.size() - 4), std::string("\r\0\n\0", 4));
}

TEST(ScriptFileWriting, AnEmptyListIsTheMarkAlone) {
  // With no lines there is no CRLF at all, only the two mark bytes.
  EXPECT_EQ(EncodeScriptFile({}), std::string("\xFF\xFE", 2));
}

TEST(ScriptFileWriting, BreaksInsideALineBecomeBlanksSoTheLineCountSurvives) {
  FakeAnsiCodePage936 ansi;
  // The first line holds CR, LF, U+2028 and a NUL, each of which the reader treats as a break or
  // an end. The writer must turn each into a space, so the round trip yields exactly two lines and
  // the NUL does not cut off "f".
  const std::vector<Text> lines = {Text(u"a\rb\nc\u2028d") + u'\0' + u"e", u"f"};
  const ScriptFileText read = DecodeScriptFile(EncodeScriptFile(lines), ansi);
  EXPECT_EQ(read.lines, (std::vector<Text>{u"a b c d e", u"f"}));
}

// One byte image of the shared text, plus the encoding DecodeScriptFile should report for it; name
// only labels the test.
struct EncodingCase {
  const char* name;
  std::string bytes;
  TextEncoding encoding;
};

// Lets gtest print a failing case by its name instead of dumping the bytes of the string.
void PrintTo(const EncodingCase& c, std::ostream* os) {
  std::ostream& out = *os;
  out << c.name;
}

// The text ends in CRLF, so the decoder must not turn the final break into a fourth, empty line.
// The code page case carries no mark, which is the only route to Ansi.
std::vector<EncodingCase> EncodingCases() {
  const Text text = u"按键,A,1,前台,0.5\r\n延时,2\r\n鼠标左单击,10,20\r\n";
  return {
      {"Utf16LeWithMark", Utf16LeBytes(text), TextEncoding::Utf16Le},
      {"Utf16BeWithMark", Utf16BeBytes(text), TextEncoding::Utf16Be},
      {"Utf8WithMark", "\xEF\xBB\xBF" + ToUtf8(text), TextEncoding::Utf8},
      {"CodePage936WithoutMark", EncodeCodePage936(text), TextEncoding::Ansi},
  };
}

class ScriptFileEncodings : public ::testing::TestWithParam<EncodingCase> {};

// A clean file must decode with status Read and with none of the damage indicators set, whatever
// its encoding.
TEST_P(ScriptFileEncodings, ReadToTheSameLines) {
  FakeAnsiCodePage936 ansi;
  const ScriptFileText read = DecodeScriptFile(GetParam().bytes, ansi);
  EXPECT_EQ(read.status, ScriptReadStatus::Read);
  EXPECT_EQ(read.encoding, GetParam().encoding);
  EXPECT_EQ(read.lines, kThreeLines);
  EXPECT_FALSE(read.endedAtNul || read.oddByteCount || read.unpairedSurrogates != 0);
}

// gtest accepts only letters, digits and underscores in parameter names, so each name field must
// stay a plain identifier.
INSTANTIATE_TEST_SUITE_P(Marks, ScriptFileEncodings, ::testing::ValuesIn(EncodingCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ScriptFileReading, UtfEightWithoutMarkIsReadAsTheAnsiCodePage) {
  // No mark means the system code page, even where the bytes happen to be UTF-8.
  FakeAnsiCodePage936 ansi;
  // The UTF-8 bytes of one CJK character go through the 936 code page because there is no mark;
  // only inequality is checked, not what the bytes become.
  const ScriptFileText read = DecodeScriptFile(ToUtf8(u"按"), ansi);
  EXPECT_EQ(read.encoding, TextEncoding::Ansi);
  EXPECT_NE(read.lines, std::vector<Text>{u"按"});
}

// text is encoded as UTF-16LE and must split into exactly lines.
struct BreakCase {
  const char* name;
  Text text;
  std::vector<Text> lines;
};

void PrintTo(const BreakCase& c, std::ostream* os) {
  std::ostream& out = *os;
  out << c.name;
}

class ScriptFileLineBreaks : public ::testing::TestWithParam<BreakCase> {};

TEST_P(ScriptFileLineBreaks, SplitAsWritten) {
  FakeAnsiCodePage936 ansi;
  EXPECT_EQ(DecodeScriptFile(Utf16LeBytes(GetParam().text), ansi).lines, GetParam().lines);
}

// CR, LF, CRLF and U+2028 each end a line, and CRLF counts once only when LF directly follows CR,
// so CR CR LF and LF CR are two breaks each. A final break adds no empty line, yet a lone break
// yields one empty line, and whitespace-only lines are kept.
INSTANTIATE_TEST_SUITE_P(
    Forms, ScriptFileLineBreaks,
    ::testing::Values(BreakCase{"CrLf", u"a\r\nb", {u"a", u"b"}},
                      BreakCase{"Lf", u"a\nb\n", {u"a", u"b"}},
                      BreakCase{"Cr", u"a\rb\r", {u"a", u"b"}},
                      BreakCase{"LineSeparator", u"a\u2028b", {u"a", u"b"}},
                      BreakCase{"Mixed", u"a\r\n\nb\rc", {u"a", u"", u"b", u"c"}},
                      BreakCase{"CrThenCrLfIsTwoBreaks", u"a\r\r\nb", {u"a", u"", u"b"}},
                      BreakCase{"LfCrIsTwoBreaks", u"a\n\rb", {u"a", u"", u"b"}},
                      BreakCase{"NoFinalBreak", u"a", {u"a"}}, BreakCase{"EmptyFile", u"", {}},
                      BreakCase{"OneBreakIsOneEmptyLine", u"\r\n", {u""}},
                      BreakCase{"BlankLinesKept", u" \r\n\r\n", {u" ", u""}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ScriptFileReading, ANulEndsTheTextAndSaysSo) {
  FakeAnsiCodePage936 ansi;
  // Everything after the first NUL is dropped, later breaks included: c and d never appear, and
  // endedAtNul records the cut.
  const ScriptFileText read =
      DecodeScriptFile(Utf16LeBytes(Text(u"a\r\nb") + u'\0' + u"c\r\nd"), ansi);
  EXPECT_EQ(read.lines, (std::vector<Text>{u"a", u"b"}));
  EXPECT_TRUE(read.endedAtNul);
  // The length 6 is passed explicitly: mark, x, the zero byte, y; built from the literal alone,
  // the string would stop at the zero.
  const ScriptFileText utf8 = DecodeScriptFile(std::string("\xEF\xBB\xBFx\0y", 6), ansi);
  EXPECT_EQ(utf8.lines, std::vector<Text>{u"x"});
}

TEST(ScriptFileReading, AnOddByteCountEndsInAReplacementCharacter) {
  FakeAnsiCodePage936 ansi;
  // A 2-byte mark plus 4 bytes for "ab", plus 'c', leaves one byte over, which becomes U+FFFD at
  // the end of the last line.
  const ScriptFileText read = DecodeScriptFile(Utf16LeBytes(u"ab") + "c", ansi);
  EXPECT_EQ(read.lines, std::vector<Text>{u"ab\uFFFD"});
  EXPECT_TRUE(read.oddByteCount);
  // The mark alone plus one byte.
  EXPECT_EQ(DecodeScriptFile(std::string("\xFE\xFF\x41", 3), ansi).lines,
            std::vector<Text>{u"\uFFFD"});
}

// repaired is the expected unpairedSurrogates count, one for each lone half replaced by U+FFFD.
struct SurrogateCase {
  const char* name;
  Text text;
  Text line;
  std::size_t repaired;
};

void PrintTo(const SurrogateCase& c, std::ostream* os) {
  std::ostream& out = *os;
  out << c.name;
}

class ScriptFileSurrogates : public ::testing::TestWithParam<SurrogateCase> {};

TEST_P(ScriptFileSurrogates, OnlyPairsSurvive) {
  FakeAnsiCodePage936 ansi;
  // Each case is decoded in both byte orders, so pairing is checked on code units after byte
  // swapping, not on raw bytes.
  for (const std::string& bytes : {Utf16LeBytes(GetParam().text), Utf16BeBytes(GetParam().text)}) {
    const ScriptFileText read = DecodeScriptFile(bytes, ansi);
    ASSERT_EQ(read.lines.size(), 1u);
    EXPECT_EQ(read.lines[0], GetParam().line);
    EXPECT_EQ(read.unpairedSurrogates, GetParam().repaired);
  }
}

// A high half is kept only when a low half follows directly. At the end, before a break, or with a
// low half before it, it is replaced, and a lone low half is replaced too. In Reversed both halves
// are lone, giving 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptFileSurrogates,
    ::testing::Values(
        SurrogateCase{"Pair", u"a\U0001F600b", u"a\U0001F600b", 0},
        SurrogateCase{"LoneHighAtEnd", Text(u"a") + char16_t(0xD83D), u"a\uFFFD", 1},
        SurrogateCase{"LoneLow", Text(u"a") + char16_t(0xDE00) + u"b", u"a\uFFFDb", 1},
        SurrogateCase{"Reversed", Text(1, char16_t(0xDE00)) + char16_t(0xD83D), u"\uFFFD\uFFFD", 2},
        SurrogateCase{"HighBeforeBreak", Text(u"x") + char16_t(0xD83D) + u"\r\n", u"x\uFFFD", 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ScriptFileReading, HostileSizesGiveAClearResult) {
  FakeAnsiCodePage936 ansi;
  // Far past the limit: the whole input must be refused with no lines rather than partly decoded.
  const std::string fiftyMegabytes(50u * 1024 * 1024, 'a');
  const ScriptFileText huge = DecodeScriptFile(fiftyMegabytes, ansi);
  EXPECT_EQ(huge.status, ScriptReadStatus::TooLarge);
  EXPECT_TRUE(huge.lines.empty());
  // The limit is inclusive: exactly kMaxScriptFileBytes still reads, one byte more is TooLarge.
  EXPECT_EQ(DecodeScriptFile(std::string(kMaxScriptFileBytes + 1, 'a'), ansi).status,
            ScriptReadStatus::TooLarge);
  EXPECT_EQ(DecodeScriptFile(std::string(kMaxScriptFileBytes, 'a'), ansi).status,
            ScriptReadStatus::Read);
}

TEST(ScriptFileReading, ManyLinesAreAllRead) {
  // Refusing a script longer than the runner holds is the runner's decision;
  // the reader hands over every line.
  FakeAnsiCodePage936 ansi;
  std::vector<Text> lines;
  // The digit cycles with i, e.g. i = 13 gives "延时,3"; the round trip must return all 2000 lines
  // in order.
  for (int i = 0; i < 2000; ++i) lines.push_back(u"延时," + Text(1, char16_t(u'0' + i % 10)));
  const ScriptFileText read = DecodeScriptFile(EncodeScriptFile(lines), ansi);
  EXPECT_EQ(read.lines, lines);
}

TEST(ScriptFileReading, FileStatesOfTheStoreAreKeptApart) {
  FakeFileStore files;
  FakeAnsiCodePage936 ansi;
  files.AddFile(u"C:\\S\\ok.vks", EncodeScriptFile(kThreeLines));
  files.AddFile(u"C:\\S\\locked.vks", EncodeScriptFile(kThreeLines));
  // The file exists but is marked unreadable, which must come back as Unreadable rather than
  // Missing.
  files.unreadableFiles.insert(FakeFileStore::Folded(u"C:\\S\\locked.vks"));
  // Just over kMaxScriptFileBytes, so this file is reported as TooLarge, not Unreadable.
  files.AddFile(u"C:\\S\\big.vks", std::string(kMaxScriptFileBytes + 2, 'x'));

  // The path differs from the stored one only in letter case, so the lookup must match regardless
  // of case.
  const ScriptFileText ok = ReadScriptFile(files, ansi, u"c:\\s\\OK.VKS");
  EXPECT_EQ(ok.status, ScriptReadStatus::Read);
  EXPECT_EQ(ok.lines, kThreeLines);
  EXPECT_EQ(ReadScriptFile(files, ansi, u"C:\\S\\locked.vks").status, ScriptReadStatus::Unreadable);
  EXPECT_EQ(ReadScriptFile(files, ansi, u"C:\\S\\big.vks").status, ScriptReadStatus::TooLarge);
  EXPECT_EQ(ReadScriptFile(files, ansi, u"C:\\S\\none.vks").status, ScriptReadStatus::Missing);
}

}  // namespace
}  // namespace kv

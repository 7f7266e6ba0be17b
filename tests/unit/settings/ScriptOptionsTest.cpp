/*
 * Tests how script options are read from and written to a script settings file through
 * SettingsAccess. ReadScriptOptions gives the default for any option that is missing or malformed.
 * ScriptOptionWrites and WriteOption produce writes that read back equal. ReadScriptLanguage
 * returns the stored language as text, with a default when none is stored.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "FakeAnsiCodePage.h"
#include "FakeFileStore.h"
#include "SettingsTestSupport.h"
#include "core/settings/ScriptOptions.h"

namespace kv {
namespace {

class ScriptOptionsTest : public ::testing::Test {
 protected:
  ScriptOptionsTest() { files.AddFolder(u"C:\\App\\script"); }
  // Replaces the file with iniText on each call, so each read sees only the text the test gives.
  ScriptOptions Read(const Text& iniText) {
    files.AddFile(kFile, Utf16LeBytes(iniText));
    return ReadScriptOptions(settings, kFile);
  }
  static constexpr const char16_t* kFile = u"C:\\App\\script\\ScriptConfig.ini";
  FakeFileStore files;
  FakeAnsiCodePage936 ansi;
  SettingsAccess settings{files, ansi, u"C:\\App"};
};

TEST_F(ScriptOptionsTest, AMissingFileReadsAsAllOff) {
  EXPECT_EQ(ReadScriptOptions(settings, kFile), ScriptOptions{});
}

TEST_F(ScriptOptionsTest, EveryOptionReadsFromItsOwnKey) {
  const ScriptOptions options = Read(
      u"[ColorFindPict]\r\nYesNo=1\r\n[SetFindPictRang]\r\nr_color=10\r\ng_color=20\r\n"
      u"b_color=255\r\n[FliteSysKey]\r\nAltTab=1\r\nAltEsc=0\r\nCtrlEsc=1\r\nAltF4=0\r\n"
      u"AltSpace=1\r\nLRwin=1\r\n[DbClickSleepTime]\r\nVal=0.05\r\n[AutoAddRandom]\r\nVal=1\r\n"
      u"[IsUseHouTaiFindImage]\r\nval=1\r\n[AutoChangScriptSendType]\r\nval=0\r\n"
      u"[ChangExeType]\r\nval=1\r\n[schckbx1]\r\nval=1\r\n");
  ScriptOptions expected;
  expected.colorFindPict = true;
  expected.tolerance = {10, 20, 255};
  // The six flags follow the key order AltTab, AltEsc, CtrlEsc, AltF4, AltSpace, LRwin.
  expected.fliteSysKey = {true, false, true, false, true, true};
  expected.dbClickSleepTime = 0.05;
  expected.autoAddRandom = true;
  expected.isUseHouTaiFindImage = true;
  expected.changExeType = true;
  expected.schckbx1 = true;
  EXPECT_EQ(options, expected);
}

struct TickCase {
  const char16_t* value;
  bool ticked;
};

void PrintTo(const TickCase& c, std::ostream* os) {
  std::ostream& out = *os;
  out << "\"" << ToUtf8(c.value) << "\"";
}

class TickValues : public ScriptOptionsTest, public ::testing::WithParamInterface<TickCase> {};

TEST_P(TickValues, OnlyOneTicks) {
  EXPECT_EQ(Read(Text(u"[AutoAddRandom]\r\nVal=") + GetParam().value + u"\r\n").autoAddRandom,
            GetParam().ticked);
}

// Only 1 ticks, after trimming spaces and surrounding quotes; leading zeros, words, other digits,
// empty text and the full-width digit do not.
INSTANTIATE_TEST_SUITE_P(Values, TickValues,
                         ::testing::Values(TickCase{u"1", true}, TickCase{u" 1 ", true},
                                           TickCase{u"\"1\"", true}, TickCase{u"0", false},
                                           TickCase{u"01", false}, TickCase{u"true", false},
                                           TickCase{u"2", false}, TickCase{u"", false},
                                           TickCase{u"１", false}));

struct NumberCase {
  const char16_t* tolerance;
  int red;
  const char16_t* pause;
  double seconds;
};

void PrintTo(const NumberCase& c, std::ostream* os) {
  std::ostream& out = *os;
  out << ToUtf8(c.tolerance) << " " << ToUtf8(c.pause);
}

class NumberValues : public ScriptOptionsTest, public ::testing::WithParamInterface<NumberCase> {};

TEST_P(NumberValues, ReadAsNumbersOrZero) {
  const ScriptOptions options =
      Read(Text(u"[SetFindPictRang]\r\nr_color=") + GetParam().tolerance +
           u"\r\n[DbClickSleepTime]\r\nVal=" + GetParam().pause + u"\r\n");
  EXPECT_EQ(options.tolerance.red, GetParam().red);
  EXPECT_EQ(options.dbClickSleepTime, GetParam().seconds);
}

// Tolerance values above 255 become 255, but negatives, fractions, text, empty text and values too
// large to parse become 0. The pause reads as 0 when it is negative, uses a decimal comma,
// overflows, is NaN or is empty.
INSTANTIATE_TEST_SUITE_P(
    Values, NumberValues,
    ::testing::Values(NumberCase{u"12", 12, u"0.5", 0.5}, NumberCase{u"300", 255, u"2", 2},
                      NumberCase{u"-5", 0, u"-1", 0}, NumberCase{u"abc", 0, u"0,5", 0},
                      NumberCase{u"99999999999999999999", 0, u"1e400", 0},
                      NumberCase{u"", 0, u"NAN", 0}, NumberCase{u"1.5", 0, u"", 0}));

TEST_F(ScriptOptionsTest, WrittenOptionsReadBackTheSame) {
  ScriptOptions options;
  options.colorFindPict = true;
  options.tolerance = {1, 2, 3};
  options.fliteSysKey = {false, true, false, true, false, true};
  options.dbClickSleepTime = 0.01;
  options.autoChangScriptSendType = true;
  options.schckbx1 = true;
  // 1046 is written as the language and read back as the text "1046".
  ASSERT_TRUE(settings.WriteSettings(kFile, ScriptOptionWrites(options, 1046)));
  EXPECT_EQ(ReadScriptOptions(settings, kFile), options);
  EXPECT_EQ(ReadScriptLanguage(settings, kFile), u"1046");
  // The pause is stored in its short form 0.01, so the file stays readable.
  EXPECT_EQ(settings.ReadSetting(u"DbClickSleepTime", u"Val", u"", kFile), u"0.01");
  // Options left at their defaults are still written, as 0.
  EXPECT_EQ(settings.ReadSetting(u"AutoAddRandom", u"Val", u"", kFile), u"0");
}

TEST_F(ScriptOptionsTest, SingleOptionsAreWrittenAtOnce) {
  // WriteOption writes one key at once; true then false shows that each write overwrites the last.
  ASSERT_TRUE(WriteOption(settings, kFile, kChangExeTypeKey, true));
  EXPECT_TRUE(ReadScriptOptions(settings, kFile).changExeType);
  ASSERT_TRUE(WriteOption(settings, kFile, kChangExeTypeKey, false));
  EXPECT_FALSE(ReadScriptOptions(settings, kFile).changExeType);
}

TEST_F(ScriptOptionsTest, TheScriptLanguageDefaultsToChinese) {
  // With no file, the language reads as 2052, the value the import language check treats as a
  // match for 2052.
  EXPECT_EQ(ReadScriptLanguage(settings, kFile), u"2052");
}

}  // namespace
}  // namespace kv

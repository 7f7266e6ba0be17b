/*
 * Tests the start-up choices made through a settings file: which interface language index to use,
 * and whether to offer a desktop shortcut. ChooseInterfaceLanguage reads or stores
 * DefaultLang/val, and SavedLanguageIndex only reads it. OfferDesktopShortcut keeps the answer in
 * CreateIcon/IsYN. Each test starts from an empty fake folder C:\App, so the first call is always
 * a first start.
 */
#include <gtest/gtest.h>

#include <string>

#include "FakeAnsiCodePage.h"
#include "FakeFileStore.h"
#include "SettingsTestSupport.h"
#include "core/settings/StartUpSettings.h"

namespace kv {
namespace {

class StartUpSettingsTest : public ::testing::Test {
 protected:
  StartUpSettingsTest() { files.AddFolder(u"C:\\App"); }
  // Index 0 always counts as present; the other indexes count as present only when
  // englishFileExists.
  int Choose(int systemId, bool englishFileExists) {
    return ChooseInterfaceLanguage(settings, kFile, systemId,
                                   [&](int index) { return index == 0 || englishFileExists; });
  }
  // Counts shortcut creations and questions separately; the question returns answerYes.
  void Offer(bool answerYes) {
    OfferDesktopShortcut(
        settings, kFile, [&] { ++shortcuts; },
        [&] {
          ++questions;
          return answerYes;
        });
  }
  static constexpr const char16_t* kFile = u"C:\\App\\HotKey.ini";
  FakeFileStore files;
  FakeAnsiCodePage936 ansi;
  SettingsAccess settings{files, ansi, u"C:\\App"};
  int shortcuts = 0;
  int questions = 0;
};

TEST_F(StartUpSettingsTest, TheFirstStartStoresTheSystemLanguage) {
  // With nothing stored, system id 2052 gives index 0 and is written back as the stored language.
  EXPECT_EQ(Choose(2052, true), 0);
  EXPECT_EQ(settings.ReadSetting(u"DefaultLang", u"val", u"", kFile), u"2052");
}

TEST_F(StartUpSettingsTest, AnUnknownSystemLanguageIsEnglishWhenItsFileExists) {
  EXPECT_EQ(Choose(1041, true), 1);
  EXPECT_EQ(settings.ReadSetting(u"DefaultLang", u"val", u"", kFile), u"1041");
  // The stored 1041 stays, but without the English file the choice falls to 0.
  EXPECT_EQ(Choose(1041, false), 0);
}

TEST_F(StartUpSettingsTest, AStoredLanguageWinsOverTheSystem) {
  settings.WriteSetting(u"DefaultLang", u"val", kFile, u"1046");
  EXPECT_EQ(ChooseInterfaceLanguage(settings, kFile, 2052, [](int) { return true; }), 2);
  settings.WriteSetting(u"DefaultLang", u"val", kFile, u"garbage");
  // An unreadable stored value gives index 1 here, not the system's 0.
  EXPECT_EQ(ChooseInterfaceLanguage(settings, kFile, 2052, [](int) { return true; }), 1);
}

// The other windows read the stored language without writing anything: a
// missing value is Chinese, and a language without its file is Chinese too.
TEST_F(StartUpSettingsTest, TheSavedLanguageIsReadWithoutTheFirstStartWrite) {
  const auto onlyChinese = [](int index) { return index == 0; };
  const auto all = [](int) { return true; };
  EXPECT_EQ(SavedLanguageIndex(settings, kFile, all), 0);
  // Reading alone creates no settings file.
  EXPECT_FALSE(files.HasFile(kFile));
  for (const char16_t* id : {u"1033", u"1046", u"1041"}) {
    settings.WriteSetting(u"DefaultLang", u"val", kFile, id);
    EXPECT_EQ(SavedLanguageIndex(settings, kFile, onlyChinese), 0);
  }
  settings.WriteSetting(u"DefaultLang", u"val", kFile, u"1046");
  EXPECT_EQ(SavedLanguageIndex(settings, kFile, all), 2);
}

TEST_F(StartUpSettingsTest, TheShortcutQuestionIsAskedOnceAndNoStopsLaterShortcuts) {
  Offer(false);
  // Even the start answered No creates one shortcut; the stored "0" then stops both the question
  // and the shortcut.
  EXPECT_EQ(shortcuts, 1);
  EXPECT_EQ(questions, 1);
  EXPECT_EQ(settings.ReadSetting(u"CreateIcon", u"IsYN", u"", kFile), u"0");
  Offer(true);
  EXPECT_EQ(shortcuts, 1);
  EXPECT_EQ(questions, 1);
}

TEST_F(StartUpSettingsTest, AfterYesEveryStartCreatesTheShortcutWithoutAsking) {
  Offer(true);
  Offer(true);
  EXPECT_EQ(shortcuts, 2);
  // Only the first start asks; the stored "1" makes later starts create the shortcut directly.
  EXPECT_EQ(questions, 1);
  EXPECT_EQ(settings.ReadSetting(u"CreateIcon", u"IsYN", u"", kFile), u"1");
}

}  // namespace
}  // namespace kv

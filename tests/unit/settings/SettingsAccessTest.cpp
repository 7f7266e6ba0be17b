/*
 * Tests SettingsAccess, which reads and writes ini-style settings through a file store, with the
 * program folder as its base. Each call makes the program folder current, resolves relative names
 * against it and creates missing folders, throwing SettingsFolderError when it cannot. Nothing is
 * cached, so every call rereads the file. Writes rewrite the whole file as UTF-16LE with a mark
 * and keep its other content. A failed write, or a file that could not be read, leaves the file on
 * disk untouched.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakeAnsiCodePage.h"
#include "FakeFileStore.h"
#include "SettingsTestSupport.h"
#include "core/settings/SettingsAccess.h"

namespace kv {
namespace {

class SettingsAccessTest : public ::testing::Test {
 protected:
  SettingsAccessTest() { files.AddFolder(u"C:\\App"); }
  FakeFileStore files;
  FakeAnsiCodePage936 ansi;
  // The trailing backslash is dropped: the current folder is expected to be C:\App.
  SettingsAccess settings{files, ansi, u"C:\\App\\"};
};

TEST_F(SettingsAccessTest, AMissingFileOrKeyReadsAsTheDefault) {
  EXPECT_EQ(settings.ReadSetting(u"skin", u"name", u"Ubuntu", u"HotKey.ini"), u"Ubuntu");
  files.AddFile(u"C:\\App\\HotKey.ini", Utf16LeBytes(u"[skin]\r\nname=Dark\r\n"));
  EXPECT_EQ(settings.ReadSetting(u"skin", u"other", u"x", u"HotKey.ini"), u"x");
  EXPECT_EQ(settings.ReadSetting(u"skin", u"name", u"Ubuntu", u"HotKey.ini"), u"Dark");
}

TEST_F(SettingsAccessTest, EveryCallFirstMakesTheProgramFolderCurrent) {
  settings.ReadSetting(u"a", u"b", u"", u"HotKey.ini");
  // WriteSetting takes the file before the value, unlike ReadSetting's default-then-file order.
  settings.WriteSetting(u"a", u"b", u"C:\\x\\s.ini", u"1");
  settings.ReadKeyNames(u"a", u"HotKey.ini");
  settings.DeleteSetting(u"a", u"b", u"HotKey.ini");
  EXPECT_EQ(files.currentFolders, std::vector<Text>(4, u"C:\\App"));
}

TEST_F(SettingsAccessTest, RelativeNamesResolveAgainstTheProgramFolder) {
  ASSERT_TRUE(settings.WriteSetting(u"DefaultLang", u"val", u"script\\ScriptConfig.ini", u"1033"));
  EXPECT_TRUE(files.HasFile(u"C:\\App\\script\\ScriptConfig.ini"));
  EXPECT_EQ(settings.ReadSetting(u"DefaultLang", u"val", u"", u".\\script\\scriptconfig.ini"),
            u"1033");
}

TEST_F(SettingsAccessTest, MissingFoldersAreCreatedEvenForAReadAndAFailureThrows) {
  files.AddFolder(u"D:\\");
  settings.ReadSetting(u"a", u"b", u"", u"D:\\deep\\er\\s.ini");
  EXPECT_TRUE(files.FolderExists(u"D:\\deep\\er"));

  files.refusedFolders.insert(FakeFileStore::Folded(u"C:\\App\\locked"));
  // A refused folder throws for reads and writes alike, including paths nested below it.
  EXPECT_THROW(settings.ReadSetting(u"a", u"b", u"", u"locked\\s.ini"), SettingsFolderError);
  EXPECT_THROW(settings.WriteSetting(u"a", u"b", u"locked\\sub\\s.ini", u"1"), SettingsFolderError);
  try {
    settings.WriteSetting(u"a", u"b", u"locked\\s.ini", u"1");
  } catch (const SettingsFolderError& error) {
    // Folder() names the folder that could not be created, not the settings file.
    EXPECT_EQ(error.Folder(), u"C:\\App\\locked");
  }
  EXPECT_FALSE(files.HasFile(u"C:\\App\\locked\\s.ini"));
}

TEST_F(SettingsAccessTest, NothingIsCachedBetweenCalls) {
  files.AddFile(u"C:\\App\\HotKey.ini", Utf16LeBytes(u"[HotKey]\r\nIsDisp=0\r\n"));
  EXPECT_EQ(settings.ReadSetting(u"HotKey", u"IsDisp", u"0", u"HotKey.ini"), u"0");
  files.AddFile(u"C:\\App\\HotKey.ini", Utf16LeBytes(u"[HotKey]\r\nIsDisp=1\r\n"));
  EXPECT_EQ(settings.ReadSetting(u"HotKey", u"IsDisp", u"0", u"HotKey.ini"), u"1");
}

TEST_F(SettingsAccessTest, WritesKeepTheRestOfTheFileAndUseUtf16WithAMark) {
  // The old file is code page 936 with no mark. After the write it is UTF-16LE with a mark, and
  // its comment line is kept. The section matches regardless of case, so the key joins [HotKey].
  files.AddFile(u"C:\\App\\HotKey.ini", EncodeCodePage936(u"; 按键\r\n[HotKey]\r\nkey=65\r\n"));
  ASSERT_TRUE(settings.WriteSetting(u"hotkey", u"IsDisp", u"HotKey.ini", u"1"));
  EXPECT_EQ(files.Bytes(u"C:\\App\\HotKey.ini"),
            Utf16LeBytes(u"; 按键\r\n[HotKey]\r\nkey=65\r\nIsDisp=1\r\n"));
}

TEST_F(SettingsAccessTest, AFailedWriteLeavesTheGoodFileWhole) {
  const std::string good = Utf16LeBytes(u"[a]\r\nx=1\r\n");
  files.AddFile(u"C:\\App\\s.ini", good);
  files.diskFull = true;
  // Both values go in one rewrite; with the disk full neither lands and the old bytes remain.
  EXPECT_FALSE(settings.WriteSettings(u"s.ini", {{u"a", u"x", u"2"}, {u"a", u"y", u"3"}}));
  EXPECT_EQ(files.Bytes(u"C:\\App\\s.ini"), good);
}

TEST_F(SettingsAccessTest, AnUnreadableOrOversizedFileIsNeverOverwritten) {
  files.AddFile(u"C:\\App\\locked.ini", Utf16LeBytes(u"[a]\r\nx=1\r\n"));
  files.unreadableFiles.insert(FakeFileStore::Folded(u"C:\\App\\locked.ini"));
  files.AddFile(u"C:\\App\\big.ini", std::string(kMaxSettingsFileBytes + 1, ' '));
  for (const char16_t* name : {u"locked.ini", u"big.ini"}) {
    EXPECT_EQ(settings.ReadSetting(u"a", u"x", u"default", name), u"default");
    EXPECT_FALSE(settings.WriteSetting(u"a", u"x", name, u"2"));
    EXPECT_FALSE(settings.DeleteSetting(u"a", u"x", name));
  }
  // replacements counts whole-file rewrites; zero shows no write was even attempted.
  EXPECT_EQ(files.replacements, 0);
}

TEST_F(SettingsAccessTest, DeletingRewritesOnlyWhenThereIsSomethingToDelete) {
  files.AddFile(u"C:\\App\\s.ini",
                Utf16LeBytes(u"[sound]\r\na.wav=.\\a.wav\r\nb.wav=.\\b.wav\r\n"));
  // The key matches regardless of case.
  EXPECT_TRUE(settings.DeleteSetting(u"sound", u"A.WAV", u"s.ini"));
  EXPECT_EQ(settings.ReadKeyNames(u"sound", u"s.ini"), std::vector<Text>{u"b.wav"});
  // Deleting an absent key, or from a missing file, reports success without rewriting; only the
  // first delete counts as a replacement.
  EXPECT_TRUE(settings.DeleteSetting(u"sound", u"absent", u"s.ini"));
  EXPECT_TRUE(settings.DeleteSetting(u"sound", u"a.wav", u"none.ini"));
  EXPECT_EQ(files.replacements, 1);
}

}  // namespace
}  // namespace kv

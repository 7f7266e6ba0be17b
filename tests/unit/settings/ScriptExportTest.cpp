/*
 * Tests ExportScript through ScriptFolderFixture, whose fake window supplies the lines, sound and
 * image names, options and chosen path, while the in-memory store holds the files. An export
 * writes the encoded script, copies listed resources that exist into the script's folder, writes
 * the settings to SaveToscriptFileName.ini there and makes that file the working config. The tests
 * check each outcome and what stays on disk when a step fails.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "ScriptFolderFixture.h"
#include "core/settings/PathText.h"
#include "core/settings/ScriptExport.h"
#include "core/settings/ScriptFile.h"

namespace kv {
namespace {

// Three script lines, compared with the written file through EncodeScriptFile.
const std::vector<Text> kLines = {u"按键,A,1,前台,0.5", u"延时,2", u"鼠标左单击,10,20"};

class ScriptExportTest : public ScriptFolderFixture {
 protected:
  // Each test starts with these lines, one sound on disk at C:\App\snd\a.wav, and its key stored
  // as a ".\" path in the working config.
  ScriptExportTest() {
    window.lines = kLines;
    files.AddFile(u"C:\\App\\snd\\a.wav", "RIFFa");
    settings.WriteSetting(u"sound", u"a.wav", settingsFiles.WorkingScriptConfig(),
                          u".\\snd\\a.wav");
    window.sounds = {u"a.wav"};
  }
  // Makes the chosen path the window's answer to the export dialog and runs the export with the
  // fixture's context.
  ExportResult ExportTo(const Text& path) {
    files.AddFolder(FolderOf(path));  // the dialog offers existing folders only
    window.exportPath = path;
    return ExportScript(context);
  }
};

// "run" gets ".vks", the settings land beside it and become the working config, and success shows
// no message.
TEST_F(ScriptExportTest, WritesScriptAndSettingsBesideIt) {
  const ExportResult result = ExportTo(u"C:\\S\\run");
  EXPECT_EQ(result.outcome, ExportOutcome::Exported);
  EXPECT_EQ(files.Bytes(u"C:\\S\\run.vks"), EncodeScriptFile(kLines));
  EXPECT_TRUE(files.HasFile(u"C:\\S\\SaveToscriptFileName.ini"));
  EXPECT_EQ(settingsFiles.WorkingScriptConfig(), u"C:\\S\\SaveToscriptFileName.ini");
  EXPECT_TRUE(window.messages.empty());
}

// One export target, where the copied sound must appear and the value expected for its key.
struct StoredCase {
  const char* name;
  const char16_t* exportTo;
  const char16_t* copy;
  const char16_t* stored;
};

void PrintTo(const StoredCase& c, std::ostream* os) {
  std::ostream& out = *os;
  out << c.name;
}

class ExportedSoundPaths : public ScriptExportTest,
                           public ::testing::WithParamInterface<StoredCase> {};

// The copy keeps the sound's bytes, and the stored value is made program-relative against C:\App,
// so "c:\app\S2" gives ".\S2\a.wav" with the chosen folder's spelling.
TEST_P(ExportedSoundPaths, CopyAndStoredPath) {
  ExportTo(GetParam().exportTo);
  EXPECT_EQ(files.Bytes(GetParam().copy), "RIFFa");
  EXPECT_EQ(Setting(u"sound", u"a.wav", settingsFiles.WorkingScriptConfig()), GetParam().stored);
}

INSTANTIATE_TEST_SUITE_P(Folders, ExportedSoundPaths,
                         ::testing::Values(StoredCase{"BelowTheProgram", u"C:\\App\\s1\\x.vks",
                                                      u"C:\\App\\s1\\a.wav", u".\\s1\\a.wav"},
                                           StoredCase{"Elsewhere", u"D:\\t\\x.vks", u"D:\\t\\a.wav",
                                                      u"D:\\t\\a.wav"},
                                           StoredCase{"TheProgramFolder", u"C:\\App\\x.vks",
                                                      u"C:\\App\\a.wav", u".\\a.wav"},
                                           StoredCase{"OtherLetterCase", u"c:\\app\\S2\\x.vks",
                                                      u"C:\\App\\s2\\a.wav", u".\\S2\\a.wav"}),
                         [](const auto& info) { return std::string(info.param.name); });

// ReadScriptOptions must give back every option; some raw keys are checked too: the delay as
// "0.25", the language 1033 from the context, and fliteSysKey[5] as key LRwin with "1".
TEST_F(ScriptExportTest, EveryOptionAndTheLanguageAreWritten) {
  window.options.changExeType = true;
  window.options.tolerance = {5, 6, 7};
  window.options.dbClickSleepTime = 0.25;
  window.options.fliteSysKey[5] = true;
  context.languageId = 1033;
  ExportTo(u"D:\\t\\x.vks");
  const Text& file = settingsFiles.WorkingScriptConfig();
  EXPECT_EQ(ReadScriptOptions(settings, file), window.options);
  EXPECT_EQ(Setting(u"DbClickSleepTime", u"Val", file), u"0.25");
  EXPECT_EQ(Setting(u"DefaultLang", u"val", file), u"1033");
  EXPECT_EQ(Setting(u"FliteSysKey", u"LRwin", file), u"1");
}

// gone.wav has a key but no file and never.wav has neither; both are left out of the new settings,
// and no message is shown.
TEST_F(ScriptExportTest, AMissingSoundIsLeftOutSilently) {
  window.sounds = {u"a.wav", u"gone.wav", u"never.wav"};
  settings.WriteSetting(u"sound", u"gone.wav", settingsFiles.WorkingScriptConfig(), u".\\gone.wav");
  ExportTo(u"D:\\t\\x.vks");
  EXPECT_EQ(settings.ReadKeyNames(u"sound", settingsFiles.WorkingScriptConfig()),
            std::vector<Text>{u"a.wav"});
  EXPECT_TRUE(window.messages.empty());
}

// Image p is copied beside the script and keyed under Image with a program-relative path; the
// sound section gets no key p.
TEST_F(ScriptExportTest, ImagesGoToTheirOwnSection) {
  files.AddFile(u"D:\\pics\\p.bmp", "BMp");
  settings.WriteSetting(u"Image", u"p", settingsFiles.WorkingScriptConfig(), u"D:\\pics\\p.bmp");
  window.images = {u"p"};
  ExportTo(u"C:\\App\\s1\\x.vks");
  EXPECT_EQ(files.Bytes(u"C:\\App\\s1\\p.bmp"), "BMp");
  EXPECT_EQ(Setting(u"Image", u"p", settingsFiles.WorkingScriptConfig()), u".\\s1\\p.bmp");
  EXPECT_EQ(Setting(u"sound", u"p", settingsFiles.WorkingScriptConfig()), u"<none>");
}

// A second export to the same folder adds to the settings already there, so a.wav from the first
// stays beside b.wav.
TEST_F(ScriptExportTest, ExportsIntoOneFolderShareItsSettings) {
  ExportTo(u"D:\\t\\one.vks");
  files.AddFile(u"C:\\App\\b.wav", "RIFFb");
  settings.WriteSetting(u"sound", u"b.wav", settingsFiles.WorkingScriptConfig(), u"C:\\App\\b.wav");
  window.sounds = {u"b.wav"};
  ExportTo(u"D:\\t\\two.vks");
  EXPECT_EQ(settings.ReadKeyNames(u"sound", u"D:\\t\\SaveToscriptFileName.ini"),
            (std::vector<Text>{u"a.wav", u"b.wav"}));
}

// After No the old file and its folder's settings stay untouched and the outcome is Cancelled.
// Then "x" without extension becomes the same x.vks, and the queued Yes lets it be replaced.
TEST_F(ScriptExportTest, AnExistingFileIsReplacedOnlyAfterYes) {
  files.AddFile(u"D:\\t\\x.vks", "old");
  window.answers = {false};
  EXPECT_EQ(ExportTo(u"D:\\t\\x.vks").outcome, ExportOutcome::Cancelled);
  EXPECT_EQ(window.questions, std::vector<Text>{u"文件已存在，是否覆盖？"});
  EXPECT_EQ(files.Bytes(u"D:\\t\\x.vks"), "old");
  EXPECT_FALSE(files.HasFile(u"D:\\t\\SaveToscriptFileName.ini"));

  window.answers = {true};
  EXPECT_EQ(ExportTo(u"D:\\t\\x").outcome, ExportOutcome::Exported);
  EXPECT_EQ(files.Bytes(u"D:\\t\\x.vks"), EncodeScriptFile(kLines));
}

// With no lines the outcome is NothingToExport; with no chosen path or an empty one it is
// Cancelled; no script is written in any case.
TEST_F(ScriptExportTest, NothingHappensWithoutLinesOrAChosenFile) {
  window.lines.clear();
  EXPECT_EQ(ExportTo(u"D:\\t\\x.vks").outcome, ExportOutcome::NothingToExport);
  window.lines = kLines;
  window.exportPath.reset();
  EXPECT_EQ(ExportScript(context).outcome, ExportOutcome::Cancelled);
  EXPECT_EQ(ExportTo(u"").outcome, ExportOutcome::Cancelled);
  EXPECT_FALSE(files.HasFile(u"D:\\t\\x.vks"));
}

// With the disk full the old script keeps its bytes, the working config stays, and one message
// names the script path.
TEST_F(ScriptExportTest, AFullDiskKeepsTheOldScriptAndTheWorkingSettings) {
  files.AddFile(u"D:\\t\\x.vks", "good old script");
  window.answers = {true};
  files.diskFull = true;
  const Text before = settingsFiles.WorkingScriptConfig();
  EXPECT_EQ(ExportTo(u"D:\\t\\x.vks").outcome, ExportOutcome::ScriptNotWritten);
  EXPECT_EQ(files.Bytes(u"D:\\t\\x.vks"), "good old script");
  EXPECT_EQ(settingsFiles.WorkingScriptConfig(), before);
  ASSERT_EQ(window.messages.size(), 1u);
  EXPECT_NE(window.messages[0].find(u"D:\\t\\x.vks"), Text::npos);
}

// An existing settings file that cannot be read makes the outcome SettingsNotWritten: its bytes
// stay, the working config does not move, and one message is shown.
TEST_F(ScriptExportTest, SettingsThatCannotBeWrittenKeepTheWorkingSettings) {
  const std::string good = Utf16LeBytes(u"[sound]\r\nold.wav=D:\\t\\old.wav\r\n");
  files.AddFile(u"D:\\t\\SaveToscriptFileName.ini", good);
  files.unreadableFiles.insert(FakeFileStore::Folded(u"D:\\t\\SaveToscriptFileName.ini"));
  const Text before = settingsFiles.WorkingScriptConfig();
  EXPECT_EQ(ExportTo(u"D:\\t\\x.vks").outcome, ExportOutcome::SettingsNotWritten);
  EXPECT_EQ(files.Bytes(u"D:\\t\\SaveToscriptFileName.ini"), good);
  EXPECT_EQ(settingsFiles.WorkingScriptConfig(), before);
  EXPECT_EQ(window.messages.size(), 1u);
}

// Failed copies do not stop the export: it still reports Exported, lists the target paths in
// filesNotCopied and shows them in one message, one per line after CR LF, while b.wav is copied
// and the working config moves.
TEST_F(ScriptExportTest, FilesThatCannotBeCopiedAreNamedInOneMessage) {
  files.AddFile(u"C:\\App\\b.wav", "RIFFb");
  files.AddFile(u"C:\\App\\c.wav", "RIFFc");
  settings.WriteSetting(u"sound", u"b.wav", settingsFiles.WorkingScriptConfig(), u".\\b.wav");
  settings.WriteSetting(u"sound", u"c.wav", settingsFiles.WorkingScriptConfig(), u".\\c.wav");
  window.sounds = {u"a.wav", u"b.wav", u"c.wav"};
  files.failingCopies = {FakeFileStore::Folded(u"C:\\App\\snd\\a.wav"),
                         FakeFileStore::Folded(u"C:\\App\\c.wav")};
  const ExportResult result = ExportTo(u"D:\\t\\x.vks");
  EXPECT_EQ(result.outcome, ExportOutcome::Exported);
  EXPECT_EQ(result.filesNotCopied, (std::vector<Text>{u"D:\\t\\a.wav", u"D:\\t\\c.wav"}));
  ASSERT_EQ(window.messages.size(), 1u);
  EXPECT_EQ(window.messages[0], u"以下文件未能复制到脚本文件夹：\r\nD:\\t\\a.wav\r\nD:\\t\\c.wav");
  EXPECT_EQ(files.Bytes(u"D:\\t\\b.wav"), "RIFFb");
  EXPECT_EQ(settingsFiles.WorkingScriptConfig(), u"D:\\t\\SaveToscriptFileName.ini");
}

// Folders are compared without regard to letter case, so the sound counts as already in place: no
// copy and no message, and the stored value takes the chosen spelling "SND".
TEST_F(ScriptExportTest, AFileInTheChosenFolderIsNotCopiedOntoItself) {
  // The sound already lies in the folder, stored with another letter case.
  ExportTo(u"C:\\App\\SND\\x.vks");
  EXPECT_TRUE(files.copies.empty());
  EXPECT_TRUE(window.messages.empty());
  EXPECT_EQ(files.Bytes(u"C:\\App\\snd\\a.wav"), "RIFFa");
  EXPECT_EQ(Setting(u"sound", u"a.wav", settingsFiles.WorkingScriptConfig()), u".\\SND\\a.wav");
}

// D:\dir.\e.wav is absolute, so its ".\" is kept and the file is found and copied.
TEST_F(ScriptExportTest, OnlyRelativeStoredPathsResolveAgainstTheProgramFolder) {
  files.AddFile(u"D:\\dir.\\e.wav", "RIFFe");
  settings.WriteSetting(u"sound", u"e.wav", settingsFiles.WorkingScriptConfig(),
                        u"D:\\dir.\\e.wav");
  window.sounds = {u"e.wav"};
  ExportTo(u"D:\\t\\x.vks");
  EXPECT_EQ(files.Bytes(u"D:\\t\\e.wav"), "RIFFe");
}

}  // namespace
}  // namespace kv

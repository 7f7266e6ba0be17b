/*
 * Tests ImportScript and ImportScriptFile. They read a .vks script and take the settings file
 * beside it, or the default script settings file when there is none. They switch the working
 * script configuration to that file and fill the window with the lines, sound and image names and
 * options. The fixture prepares a readable script with a full folder settings file under D:\t and
 * puts old contents in the window. Each refusal is then checked by seeing that those old contents
 * survive. A language refusal differs from the others: the settings are applied and the working
 * configuration is switched before the language is compared.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "ScriptFolderFixture.h"
#include "core/settings/ScriptFile.h"
#include "core/settings/ScriptImport.h"

namespace kv {
namespace {

const std::vector<Text> kLines = {u"按键,A,1,前台,0.5", u"延时,2"};
// The sound keys appear z first, so the import must list them in file order, not sorted.
// DefaultLang equals the fixture's interface language 2052, so this import is accepted.
const Text kFolderSettings =
    u"[sound]\r\nz.wav=D:\\t\\z.wav\r\na.wav=D:\\t\\a.wav\r\n[Image]\r\npic=D:\\t\\pic.bmp\r\n"
    u"[IsUseHouTaiFindImage]\r\nval=1\r\n[ChangExeType]\r\nval=1\r\n"
    u"[SetFindPictRang]\r\nr_color=9\r\n[DefaultLang]\r\nval=2052\r\n";

class ScriptImportTest : public ScriptFolderFixture {
 protected:
  ScriptImportTest() {
    files.AddFile(u"D:\\t\\x.vks", EncodeScriptFile(kLines));
    // The settings file beside the script; on success the working configuration points at this
    // path.
    files.AddFile(u"D:\\t\\SaveToscriptFileName.ini", Utf16LeBytes(kFolderSettings));
    // The path the import dialog returns; resetting it is how a test cancels the dialog.
    window.importPath = u"D:\\t\\x.vks";
    // What the window showed before, to see that a refused import keeps it.
    window.lines = {u"old line"};
    window.sounds = {u"old.wav"};
    window.scriptName = u"old.vks";
  }
};

TEST_F(ScriptImportTest, FillsTheWindowFromTheScriptAndItsFolderSettings) {
  EXPECT_EQ(ImportScript(context), ImportOutcome::Imported);
  EXPECT_EQ(window.lines, kLines);
  EXPECT_EQ(window.scriptName, u"x.vks");
  // Sound names are the key names of [sound], not their path values.
  EXPECT_EQ(window.sounds, (std::vector<Text>{u"z.wav", u"a.wav"}));
  EXPECT_EQ(window.images, std::vector<Text>{u"pic"});
  EXPECT_TRUE(window.options.isUseHouTaiFindImage);
  EXPECT_EQ(window.options.tolerance.red, 9);
  // IsUseHouTaiFindImage=1 selects Background and one caption; the next test shows that val=0
  // clears the method and gives the other caption.
  EXPECT_EQ(window.sendMethod, SendMethodSelection::Background);
  EXPECT_EQ(window.groupCaption, u"当前脚本-[顺序模式]");
  EXPECT_EQ(settingsFiles.WorkingScriptConfig(), u"D:\\t\\SaveToscriptFileName.ini");
  EXPECT_TRUE(window.messages.empty());
}

TEST_F(ScriptImportTest, WithoutBackgroundCaptureNoSendMethodStaysSelected) {
  // This file replaces the full settings, so DefaultLang is gone too; the import still proceeds
  // because a missing language is accepted under 2052.
  files.AddFile(u"D:\\t\\SaveToscriptFileName.ini",
                Utf16LeBytes(u"[IsUseHouTaiFindImage]\r\nval=0\r\n"));
  ImportScript(context);
  EXPECT_EQ(window.sendMethod, SendMethodSelection::Cleared);
  EXPECT_EQ(window.groupCaption, u"当前脚本-[并发模式]");
}

TEST_F(ScriptImportTest, AFolderWithoutSettingsUsesTheDefaultSettingsFile) {
  files.AddFile(u"D:\\u\\y.vks", EncodeScriptFile(kLines));
  files.AddFile(settingsFiles.DefaultScriptConfig(),
                Utf16LeBytes(u"[sound]\r\nbeep=.\\beep.wav\r\n"));
  settingsFiles.SwitchWorkingScriptConfig(u"D:\\t\\SaveToscriptFileName.ini");
  window.importPath = u"D:\\u\\y.vks";
  EXPECT_EQ(ImportScript(context), ImportOutcome::Imported);
  EXPECT_EQ(settingsFiles.WorkingScriptConfig(), u"C:\\App\\script\\ScriptConfig.ini");
  // Only the key beep becomes the name; its relative path value is not shown.
  EXPECT_EQ(window.sounds, std::vector<Text>{u"beep"});
  EXPECT_TRUE(window.images.empty());
  EXPECT_EQ(window.options, ScriptOptions{});
}

struct LanguageCase {
  const char* name;
  const char16_t* storedLine;  // the DefaultLang section, or nothing
  int interfaceLanguage;
  // Whether the stored language should be accepted under interfaceLanguage.
  bool accepted;
};

void PrintTo(const LanguageCase& c, std::ostream* os) {
  std::ostream& out = *os;
  out << c.name;
}

class ImportLanguageCheck : public ScriptImportTest,
                            public ::testing::WithParamInterface<LanguageCase> {};

// The settings carry ChangExeType plus the case's DefaultLang section, so changExeType proves the
// options were applied whether or not the language was accepted.
TEST_P(ImportLanguageCheck, RefusesScriptsOfAnotherLanguage) {
  files.AddFile(u"D:\\t\\SaveToscriptFileName.ini",
                Utf16LeBytes(Text(u"[ChangExeType]\r\nval=1\r\n") + GetParam().storedLine));
  // The interface language the stored value is compared with.
  context.languageId = GetParam().interfaceLanguage;
  const ImportOutcome outcome = ImportScript(context);
  if (GetParam().accepted) {
    EXPECT_EQ(outcome, ImportOutcome::Imported);
    EXPECT_EQ(window.lines, kLines);
    EXPECT_TRUE(window.messages.empty());
  } else {
    EXPECT_EQ(outcome, ImportOutcome::OtherLanguage);
    // On refusal the lines are emptied, not kept: "old line" is gone as well.
    EXPECT_TRUE(window.lines.empty());
    EXPECT_EQ(window.messages,
              std::vector<Text>{u"当前脚本使用的语言与您选择的默认语言不符，将不能使用。"});
  }
  // Either way the settings are in force.
  EXPECT_TRUE(window.options.changExeType);
  EXPECT_EQ(settingsFiles.WorkingScriptConfig(), u"D:\\t\\SaveToscriptFileName.ini");
}

// A missing DefaultLang reads as 2052, so it passes only under 2052. A value that is not a number,
// such as zh-CN, is refused even under 2052.
INSTANTIATE_TEST_SUITE_P(
    Cases, ImportLanguageCheck,
    ::testing::Values(
        LanguageCase{"MissingWhileChinese", u"", 2052, true},
        LanguageCase{"MissingWhileEnglish", u"", 1033, false},
        LanguageCase{"EnglishWhileEnglish", u"[DefaultLang]\r\nval=1033\r\n", 1033, true},
        LanguageCase{"PortugueseWhileChinese", u"[DefaultLang]\r\nval=1046\r\n", 2052, false},
        LanguageCase{"Garbage", u"[DefaultLang]\r\nval=zh-CN\r\n", 2052, false}),
    [](const auto& info) { return std::string(info.param.name); });

struct UnreadableCase {
  const char* name;
  FileReadStatus status;
  // Prefix the single error message must start with; the script path follows it.
  const char16_t* message;
};

void PrintTo(const UnreadableCase& c, std::ostream* os) {
  std::ostream& out = *os;
  out << c.name;
}

class UnreadableImports : public ScriptImportTest,
                          public ::testing::WithParamInterface<UnreadableCase> {};

TEST_P(UnreadableImports, ChangeNothing) {
  // Missing points the dialog at an absent path, Failed marks the existing script unreadable, and
  // the last case replaces it with one byte over kMaxScriptFileBytes.
  if (GetParam().status == FileReadStatus::Missing) {
    window.importPath = u"D:\\t\\gone.vks";
  } else if (GetParam().status == FileReadStatus::Failed) {
    files.unreadableFiles.insert(FakeFileStore::Folded(u"D:\\t\\x.vks"));
  } else {
    files.AddFile(u"D:\\t\\x.vks", std::string(kMaxScriptFileBytes + 1, 'x'));
  }
  const FakeScriptFolderWindow before = window;
  EXPECT_EQ(ImportScript(context), ImportOutcome::NotRead);
  EXPECT_EQ(window.lines, before.lines);
  EXPECT_EQ(window.sounds, before.sounds);
  EXPECT_EQ(window.scriptName, before.scriptName);
  // Untouched, unlike Cleared, means the send method was never set at all.
  EXPECT_EQ(window.sendMethod, SendMethodSelection::Untouched);
  // An unreadable script leaves the working configuration at the default; nothing is switched
  // before the read succeeds.
  EXPECT_EQ(settingsFiles.WorkingScriptConfig(), settingsFiles.DefaultScriptConfig());
  ASSERT_EQ(window.messages.size(), 1u);
  // rfind starting at position 0 can only match at the start, so this is a prefix check and the
  // path after it is not compared.
  EXPECT_EQ(window.messages[0].rfind(GetParam().message, 0), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnreadableImports,
    ::testing::Values(UnreadableCase{"Missing", FileReadStatus::Missing, u"脚本文件无法读取："},
                      UnreadableCase{"Locked", FileReadStatus::Failed, u"脚本文件无法读取："},
                      UnreadableCase{"TooLarge", FileReadStatus::TooLarge,
                                     u"脚本文件过大，不是有效的脚本："}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScriptImportTest, SettingsThatCannotBeReachedLeaveTheWindowAlone) {
  // No settings beside the script, and the default folder cannot be created.
  files.AddFile(u"D:\\u\\y.vks", EncodeScriptFile(kLines));
  window.importPath = u"D:\\u\\y.vks";
  // A separate store where C:\App exists but C:\App\script is refused. The default settings folder
  // cannot be created, so import throws SettingsFolderError instead of returning an outcome, and
  // the window keeps its old contents.
  FakeFileStore fresh;
  fresh.AddFile(u"D:\\u\\y.vks", EncodeScriptFile(kLines));
  fresh.AddFolder(u"C:\\App");
  fresh.refusedFolders.insert(FakeFileStore::Folded(u"C:\\App\\script"));
  SettingsAccess freshSettings(fresh, ansi, u"C:\\App");
  // settingsFiles and window are shared with the fixture; only the store and the settings access
  // are new.
  ScriptFolderContext freshContext{fresh, ansi, freshSettings, settingsFiles, window, {}, 2052};
  EXPECT_THROW(ImportScript(freshContext), SettingsFolderError);
  EXPECT_EQ(window.lines, std::vector<Text>{u"old line"});
  EXPECT_EQ(window.scriptName, u"old.vks");
  EXPECT_EQ(window.sendMethod, SendMethodSelection::Untouched);
}

TEST_F(ScriptImportTest, ACancelledDialogChangesNothing) {
  // An empty importPath makes the dialog report cancellation.
  window.importPath.reset();
  EXPECT_EQ(ImportScript(context), ImportOutcome::Cancelled);
  EXPECT_EQ(window.lines, std::vector<Text>{u"old line"});
}

// A running script is never replaced, whether it ran before the dialog
// opened or the run hot key started it while the dialog was open.
TEST_F(ScriptImportTest, ARunningScriptIsNeverReplaced) {
  const Text refusal = u"脚本正在运行，不能导入脚本。请先停止运行，再导入。";
  struct Case {
    const char* name;
    bool runningBefore;
    bool startedBehindDialog;
    ImportOutcome outcome;
  };
  // Running is checked before the dialog, which is skipped when a script is already running, and
  // again after the dialog closes. So a script started while the dialog was open is still refused.
  const Case cases[] = {
      {"running before the dialog", true, false, ImportOutcome::RefusedWhileRunning},
      {"started behind the dialog", false, true, ImportOutcome::RefusedWhileRunning},
      {"idle", false, false, ImportOutcome::Imported},  // last: it changes the window
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    window.lines = {u"old line"};
    window.messages.clear();
    // Each case starts from the default working configuration, so the refused cases can check it
    // was not switched.
    settingsFiles.SwitchWorkingScriptConfig(settingsFiles.DefaultScriptConfig());
    bool running = c.runningBefore;
    int dialogs = 0;
    // Runs while the dialog is showing; counting its calls tells whether a dialog was opened.
    window.whileImportDialogOpen = [&] {
      ++dialogs;
      if (c.startedBehindDialog) running = true;
    };
    context.scriptRunning = [&] { return running; };
    EXPECT_EQ(ImportScript(context), c.outcome);
    EXPECT_EQ(dialogs, c.runningBefore ? 0 : 1) << "no dialog for a script already running";
    if (c.outcome == ImportOutcome::Imported) {
      EXPECT_EQ(window.lines, kLines);
      EXPECT_TRUE(window.messages.empty());
    } else {
      EXPECT_EQ(window.lines, std::vector<Text>{u"old line"});
      EXPECT_EQ(window.scriptName, u"old.vks");
      EXPECT_EQ(window.sendMethod, SendMethodSelection::Untouched);
      EXPECT_EQ(settingsFiles.WorkingScriptConfig(), settingsFiles.DefaultScriptConfig());
      EXPECT_EQ(window.messages, std::vector<Text>{refusal});
    }
  }
}

// A file named without the dialog (the command line's): the same import,
// the same refusals, and no dialog at all.
TEST_F(ScriptImportTest, AFileNamedWithoutTheDialogImportsTheSameWay) {
  int dialogs = 0;
  window.whileImportDialogOpen = [&] { ++dialogs; };
  // With importPath empty, ImportScript would cancel, so each success below must come from the
  // path argument.
  window.importPath.reset();
  bool running = true;
  context.scriptRunning = [&] { return running; };
  EXPECT_EQ(ImportScriptFile(context, u"D:\\t\\x.vks"), ImportOutcome::RefusedWhileRunning);
  EXPECT_EQ(window.lines, std::vector<Text>{u"old line"});
  running = false;
  EXPECT_EQ(ImportScriptFile(context, u"D:\\t\\gone.vks"), ImportOutcome::NotRead);
  EXPECT_EQ(window.lines, std::vector<Text>{u"old line"});
  EXPECT_EQ(ImportScriptFile(context, u"D:\\t\\x.vks"), ImportOutcome::Imported);
  EXPECT_EQ(window.lines, kLines);
  EXPECT_EQ(settingsFiles.WorkingScriptConfig(), u"D:\\t\\SaveToscriptFileName.ini");
  // Messages pile up across calls: the running refusal, then the read error followed by its path;
  // the successful import adds none.
  EXPECT_EQ(window.messages,
            (std::vector<Text>{u"脚本正在运行，不能导入脚本。请先停止运行，再导入。",
                               u"脚本文件无法读取：D:\\t\\gone.vks"}));
  EXPECT_EQ(dialogs, 0);
}

TEST_F(ScriptImportTest, DamagedScriptsStillImportTheirReadablePart) {
  // The NUL cuts the script after its first line; import still returns Imported and uses only the
  // lines before it.
  files.AddFile(u"D:\\t\\x.vks", Utf16LeBytes(Text(u"延时,2\r\n") + u'\0' + u"rest"));
  EXPECT_EQ(ImportScript(context), ImportOutcome::Imported);
  EXPECT_EQ(window.lines, std::vector<Text>{u"延时,2"});
}

}  // namespace
}  // namespace kv

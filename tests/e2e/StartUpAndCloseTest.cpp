// Start-up and closing of the real program: the first start stores the
// language, creates the desktop shortcut and asks once about it; closing asks,
// and Yes stops a running script before the program ends.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "DesktopValueOverride.h"
#include "KorvaneProgram.h"
#include "TargetProgram.h"
#include "win/ui/resource.h"

namespace kv::test {
namespace {

namespace fs = std::filesystem;

TEST(StartUpAndCloseTest, FirstStartStoresTheLanguageCreatesTheShortcutAndAsksOnce) {
  TempFolder desktop;
  const DesktopValueOverride desktopValue(RegistryText{REG_SZ, desktop.path().wstring()});
  TempFolder programFolder;
  const fs::path shortcut = desktop.path() / "Korvane.lnk";
  {
    KorvaneProgram korvane(programFolder.path(), KorvaneProgram::Start::FirstStart);
    ASSERT_TRUE(korvane.ready());
    const auto question = korvane.Answer(IDYES, 10s);
    ASSERT_TRUE(question.has_value()) << "no shortcut question at the first start";
    EXPECT_EQ(question->text, L"下次软件运行时，是否需要自动创建程序的快捷方式？");
    EXPECT_TRUE(fs::exists(shortcut)) << "created before the question";
    const fs::path settings = programFolder.path() / "HotKey.ini";
    EXPECT_EQ(IniValue(settings, L"DefaultLang", L"val"), L"2052");  // the zh_CN system
    // Written once the question is answered.
    EXPECT_TRUE(WaitUntil([&] { return IniValue(settings, L"CreateIcon", L"IsYN") == L"1"; }));
    ASSERT_TRUE(korvane.CloseAndAnswer(IDYES).has_value());
    EXPECT_EQ(korvane.process().WaitForExit(20s), std::optional<DWORD>(0));
  }

  // Later starts create it again without asking; after a No, never again.
  fs::remove(shortcut);
  WritePrivateProfileStringW(L"CreateIcon", L"IsYN", L"0",
                             (programFolder.path() / "HotKey.ini").c_str());
  KorvaneProgram again(programFolder.path(), KorvaneProgram::Start::FirstStart);
  ASSERT_TRUE(again.ready());
  ASSERT_TRUE(WaitUntil([&] { return again.StatusText() == L"已准备,热键:(运行/停止)"; }));
  EXPECT_FALSE(WaitForMessageBox(again.processId(), 1s).has_value());
  EXPECT_FALSE(fs::exists(shortcut));
}

TEST(StartUpAndCloseTest, SettingsFilesFullOfGarbageStartWithTheDefaults) {
  TempFolder programFolder;
  std::string garbage;
  for (int i = 0; i < 4096; ++i) garbage += static_cast<char>((i * 7919 + i / 13) % 256);
  garbage.insert(100,
                 "\r\n[ChangExeType]\r\nval=\xff\xfe"
                 "1\r\n[=]\r\n==\r\n[");
  fs::create_directories(programFolder.path() / "script");
  for (const fs::path& file : {programFolder.path() / "HotKey.ini",
                               programFolder.path() / "script" / "ScriptConfig.ini"}) {
    std::ofstream(file, std::ios::binary) << garbage;
  }
  KorvaneProgram korvane(programFolder.path(), KorvaneProgram::Start::FirstStart);
  ASSERT_TRUE(korvane.ready());
  korvane.Answer(IDNO);  // the shortcut question: garbage holds no answer to it
  EXPECT_EQ(GetText(korvane.Control(IDC_SCRIPT_GROUP)), L"当前脚本-[并发模式]");
  EXPECT_EQ(GetText(korvane.Control(IDC_DB_CLICK_SLEEP_TIME)), L"0.000");
  ASSERT_TRUE(korvane.CloseAndAnswer(IDYES).has_value());
  EXPECT_EQ(korvane.process().WaitForExit(20s), std::optional<DWORD>(0));
}

// A program folder where the settings folder cannot be made (as in a
// read-only folder: here a file of that name stands in the way, which holds
// for every user, root included). The program comes up with the defaults,
// says so once, and closes cleanly.
TEST(StartUpAndCloseTest, SettingsFolderThatCannotBeCreatedIsReportedOnce) {
  TempFolder programFolder;
  std::ofstream(programFolder.path() / "script") << "a file where the folder belongs";
  KorvaneProgram korvane(programFolder.path());
  ASSERT_TRUE(korvane.ready());
  const auto report = korvane.Answer(IDOK, 10s);
  ASSERT_TRUE(report.has_value()) << "no message about the settings folder";
  EXPECT_EQ(report->caption, L"提示");
  EXPECT_EQ(report->text.rfind(L"无法创建设置文件夹：", 0), 0u) << Utf8(report->text);
  EXPECT_TRUE(report->text.ends_with(L"\\script")) << Utf8(report->text);
  ASSERT_TRUE(WaitUntil([&] { return korvane.StatusText() == L"已准备,热键:(运行/停止)"; }));
  EXPECT_FALSE(WaitForMessageBox(korvane.processId(), 500ms).has_value()) << "shown only once";
  EXPECT_EQ(GetText(korvane.Control(IDC_SCRIPT_GROUP)), L"当前脚本-[并发模式]");
  ASSERT_TRUE(korvane.CloseAndAnswer(IDYES).has_value());
  EXPECT_EQ(korvane.process().WaitForExit(20s), std::optional<DWORD>(0));
}

std::vector<std::string> KeyDowns(const TargetProgram& target) {
  return target.LinesOf(WM_KEYDOWN);
}

TEST(StartUpAndCloseTest, ClosingAsksAndYesStopsTheRunningScriptFirst) {
  TargetProgram target;
  ASSERT_TRUE(target.ready());
  KorvaneProgram korvane;
  ASSERT_TRUE(korvane.ready());
  korvane.PlaceBesideTarget(target.window());
  korvane.PickSendType(1);
  korvane.DragTargetIconOnto(target.edit());
  ASSERT_TRUE(korvane.TypeScript(L"按键正常,,A,65,0,后台,【脚本说明】,0.05"));  // endless
  korvane.Click(IDC_RUN_BUTTON);
  ASSERT_TRUE(WaitUntil([&] { return KeyDowns(target).size() >= 2; }, 10s));

  ASSERT_TRUE(korvane.CloseAndAnswer(IDNO).has_value());
  const size_t afterNo = KeyDowns(target).size();
  EXPECT_TRUE(WaitUntil([&] { return KeyDowns(target).size() > afterNo + 1; }))
      << "No leaves the script running";

  ASSERT_TRUE(korvane.CloseAndAnswer(IDYES).has_value());
  EXPECT_EQ(korvane.process().WaitForExit(20s), std::optional<DWORD>(0));
  // Korvane has ended, so none of its line timers can tick any more: the end
  // of the process is the marker after which nothing can arrive.
}

}  // namespace
}  // namespace kv::test

// The run button of the real main window: a script sent by the background
// method to KvTarget.exe arrives exactly as its lines say, the window locks
// during the run and unlocks at the stop, and nothing arrives afterwards
// but what the next run sends.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "KorvaneProgram.h"
#include "NothingElse.h"
#include "TargetProgram.h"
#include "win/ui/resource.h"

namespace kv::test {
namespace {

std::vector<std::string> KeyDowns(const TargetProgram& target) {
  std::vector<std::string> keys;
  for (const auto& line : target.LinesOf(WM_KEYDOWN)) keys.push_back(line.substr(0, 18));
  return keys;
}

// Drags the target icon onto the target's edit, as the background method
// needs, and waits until the status bar names the picked program.
::testing::AssertionResult PickTargetEdit(const KorvaneProgram& korvane,
                                          const TargetProgram& target) {
  korvane.PlaceBesideTarget(target.window());
  korvane.DragTargetIconOnto(target.edit());
  if (WaitUntil([&] { return korvane.StatusText().rfind(L"进程名:", 0) == 0; }))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "status: " << Utf8(korvane.StatusText());
}

// Fills the script list and switches to sequential mode: one line at a
// time from the first.
::testing::AssertionResult TypeSequentialScript(const KorvaneProgram& korvane,
                                                const std::wstring& script, size_t lineCount) {
  if (!korvane.TypeScript(script) || !korvane.WaitForLineCount(lineCount))
    return ::testing::AssertionFailure() << "the script was not typed";
  korvane.Command(IDM_EXECUTION_MODE);
  if (WaitUntil(
          [&] { return GetText(korvane.Control(IDC_SCRIPT_GROUP)) == L"当前脚本-[顺序模式]"; }))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "not in sequential mode";
}

TEST(MainWindowRunTest, BackgroundScriptArrivesInOrderAndTheStopUnlocksTheWindow) {
  TargetProgram target;
  ASSERT_TRUE(target.ready());
  KorvaneProgram korvane;
  ASSERT_TRUE(korvane.ready());

  korvane.PickSendType(1);
  korvane.Click(IDC_RUN_BUTTON);  // no target picked yet
  const auto refused = korvane.Answer(IDOK);
  ASSERT_TRUE(refused.has_value());
  EXPECT_EQ(refused->text, L"还没有选择任何程序。请拖放左下角图标到目标程序窗口中，再点击运行。");

  ASSERT_TRUE(PickTargetEdit(korvane, target));
  korvane.Click(IDC_RUN_BUTTON);
  const auto empty = korvane.Answer(IDOK);
  ASSERT_TRUE(empty.has_value());
  EXPECT_EQ(empty->text, L"还没添加任何脚本");

  ASSERT_TRUE(TypeSequentialScript(korvane,
                                   L"按键正常,,A,65,1,后台,【脚本说明】,0.05\r\n"
                                   L"按键正常,,B,66,1,后台,【脚本说明】,0.05\r\n"
                                   L"按键正常,,C,67,1,后台,【脚本说明】,0.05",
                                   3));

  korvane.Click(IDC_RUN_BUTTON);
  const bool arrived = WaitUntil([&] { return KeyDowns(target).size() >= 4; }, 10s);
  if (!arrived) {
    const auto box = WaitForMessageBox(korvane.processId(), 100ms);
    FAIL() << "keys: " << KeyDowns(target).size()
           << (box ? " box: " + std::string(box->text.begin(), box->text.end()) : "");
  }
  EXPECT_EQ(GetText(korvane.Control(IDC_RUN_BUTTON)), L"停止");
  EXPECT_FALSE(IsWindowEnabled(korvane.Control(IDC_SCRIPT_LIST)));
  EXPECT_FALSE(IsWindowEnabled(korvane.Control(IDC_PAGE_CONTROL)));
  EXPECT_FALSE(IsWindowEnabled(korvane.Control(IDC_SEND_TYPE_FIRST + 1)));
  EXPECT_FALSE(IsWindowEnabled(korvane.Control(IDC_IMPORT_BUTTON)));

  korvane.Click(IDC_RUN_BUTTON);
  ASSERT_TRUE(WaitUntil([&] { return GetText(korvane.Control(IDC_RUN_BUTTON)) == L"运行"; }));
  EXPECT_TRUE(IsWindowEnabled(korvane.Control(IDC_SCRIPT_LIST)));
  EXPECT_TRUE(IsWindowEnabled(korvane.Control(IDC_PAGE_CONTROL)));
  EXPECT_TRUE(IsWindowEnabled(korvane.Control(IDC_SEND_TYPE_FIRST + 1)));
  EXPECT_EQ(GetText(korvane.window()).rfind(L"脚本已停止(", 0), 0u);

  target.Sync();
  const auto atStop = KeyDowns(target);
  const std::vector<std::string> expected = {"edit 0100 00000041", "edit 0100 00000042",
                                             "edit 0100 00000043", "edit 0100 00000041"};
  ASSERT_GE(atStop.size(), 4u);
  EXPECT_EQ(std::vector<std::string>(atStop.begin(), atStop.begin() + 4), expected);
  // The next run, from the first line, is the marker: a line timer that
  // survived the stop was due before the new run's first two ticks and would
  // have sent its key ahead of them.
  SelectListLine(korvane.Control(IDC_SCRIPT_LIST), 0);
  korvane.Click(IDC_RUN_BUTTON);
  EXPECT_TRUE(NothingElseBefore(
      "edit 0100 00000042", [&] { return KeyDowns(target); }, atStop.size(), {"edit 0100 00000041"},
      10s))
      << "a key arrived after the stop";
  korvane.Click(IDC_RUN_BUTTON);
  ASSERT_TRUE(WaitUntil([&] { return GetText(korvane.Control(IDC_RUN_BUTTON)) == L"运行"; }));
}

// A picture file that is there but holds no picture. Line 0 looks for it
// three times, then line 1 sends the marker key M: the first search shows
// the one box, no tick runs while it is open (nothing reaches the target
// before the test's own sync behind the box), and the later searches say
// nothing: a box of theirs would hold the run, and M would never come.
TEST(MainWindowRunTest, ABrokenPictureIsSaidOnceAndNoTickRunsBehindItsBox) {
  TempFolder folder;
  std::ofstream(folder.path() / "broken.bmp", std::ios::binary)
      << std::string("BM", 2) << std::string(60, '\x7f');
  std::filesystem::create_directories(folder.path() / "script");
  WritePrivateProfileStringW(L"Image", L"broken.bmp", L"broken.bmp",
                             (folder.path() / "script" / "ScriptConfig.ini").c_str());
  TargetProgram target;
  ASSERT_TRUE(target.ready());
  KorvaneProgram korvane(folder.path());
  ASSERT_TRUE(korvane.ready());
  korvane.PickSendType(1);
  ASSERT_TRUE(PickTargetEdit(korvane, target));
  ASSERT_TRUE(TypeSequentialScript(korvane,
                                   L"找图等于,broken.bmp,-1,-1,3,前台,-1,-1,【脚本说明】,0.01\r\n"
                                   L"按键正常,,M,77,1,后台,【脚本说明】,0.01",
                                   2));

  korvane.Click(IDC_RUN_BUTTON);
  const auto box = WaitForMessageBox(korvane.processId(), 10s);
  ASSERT_TRUE(box.has_value());
  EXPECT_EQ(box->text.rfind(L"导入文件出错：", 0), 0u) << Utf8(box->text);
  target.Sync();
  EXPECT_TRUE(KeyDowns(target).empty()) << "a tick ran behind the box";
  ASSERT_TRUE(AnswerMessageBox(box->box, IDOK));

  ASSERT_TRUE(target.WaitForLine("edit 0100 0000004d", 10s)) << "the run went no further";
  EXPECT_FALSE(WaitForMessageBox(korvane.processId(), 0ms).has_value()) << "a second box";
  korvane.Click(IDC_RUN_BUTTON);
  ASSERT_TRUE(WaitUntil([&] { return GetText(korvane.Control(IDC_RUN_BUTTON)) == L"运行"; }));
}

}  // namespace
}  // namespace kv::test

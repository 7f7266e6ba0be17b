// Korvane starts in a program folder of its own, shows its main window with
// its controls, asks before it closes and ends cleanly.
#include <gtest/gtest.h>

#include "KorvaneProgram.h"
#include "win/ui/resource.h"

namespace kv::test {
namespace {

// Walks one session from start to exit: checks the title and captions, waits for the ready status,
// saves a screenshot, refuses the close question once, then confirms it through the quit button.
TEST(MainWindowLifeTest, StartsWithItsControlsAndClosesOnlyWhenTheUserSaysYes) {
  KorvaneProgram korvane;
  ASSERT_TRUE(korvane.ready()) << "no visible TmainForm1 window";
  // rfind with position 0 only matches at the start, so the title must begin with "Korvane" but
  // may carry more text.
  EXPECT_EQ(GetText(korvane.window()).rfind(L"Korvane", 0), 0u);

  struct Control {
    int id;
    const wchar_t* caption;
  };
  const Control controls[] = {
      {IDC_SCRIPT_GROUP, L"当前脚本-[并发模式]"},
      {IDC_RUN_BUTTON, L"运行"},
      {IDC_EXPORT_BUTTON, L"导出"},
      {IDC_IMPORT_BUTTON, L"导入"},
      {IDC_HOT_KEYS_BUTTON, L"热键"},
      {IDC_QUIT_BUTTON, L"退出"},
      {IDC_SEND_TYPE_FIRST + 0, L"前台"},
      {IDC_SEND_TYPE_FIRST + 1, L"后台"},
      {IDC_SEND_TYPE_FIRST + 2, L"硬件"},
      {IDC_SEND_TYPE_FIRST + 3, L"API"},
      {IDC_SEND_TYPE_FIRST + 4, L"驱动"},
      {IDC_KEY_ADD, L"添加到脚本→"},
  };
  for (const auto& control : controls) {
    const HWND child = korvane.Control(control.id);
    // ASSERT stops the test at the first missing control instead of reading text from a null
    // handle.
    ASSERT_NE(child, nullptr) << control.id;
    EXPECT_EQ(GetText(child), control.caption) << control.id;
  }
  EXPECT_TRUE(WaitUntil([&] { return korvane.StatusText() == L"已准备,热键:(运行/停止)"; }));

  const auto shot = BinFolder().parent_path() / "screenshots" / "main-window.png";
  std::filesystem::create_directories(shot.parent_path());
  // Repaints the window and all its children at once, so the screenshot shows painted controls.
  RedrawWindow(korvane.window(), nullptr, nullptr,
               RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  EXPECT_TRUE(SaveScreenshot(shot));

  const auto question = korvane.CloseAndAnswer(IDNO);
  ASSERT_TRUE(question.has_value());
  EXPECT_EQ(question->caption, L"提示");
  EXPECT_EQ(question->text, L"真的要退出吗？");
  // Answering No must leave the window alive.
  EXPECT_TRUE(IsWindow(korvane.window()));

  korvane.Click(IDC_QUIT_BUTTON);  // "退出" asks the same
  ASSERT_TRUE(korvane.Answer(IDYES).has_value());
  // The process must end with exit code 0 within 20 seconds.
  EXPECT_EQ(korvane.process().WaitForExit(20s), std::optional<DWORD>(0));
  EXPECT_FALSE(IsWindow(korvane.window()));
}

}  // namespace
}  // namespace kv::test

// Remap-mouse lines in the real program with mouse input from SendInput:
// the hook library "mousehook.dll" beside Korvane.exe, missing and copied
// back, and a wheel-up line that reacts to wheel-up only.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "KorvaneProgram.h"
#include "TargetProgram.h"
#include "ui/resource.h"

namespace kv::e2e {
namespace {

constexpr wchar_t kLoadFailed[] =
    L"mousehook.dll 不能被加载！\r\n请将该文件拷贝到应用程序目录下或system32目录下";

void Wheel(int delta) {
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dwFlags = MOUSEEVENTF_WHEEL;
  input.mi.mouseData = static_cast<DWORD>(delta);
  SendInput(1, &input, sizeof(INPUT));
}

size_t KeyDownsOfA(const TargetProgram& target) {
  size_t count = 0;
  for (const std::string& line : target.LinesOf(WM_KEYDOWN)) {
    if (line.find("00000041") != std::string::npos) ++count;
  }
  return count;
}

bool RunCaptionIs(const KorvaneProgram& korvane, const wchar_t* caption) {
  return WaitUntil([&] { return GetText(korvane.Control(IDC_BTN1)) == caption; }, 5000);
}

// A wheel-up line whose second-level line presses A in the program that has
// the focus.
TEST(MouseRemapTest, MissingLibraryIsReportedAndTheCopyWorksAtTheNextStart) {
  TargetProgram target;
  ASSERT_TRUE(target.ready());
  KorvaneProgram korvane;
  ASSERT_TRUE(korvane.ready());
  korvane.PickSendType(0);
  ASSERT_TRUE(
      korvane.TypeScript(L"改鼠,,鼠标滚轮向上,0,1,前台,【脚本说明】,0.01\r\n"
                         L"┖按键正常,,A,65,1,前台,【脚本说明】,0.01"));
  ASSERT_TRUE(korvane.WaitForLineCount(2));

  korvane.Click(IDC_BTN1);
  const auto missing = korvane.Answer(IDOK);
  ASSERT_TRUE(missing.has_value());
  EXPECT_EQ(missing->caption, L"Error");
  EXPECT_EQ(missing->text, kLoadFailed);
  const auto failed = korvane.Answer(IDOK);
  ASSERT_TRUE(failed.has_value());
  EXPECT_EQ(failed->text, L"鼠标捕获未成功。");
  ASSERT_TRUE(RunCaptionIs(korvane, L"停止")) << "the run starts all the same";
  korvane.Click(IDC_BTN1);
  ASSERT_TRUE(RunCaptionIs(korvane, L"运行"));

  std::filesystem::copy_file(BinFolder() / "mousehook.dll", korvane.folder() / "mousehook.dll");
  korvane.Click(IDC_BTN1);
  ASSERT_TRUE(RunCaptionIs(korvane, L"停止"));
  EXPECT_FALSE(WaitForMessageBox(korvane.processId(), 300).has_value());
  ASSERT_TRUE(target.Focus());

  Wheel(-WHEEL_DELTA);  // towards the user: wheel down
  Wheel(-WHEEL_DELTA);
  Sleep(300);  // many line intervals: a wrong trigger would have pressed A
  target.Sync();
  EXPECT_EQ(KeyDownsOfA(target), 0u) << "wheel down triggered the wheel-up line";

  Wheel(WHEEL_DELTA);
  EXPECT_TRUE(WaitUntil([&] { return KeyDownsOfA(target) == 1; }, 5000));
  Wheel(WHEEL_DELTA);
  EXPECT_TRUE(WaitUntil([&] { return KeyDownsOfA(target) == 2; }, 5000));

  korvane.Click(IDC_BTN1);
  ASSERT_TRUE(RunCaptionIs(korvane, L"运行"));
  Wheel(WHEEL_DELTA);
  Sleep(300);
  target.Sync();
  EXPECT_EQ(KeyDownsOfA(target), 2u) << "the hook outlived the run";
}

POINT Middle(HWND window) {
  const RECT area = ScreenRect(window);
  return {(area.left + area.right) / 2, (area.top + area.bottom) / 2};
}

// A background line watches the target's program only: a wheel step over
// Korvane's own window runs nothing, one over the target runs the family.
TEST(MouseRemapTest, BackgroundLineHearsOnlyTheTargetsProgram) {
  TargetProgram target;
  ASSERT_TRUE(target.ready());
  KorvaneProgram korvane;
  ASSERT_TRUE(korvane.ready());
  std::filesystem::copy_file(BinFolder() / "mousehook.dll", korvane.folder() / "mousehook.dll");
  korvane.PickSendType(1);
  korvane.PlaceBesideTarget(target.window());
  korvane.DragTargetIconOnto(target.edit());
  ASSERT_TRUE(WaitUntil([&] { return korvane.StatusText().rfind(L"进程名:", 0) == 0; }, 5000));
  ASSERT_TRUE(
      korvane.TypeScript(L"改鼠,,鼠标滚轮向上,0,1,后台,【脚本说明】,0.01\r\n"
                         L"┖按键正常,,A,65,1,后台,【脚本说明】,0.01"));
  ASSERT_TRUE(korvane.WaitForLineCount(2));
  korvane.Click(IDC_BTN1);
  ASSERT_TRUE(RunCaptionIs(korvane, L"停止"));
  EXPECT_FALSE(WaitForMessageBox(korvane.processId(), 300).has_value());

  MovePointerTo(Middle(korvane.Control(IDC_LST1)));
  Wheel(WHEEL_DELTA);
  Sleep(300);
  target.Sync();
  EXPECT_EQ(KeyDownsOfA(target), 0u) << "a wheel step over Korvane triggered the line";

  MovePointerTo(Middle(target.edit()));
  Wheel(WHEEL_DELTA);
  EXPECT_TRUE(WaitUntil([&] { return KeyDownsOfA(target) == 1; }, 5000));
  korvane.Click(IDC_BTN1);
  EXPECT_TRUE(RunCaptionIs(korvane, L"运行"));
}

}  // namespace
}  // namespace kv::e2e

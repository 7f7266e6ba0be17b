// Remap-mouse lines in the real program with mouse input from SendInput:
// the hook library "mousehook.dll" beside Korvane.exe, missing and copied
// back, a wheel-up line that reacts to wheel-up only, and the events lost
// while the program is busy, said in the status bar.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "KorvaneProgram.h"
#include "NothingElse.h"
#include "TargetProgram.h"
#include "win/ui/resource.h"

namespace kv::test {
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

// The target's WM_KEYDOWN records of the key whose code reads `vkHex`.
size_t KeyDowns(const TargetProgram& target, const char* vkHex) {
  size_t count = 0;
  for (const std::string& line : target.LinesOf(WM_KEYDOWN)) {
    if (line.find(vkHex) != std::string::npos) ++count;
  }
  return count;
}

size_t KeyDownsOfA(const TargetProgram& target) { return KeyDowns(target, "00000041"); }

// The marker of these tests: a middle click, whose own line presses M. Its
// hook event follows the steps under test through the hook library's queue,
// and M's line waits longer than A's, so an A that one of those steps
// triggered arrives before M.
void MiddleClick() {
  for (DWORD flags : {MOUSEEVENTF_MIDDLEDOWN, MOUSEEVENTF_MIDDLEUP}) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flags;
    SendInput(1, &input, sizeof(INPUT));
  }
}
constexpr char kMarkerKey[] = "0100 0000004d";

Log KeyDownLog(const TargetProgram& target) {
  return [&target] { return target.LinesOf(WM_KEYDOWN); };
}

POINT Middle(HWND window) {
  const RECT area = ScreenRect(window);
  return {(area.left + area.right) / 2, (area.top + area.bottom) / 2};
}

// "mousehook.dll" beside Korvane.exe, where the program loads it from.
void PlaceHookLibrary(const KorvaneProgram& korvane) {
  std::filesystem::copy_file(BinFolder() / "mousehook.dll", korvane.folder() / "mousehook.dll");
}

bool RunCaptionIs(const KorvaneProgram& korvane, const wchar_t* caption) {
  return WaitUntil([&] { return GetText(korvane.Control(IDC_RUN_BUTTON)) == caption; });
}

// A wheel-up line whose second-level line presses A in the program that has
// the focus; once the library is there, the marker's middle-click line
// pressing M joins it.
TEST(MouseRemapTest, MissingLibraryIsReportedAndTheCopyWorksAtTheNextStart) {
  TargetProgram target;
  ASSERT_TRUE(target.ready());
  KorvaneProgram korvane;
  ASSERT_TRUE(korvane.ready());
  korvane.PlaceBesideTarget(target.window());
  korvane.PickSendType(0);
  ASSERT_TRUE(
      korvane.TypeScript(L"改鼠,,鼠标滚轮向上,0,1,前台,【脚本说明】,0.01\r\n"
                         L"┖按键正常,,A,65,1,前台,【脚本说明】,0.01"));
  ASSERT_TRUE(korvane.WaitForLineCount(2));

  korvane.Click(IDC_RUN_BUTTON);
  const auto missing = korvane.Answer(IDOK);
  ASSERT_TRUE(missing.has_value());
  EXPECT_EQ(missing->caption, L"Error");
  EXPECT_EQ(missing->text, kLoadFailed);
  const auto failed = korvane.Answer(IDOK);
  ASSERT_TRUE(failed.has_value());
  EXPECT_EQ(failed->text, L"鼠标捕获未成功。");
  ASSERT_TRUE(RunCaptionIs(korvane, L"停止")) << "the run starts all the same";
  korvane.Click(IDC_RUN_BUTTON);
  ASSERT_TRUE(RunCaptionIs(korvane, L"运行"));

  PlaceHookLibrary(korvane);
  ASSERT_TRUE(
      korvane.TypeScript(L"改鼠,,鼠标滚轮向上,0,1,前台,【脚本说明】,0.01\r\n"
                         L"┖按键正常,,A,65,1,前台,【脚本说明】,0.01\r\n"
                         L"改鼠,,鼠标滚轮单击,0,1,前台,【脚本说明】,0.01\r\n"
                         L"┖按键正常,,M,77,1,前台,【脚本说明】,0.05"));
  ASSERT_TRUE(korvane.WaitForLineCount(4));
  korvane.Click(IDC_RUN_BUTTON);
  ASSERT_TRUE(RunCaptionIs(korvane, L"停止"));
  ASSERT_TRUE(korvane.Sync());
  EXPECT_FALSE(WaitForMessageBox(korvane.processId(), 0ms).has_value());
  ASSERT_TRUE(target.Focus());
  MovePointerTo(Middle(target.edit()));

  Wheel(-WHEEL_DELTA);  // towards the user: wheel down
  Wheel(-WHEEL_DELTA);
  Wheel(-40);  // a precision touchpad's step down
  MiddleClick();
  EXPECT_TRUE(NothingElseBefore(kMarkerKey, KeyDownLog(target), 0))
      << "wheel down triggered the wheel-up line";

  Wheel(WHEEL_DELTA);
  EXPECT_TRUE(WaitUntil([&] { return KeyDownsOfA(target) == 1; }));
  Wheel(WHEEL_DELTA);
  EXPECT_TRUE(WaitUntil([&] { return KeyDownsOfA(target) == 2; }));
  Wheel(40);  // a precision touchpad's step up
  EXPECT_TRUE(WaitUntil([&] { return KeyDownsOfA(target) == 3; }));

  // A step after the stop reaches no line: the next run's marker is the
  // first key after it.
  korvane.Click(IDC_RUN_BUTTON);
  ASSERT_TRUE(RunCaptionIs(korvane, L"运行"));
  target.Sync();
  const std::size_t atStop = target.LinesOf(WM_KEYDOWN).size();
  Wheel(WHEEL_DELTA);
  korvane.Click(IDC_RUN_BUTTON);
  ASSERT_TRUE(RunCaptionIs(korvane, L"停止"));
  MiddleClick();
  EXPECT_TRUE(NothingElseBefore(kMarkerKey, KeyDownLog(target), atStop))
      << "the hook outlived the run";
  korvane.Click(IDC_RUN_BUTTON);
  EXPECT_TRUE(RunCaptionIs(korvane, L"运行"));
}

// A background line watches the target's program only: a wheel step over
// Korvane's own window runs nothing, one over the target runs the family.
TEST(MouseRemapTest, BackgroundLineHearsOnlyTheTargetsProgram) {
  TargetProgram target;
  ASSERT_TRUE(target.ready());
  KorvaneProgram korvane;
  ASSERT_TRUE(korvane.ready());
  PlaceHookLibrary(korvane);
  korvane.PickSendType(1);
  korvane.PlaceBesideTarget(target.window());
  korvane.DragTargetIconOnto(target.edit());
  ASSERT_TRUE(WaitUntil([&] { return korvane.StatusText().rfind(L"进程名:", 0) == 0; }));
  ASSERT_TRUE(
      korvane.TypeScript(L"改鼠,,鼠标滚轮向上,0,1,后台,【脚本说明】,0.01\r\n"
                         L"┖按键正常,,A,65,1,后台,【脚本说明】,0.01\r\n"
                         L"改鼠,,鼠标滚轮单击,0,1,后台,【脚本说明】,0.01\r\n"
                         L"┖按键正常,,M,77,1,后台,【脚本说明】,0.05"));
  ASSERT_TRUE(korvane.WaitForLineCount(4));
  korvane.Click(IDC_RUN_BUTTON);
  ASSERT_TRUE(RunCaptionIs(korvane, L"停止"));
  ASSERT_TRUE(korvane.Sync());
  EXPECT_FALSE(WaitForMessageBox(korvane.processId(), 0ms).has_value());

  MovePointerTo(Middle(korvane.Control(IDC_SCRIPT_LIST)));
  Wheel(WHEEL_DELTA);
  MovePointerTo(Middle(target.edit()));
  MiddleClick();  // over the target, whose program the lines watch
  EXPECT_TRUE(NothingElseBefore(kMarkerKey, KeyDownLog(target), 0))
      << "a wheel step over Korvane triggered the line";

  MovePointerTo(Middle(target.edit()));
  Wheel(WHEEL_DELTA);
  EXPECT_TRUE(WaitUntil([&] { return KeyDownsOfA(target) == 1; }));
  korvane.Click(IDC_RUN_BUTTON);
  EXPECT_TRUE(RunCaptionIs(korvane, L"运行"));
}

// The count in "程序忙碌期间有{count}个鼠标事件未能处理，改鼠脚本没有响应它们。",
// or -1 when the text is another one.
int LostCountIn(const std::wstring& status) {
  const std::wstring head = L"程序忙碌期间有";
  const std::wstring tail = L"个鼠标事件未能处理，改鼠脚本没有响应它们。";
  if (status.size() <= head.size() + tail.size() || status.rfind(head, 0) != 0 ||
      status.compare(status.size() - tail.size(), tail.size(), tail) != 0) {
    return -1;
  }
  const std::wstring digits = status.substr(head.size(), status.size() - head.size() - tail.size());
  if (digits.find_first_not_of(L"0123456789") != std::wstring::npos) return -1;
  return std::stoi(digits);
}

// A key line whose 6-second key interval holds the GUI thread, longer than a
// hook event was once given before it was dropped, while more wheel steps
// come than the hook library keeps waiting: the status bar says how many
// were lost, and a wheel step afterwards still triggers its line (which
// presses B, the key interval set back to 0).
TEST(MouseRemapTest, EventsLostWhileTheProgramIsBusyAreSaidInTheStatusBar) {
  constexpr int kSteps = 1100;  // the library keeps 1024 waiting, and one in delivery
  TargetProgram target;
  ASSERT_TRUE(target.ready());
  KorvaneProgram korvane;
  ASSERT_TRUE(korvane.ready());
  PlaceHookLibrary(korvane);
  korvane.PickSendType(0);
  SetText(korvane.Control(IDC_DB_CLICK_SLEEP_TIME), L"6");
  ASSERT_TRUE(
      korvane.TypeScript(L"按键正常,,A,65,1,前台,【脚本说明】,0.5\r\n"
                         L"改鼠,,鼠标滚轮向上,0,1,前台,【脚本说明】,0.01\r\n"
                         L"┖按键正常,,B,66,1,前台,【脚本说明】,0.01"));
  ASSERT_TRUE(korvane.WaitForLineCount(3));
  ASSERT_TRUE(target.Focus());
  korvane.Click(IDC_RUN_BUTTON);
  ASSERT_TRUE(RunCaptionIs(korvane, L"停止"));

  // The press of A starts the key interval: Korvane's GUI thread is busy.
  ASSERT_TRUE(WaitUntil([&] { return KeyDownsOfA(target) == 1; }));
  for (int step = 0; step < kSteps; ++step) Wheel(-WHEEL_DELTA);
  int lost = -1;
  ASSERT_TRUE(WaitUntil([&] { return (lost = LostCountIn(korvane.StatusText())) > 0; }, 30s))
      << Utf8(korvane.StatusText());
  EXPECT_GE(lost, kSteps - 1025);
  EXPECT_LE(lost, kSteps - 1024);

  SetText(korvane.Control(IDC_DB_CLICK_SLEEP_TIME), L"0");
  Wheel(WHEEL_DELTA);
  EXPECT_TRUE(WaitUntil([&] { return KeyDowns(target, "00000042") == 1; }));
  korvane.Click(IDC_RUN_BUTTON);
  EXPECT_TRUE(RunCaptionIs(korvane, L"运行"));
}

}  // namespace
}  // namespace kv::test

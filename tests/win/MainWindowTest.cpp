// The main window from its resource: class, caption and the controls that
// later steps fill.
#include <gtest/gtest.h>

#include "base/WideText.h"
#include "ui/MainWindow.h"
#include "ui/resource.h"

namespace kv::win {
namespace {

// Up to 255 units are read plus the terminator, so a longer caption would be cut.
std::wstring TextOf(HWND hwnd) {
  wchar_t buffer[256] = {};
  GetWindowTextW(hwnd, buffer, 256);
  return buffer;
}

TEST(MainWindowTest, IsCreatedFromItsResourceWithClassCaptionAndControls) {
  // The window comes from this module's resource, so the test binary must link that resource.
  auto window = MainWindow::Create(GetModuleHandleW(nullptr));
  ASSERT_NE(window, nullptr);
  wchar_t className[64] = {};
  GetClassNameW(window->hwnd(), className, 64);
  EXPECT_STREQ(className, L"TmainForm1");
  EXPECT_EQ(TextOf(window->hwnd()), L"Korvane");

  struct Control { int id; const wchar_t* caption; };
  // The five send-type buttons use consecutive IDs counted up from IDC_SEND_TYPE_FIRST.
  const Control controls[] = {
      {IDC_SCRIPT_GROUP, L"当前脚本-[顺序模式]"}, {IDC_LST1, L""}, {IDC_BTN1, L"运行"},
      {IDC_BTN3, L"导出"}, {IDC_BTN4, L"导入"}, {IDC_BTN6, L"热键"}, {IDC_SBUTTON3, L"退出"},
      {IDC_SEND_TYPE_FIRST + 0, L"前台"}, {IDC_SEND_TYPE_FIRST + 1, L"后台"},
      {IDC_SEND_TYPE_FIRST + 2, L"硬件"}, {IDC_SEND_TYPE_FIRST + 3, L"API"},
      {IDC_SEND_TYPE_FIRST + 4, L"驱动"},
  };
  for (const auto& control : controls) {
    const HWND child = GetDlgItem(window->hwnd(), control.id);
    // Stops at the first missing control and names its ID.
    ASSERT_NE(child, nullptr) << control.id;
    EXPECT_EQ(TextOf(child), control.caption) << control.id;
  }
}

TEST(MainWindowTest, QuitButtonDestroysTheWindowAndPostsQuit) {
  auto window = MainWindow::Create(GetModuleHandleW(nullptr));
  ASSERT_NE(window, nullptr);
  const HWND hwnd = window->hwnd();
  // SendMessageW runs the click synchronously, so the window is already destroyed when it returns.
  SendMessageW(hwnd, WM_COMMAND, MAKEWPARAM(IDC_SBUTTON3, BN_CLICKED), 0);
  EXPECT_FALSE(IsWindow(hwnd));
  MSG message;
  // PM_REMOVE takes the WM_QUIT out of the queue, so no later loop sees it; its wParam is the exit
  // code, 0.
  ASSERT_TRUE(PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
  EXPECT_EQ(message.wParam, 0u);
}

TEST(WideTextTest, RoundTripsUtf16UnitsUnchanged) {
  const Text text = u"按键正常,Ctrl,\U0001F600";
  EXPECT_EQ(FromWide(ToWide(text)), text);
  // Equal sizes show one wide unit per UTF-16 unit: the emoji counts as two in both.
  EXPECT_EQ(ToWide(text).size(), text.size());
}

}  // namespace
}  // namespace kv::win

// The update window as its user meets it: the change log, the start button
// that is disabled and says so while the update step runs, and the window
// closing by itself afterwards with the step's result.
#include <gtest/gtest.h>

#include <atomic>

#include "Driver.h"
#include "ModalThread.h"
#include "WindowDriver.h"
#include "ui/UpdateInfoResource.h"
#include "ui/UpdateInfoWindow.h"

namespace kv::win {
namespace {

constexpr std::chrono::milliseconds kDeadline = std::chrono::seconds(10);

HWND FindUpdateWindow() {
  return test::FindProcessWindow(GetCurrentProcessId(), kDispUpdateInfoClassName);
}

TEST(UpdateInfoWindowTest, StartRunsTheStepWithTheButtonDisabledThenCloses) {
  std::atomic<bool> release{false};
  std::atomic<bool> stepRan{false};
  const UpdateStep step = [&] {
    stepRan = true;
    // Keeps the window's own messages flowing, as the download does.
    test::WaitUntil(
        [&] {
          MSG message;
          while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
          return release.load();
        },
        kDeadline);
    return true;
  };
  test::ModalThread<bool> run(
      [&] {
        return RunUpdateWindow(nullptr, u"修正了找图\r\n新增英文界面", u" Ver:2012.934 - (21)",
                               step);
      },
      [] {
        if (const HWND left = FindUpdateWindow()) {
          PostMessageW(left, WM_CLOSE, 0, 0);
        }
      });
  const HWND window =
      test::WaitForProcessWindow(GetCurrentProcessId(), kDispUpdateInfoClassName, kDeadline);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(test::GetText(window), L"升级信息 Ver:2012.934 - (21)") << "captioned as the others";
  EXPECT_EQ(test::GetText(test::FindControl(window, IDC_UPDATE_LOG)),
            L"修正了找图\r\n新增英文界面");
  const HWND button = test::FindControl(window, IDC_UPDATE_START);
  EXPECT_EQ(test::GetText(button), L"开始升级");

  test::ClickButton(button);
  ASSERT_TRUE(test::WaitUntil([&] { return stepRan.load(); }, kDeadline));
  EXPECT_FALSE(IsWindowEnabled(button));
  EXPECT_EQ(test::GetText(button), L"正在升级...");
  PostMessageW(window, WM_CLOSE, 0, 0);  // not while the step runs
  release = true;
  EXPECT_TRUE(test::WaitGone(window, kDeadline));
  EXPECT_TRUE(run.Finish()) << "the step's result is the window's";
}

}  // namespace
}  // namespace kv::win

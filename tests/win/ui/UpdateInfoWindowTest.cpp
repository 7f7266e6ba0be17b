// The update window as its user meets it: the change log, the start button
// that is disabled and says so while the update step runs, and the window
// closing by itself afterwards with the step's result; in the language it is
// handed, whatever the settings beside the program say.
#include <gtest/gtest.h>

#include <atomic>
#include <string>

#include "Driver.h"
#include "ModalThread.h"
#include "WindowDriver.h"
#include "core/language/LanguageFile.h"
#include "win/ui/UpdateInfoResource.h"
#include "win/ui/UpdateInfoWindow.h"

namespace kv::win {
namespace {

constexpr std::chrono::milliseconds kDeadline = std::chrono::seconds(10);

HWND FindUpdateWindow() {
  return test::FindProcessWindow(GetCurrentProcessId(), kDispUpdateInfoClassName);
}

struct LanguageCase {
  const char* name;
  TextLookup language;
  const wchar_t* caption;
  const wchar_t* start;
  const wchar_t* updating;
};

void StartAndClose(const LanguageCase& c) {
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
                               c.language, step);
      },
      [] {
        if (const HWND left = FindUpdateWindow()) {
          PostMessageW(left, WM_CLOSE, 0, 0);
        }
      });
  const HWND window =
      test::WaitForProcessWindow(GetCurrentProcessId(), kDispUpdateInfoClassName, kDeadline);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(test::GetText(window), std::wstring(c.caption) + L" Ver:2012.934 - (21)")
      << "captioned as the others";
  EXPECT_EQ(test::GetText(test::FindControl(window, IDC_UPDATE_LOG)), L"修正了找图\r\n新增英文界面");
  const HWND button = test::FindControl(window, IDC_UPDATE_START);
  EXPECT_EQ(test::GetText(button), c.start);

  test::ClickButton(button);
  ASSERT_TRUE(test::WaitUntil([&] { return stepRan.load(); }, kDeadline));
  EXPECT_FALSE(IsWindowEnabled(button));
  EXPECT_EQ(test::GetText(button), c.updating);
  PostMessageW(window, WM_CLOSE, 0, 0);  // not while the step runs
  release = true;
  EXPECT_TRUE(test::WaitGone(window, kDeadline));
  EXPECT_TRUE(run.Finish()) << "the step's result is the window's";
}

TEST(UpdateInfoWindowTest, StartRunsTheStepWithTheButtonDisabledThenCloses) {
  const LanguageCase cases[] = {
      {"chinese", TextLookup(), L"升级信息", L"开始升级", L"正在升级..."},
      // Handed by the main window: nothing beside the test program names it.
      {"english",
       LookupOf(ParseLanguageFile("TDispUpdateInfo.Caption=Update\n"
                                  "TDispUpdateInfo.sButton1.Caption=Start update\n"
                                  "TDispUpdateInfo.Updating.Caption=Updating...\n")),
       L"Update", L"Start update", L"Updating..."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StartAndClose(c);
  }
}

}  // namespace
}  // namespace kv::win

// Korvane starts in a program folder of its own, shows its main window and
// ends cleanly through its own close path.
#include <gtest/gtest.h>

#include "Driver.h"

namespace kv::e2e {
namespace {

TEST(MainWindowLifeTest, StartsShowsTheMainWindowAndClosesWithExitCodeZero) {
  TempFolder programFolder;
  const auto exe = programFolder.path() / "Korvane.exe";
  std::filesystem::copy_file(BinFolder() / "Korvane.exe", exe);

  ChildProcess korvane(exe, L"", programFolder.path());
  ASSERT_TRUE(korvane.started());
  const HWND mainWindow = WaitForProcessWindow(korvane.id(), L"TmainForm1", 20000);
  ASSERT_NE(mainWindow, nullptr) << "no visible TmainForm1 window";

  wchar_t caption[64] = {};
  GetWindowTextW(mainWindow, caption, 64);
  EXPECT_EQ(std::wstring(caption).rfind(L"Korvane", 0), 0u) << "caption: " << caption;

  const auto shot = BinFolder().parent_path() / "screenshots" / "main-window.png";
  std::filesystem::create_directories(shot.parent_path());
  RedrawWindow(mainWindow, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  EXPECT_TRUE(SaveScreenshot(shot));

  PostMessageW(mainWindow, WM_CLOSE, 0, 0);
  EXPECT_EQ(korvane.WaitForExit(20000), std::optional<DWORD>(0));
  EXPECT_FALSE(IsWindow(mainWindow));
}

}  // namespace
}  // namespace kv::e2e

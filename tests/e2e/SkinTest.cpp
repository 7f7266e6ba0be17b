// Skins through the real program: the "换肤" page lists the skin files, a
// click changes the main window's look at once and is stored, and the next
// start comes up in the stored skin. Screenshots before and after the switch
// are saved under screenshots/skins/.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "KorvaneProgram.h"
#include "win/ui/resource.h"

namespace kv::test {
namespace {

namespace fs = std::filesystem;

constexpr COLORREF kUbuntuWindow = RGB(0xF2, 0xF1, 0xF0);
constexpr COLORREF kMidnightWindow = RGB(0x1E, 0x1F, 0x22);

fs::path FolderWithSkins(const TempFolder& folder) {
  fs::copy(BinFolder() / "Skins", folder.path() / "Skins", fs::copy_options::recursive);
  return folder.path();
}

// The colour of the main window's own background, just inside its client
// area's top left corner, where no control lies.
COLORREF BackgroundColour(HWND window) {
  POINT corner{2, 2};
  ClientToScreen(window, &corner);
  HDC screen = GetDC(nullptr);
  const COLORREF colour = GetPixel(screen, corner.x, corner.y);
  ReleaseDC(nullptr, screen);
  return colour;
}

bool ShowsBackground(HWND window, COLORREF colour) {
  return WaitUntil([&] { return BackgroundColour(window) == colour; });
}

void Screenshot(HWND window, const char* name) {
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  const fs::path shots = BinFolder().parent_path() / "screenshots" / "skins";
  fs::create_directories(shots);
  SaveScreenshot(shots / name);
}

TEST(SkinTest, AClickChangesTheLookAtOnceAndTheNextStartKeepsIt) {
  TempFolder folder;
  {
    KorvaneProgram korvane(FolderWithSkins(folder));
    ASSERT_TRUE(korvane.ready());
    const HWND list = korvane.Control(IDC_SKIN_LIST);
    std::vector<std::wstring> entries = ListBoxLines(list);
    std::sort(entries.begin(), entries.end());
    EXPECT_EQ(entries, (std::vector<std::wstring>{L"Acryl.asz", L"Midnight.asz", L"Ubuntu.asz"}));
    EXPECT_TRUE(ShowsBackground(korvane.window(), kUbuntuWindow)) << "not the default skin";
    Screenshot(korvane.window(), "before-ubuntu.png");

    const auto shown = ListBoxLines(list);
    const auto midnight = std::find(shown.begin(), shown.end(), L"Midnight.asz") - shown.begin();
    SelectListLine(list, static_cast<int>(midnight));
    EXPECT_TRUE(ShowsBackground(korvane.window(), kMidnightWindow)) << "the click changed nothing";
    Screenshot(korvane.window(), "after-midnight.png");
    EXPECT_EQ(IniValue(folder.path() / "HotKey.ini", L"skin", L"name"), L"Midnight");
    ASSERT_TRUE(korvane.CloseAndAnswer(IDYES).has_value());
    EXPECT_TRUE(korvane.process().WaitForExit(10s).has_value());
  }
  KorvaneProgram again(folder.path());
  ASSERT_TRUE(again.ready());
  EXPECT_TRUE(ShowsBackground(again.window(), kMidnightWindow)) << "the stored skin was not used";
}

}  // namespace
}  // namespace kv::test

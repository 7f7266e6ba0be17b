// The target icon dragged as the mouse would: over the target it fills the
// point window-relative with the background method and in screen coordinates
// with the foreground one; over Korvane's own window it draws nothing and
// fills nothing. The red frame on the target cannot be seen here: Wine
// discards what a process draws on another process's window.
#include <gtest/gtest.h>

#include <string>

#include "KorvaneProgram.h"
#include "TargetProgram.h"
#include "win/ui/resource.h"

namespace kv::test {
namespace {

constexpr int kForeground = 0;
constexpr int kBackground = 1;

COLORREF ScreenPixel(POINT at) {
  const HDC screen = GetDC(nullptr);
  const COLORREF colour = GetPixel(screen, at.x, at.y);
  ReleaseDC(nullptr, screen);
  return colour;
}

POINT Middle(const RECT& rect) {
  return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

class TargetIconTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(target.ready());
    ASSERT_TRUE(korvane.ready());
    // Apart, so that window-relative and screen points differ and neither
    // window covers the other.
    SetWindowPos(target.window(), nullptr, 50, 40, 400, 300, SWP_NOZORDER | SWP_NOACTIVATE);
    SetWindowPos(korvane.window(), nullptr, 470, 0, 0, 0, SWP_NOZORDER | SWP_NOSIZE);
  }

  // The press on the icon and a move over `at` (screen), handled.
  void PressAndMoveTo(POINT at) {
    const RECT iconRect = ScreenRect(icon());
    PostMessageW(icon(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 4));
    PostMessageW(icon(), WM_MOUSEMOVE, MK_LBUTTON,
                 MAKELPARAM(at.x - iconRect.left, at.y - iconRect.top));
    Sync();
  }
  void Release() {
    PostMessageW(icon(), WM_LBUTTONUP, 0, 0);
    Sync();
  }
  // A sent message would be handled ahead of the posted ones: the marker is
  // posted behind them.
  void Sync() { EXPECT_TRUE(korvane.Sync()); }
  HWND icon() const { return korvane.Control(IDC_TARGET_ICON); }
  std::wstring Box(int id) const { return GetText(korvane.Control(id)); }

  TargetProgram target;
  KorvaneProgram korvane;
};

TEST_F(TargetIconTest, OverTheTargetItFramesItWhileDraggingAndFillsPointsPerMethod) {
  const RECT edit = ScreenRect(target.edit());
  const POINT middle = Middle(edit);
  struct Case {
    int method;
    POINT expected;
  };
  for (const Case& c : {Case{kBackground, {middle.x - edit.left, middle.y - edit.top}},
                        Case{kForeground, middle}}) {
    SCOPED_TRACE(c.method == kBackground ? "background" : "foreground");
    korvane.PickSendType(c.method);
    PressAndMoveTo(middle);
    Release();
    EXPECT_EQ(Box(IDC_COLOR_X), std::to_wstring(c.expected.x));
    EXPECT_EQ(Box(IDC_COLOR_Y), std::to_wstring(c.expected.y));
    EXPECT_EQ(GetText(korvane.Control(IDC_STATUS_BAR)).rfind(L"进程名:", 0), 0u);
  }
}

TEST_F(TargetIconTest, OverKorvanesOwnWindowItDrawsAndFillsNothing) {
  korvane.PickSendType(kBackground);
  const HWND list = korvane.Control(KorvaneProgram::kScriptListId);
  const RECT own = ScreenRect(list);
  const POINT corner{own.left + 1, own.top + 1};
  const COLORREF before = ScreenPixel(corner);
  PressAndMoveTo(Middle(own));
  EXPECT_EQ(Box(IDC_COLOR_X), L"0");
  EXPECT_EQ(Box(IDC_COLOR_Y), L"0");
  const std::wstring status = GetText(korvane.Control(IDC_STATUS_BAR));
  EXPECT_NE(status.find(L"Korvane.exe("), std::wstring::npos) << Utf8(status);
  // Korvane's own drawing reaches the screen within moments; none comes.
  EXPECT_FALSE(WaitUntil([&] { return ScreenPixel(corner) != before; }, 1s))
      << "a frame on Korvane's own window";
  Release();
}

}  // namespace
}  // namespace kv::test

// The start-up data load's progress window on the real system: where and how
// it shows, that it leaves the focus where it was, and that its indicator
// turns while the thread's messages flow and stops when it closes.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>

#include "Driver.h"
#include "ThreadMarkers.h"
#include "win/base/WideText.h"
#include "win/ui/ProgressWindow.h"

namespace kv::win {
namespace {

// The indicator's turn interval.
constexpr std::chrono::milliseconds kTurnInterval{100};

std::wstring TextOfChild(HWND parent, int index) {
  HWND child = GetWindow(parent, GW_CHILD);
  for (int i = 0; i < index && child != nullptr; ++i) child = GetWindow(child, GW_HWNDNEXT);
  wchar_t text[256] = {};
  if (child != nullptr) GetWindowTextW(child, text, 256);
  return text;
}

TEST(ProgressWindowTest, ShowsCentredOnTopWithoutFocusAndTurnsUntilClosed) {
  HWND focused = CreateWindowExW(0, L"STATIC", L"user's window", WS_POPUP | WS_VISIBLE, 0, 0, 50,
                                 50, nullptr, nullptr, nullptr, nullptr);
  SetForegroundWindow(focused);
  auto progress = ProgressWindow::Create(GetModuleHandleW(nullptr), TextLookup());
  ASSERT_NE(progress, nullptr);
  progress->Show(u"正在获取按键信息,请稍候...");

  HWND window = progress->hwnd();
  EXPECT_TRUE(IsWindowVisible(window));
  EXPECT_EQ(GetForegroundWindow(), focused);
  const auto style = GetWindowLongW(window, GWL_STYLE);
  EXPECT_EQ(style & (WS_CAPTION | WS_BORDER | WS_THICKFRAME), 0) << "no border";
  EXPECT_NE(GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
  RECT rect{};
  GetWindowRect(window, &rect);
  const int height = rect.bottom - rect.top;
  EXPECT_EQ(rect.top, (GetSystemMetrics(SM_CYSCREEN) - 2 * height) / 2);
  EXPECT_LE(std::abs(rect.left + rect.right - GetSystemMetrics(SM_CXSCREEN)), 1);
  EXPECT_EQ(TextOfChild(window, 0), L"正在获取按键信息,请稍候...");
  EXPECT_EQ(TextOfChild(window, 1), L"若此窗口长时间停留，请咨询。");

  const int first = progress->Step();
  EXPECT_TRUE(test::WaitUntil([&] { return progress->Step() == (first + 2) % 12; }));

  progress->Close();
  EXPECT_FALSE(IsWindowVisible(window));
  const int stopped = progress->Step();
  // A turn timer left running would tick before the marker.
  ASSERT_TRUE(test::TimersDueWithinTicked(kTurnInterval));
  EXPECT_EQ(progress->Step(), stopped);
  DestroyWindow(focused);
}

// The colour on the screen at a point of `window`'s client area.
COLORREF ColourAt(HWND window, POINT point) {
  ClientToScreen(window, &point);
  HDC screen = GetDC(nullptr);
  const COLORREF colour = GetPixel(screen, point.x, point.y);
  ReleaseDC(nullptr, screen);
  return colour;
}

// The window wears the skin it is given: its own background and its
// labels' background (a blank stretch right of the notice's text) in the
// skin's window colour. Without a skin both keep the system's look.
TEST(ProgressWindowTest, WearsTheSkinItIsGiven) {
  Skin dark;
  dark.window = {0x12, 0x34, 0x56};
  dark.text = {0xEE, 0xEE, 0xEE};
  const COLORREF skinned = RGB(0x12, 0x34, 0x56);
  struct Case {
    const char* name;
    std::optional<Skin> skin;
    bool wearsSkin;
  };
  const Case cases[] = {{"dark skin", dark, true}, {"no skin", std::nullopt, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto progress = ProgressWindow::Create(GetModuleHandleW(nullptr), TextLookup(), c.skin);
    ASSERT_NE(progress, nullptr);
    progress->Show(u"正在获取按键信息,请稍候...");
    const HWND window = progress->hwnd();
    RECT client{};
    GetClientRect(window, &client);
    const POINT background{4, client.bottom - 4};
    const POINT label{client.right - 20, client.bottom - 14};
    UpdateWindow(window);
    const bool settled = test::WaitUntil([&] {
      return (ColourAt(window, background) == skinned) == c.wearsSkin &&
             (ColourAt(window, label) == skinned) == c.wearsSkin;
    });
    EXPECT_TRUE(settled) << std::hex << "background " << ColourAt(window, background) << ", label "
                         << ColourAt(window, label);
    progress->Close();
  }
}

}  // namespace
}  // namespace kv::win

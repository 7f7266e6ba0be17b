// Captures of the real screen and of a window that renders itself, and the
// whole find-image path over them.
#include <gtest/gtest.h>

#include "Driver.h"
#include "core/capture/FindImageInWindow.h"
#include "win/capture/Win32ScreenCapture.h"

namespace kv::win {
namespace {

constexpr COLORREF kBackground = RGB(40, 90, 160);
constexpr COLORREF kMark = RGB(250, 200, 10);

// A window of one colour with a 6 x 4 mark at client (30, 20); it paints on
// WM_PAINT and on WM_PRINTCLIENT, so it can render itself when covered.
class MarkedWindow {
 public:
  MarkedWindow() {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = &Proc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"KvMarkedWindow";
    RegisterClassW(&windowClass);
    hwnd_ = CreateWindowExW(WS_EX_TOPMOST, L"KvMarkedWindow", L"", WS_POPUP | WS_VISIBLE, 200,
                            150, 120, 80, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    UpdateWindow(hwnd_);
  }
  ~MarkedWindow() { DestroyWindow(hwnd_); }
  HWND hwnd() const { return hwnd_; }

 private:
  static void Paint(HDC dc) {
    RECT all{0, 0, 120, 80};
    HBRUSH background = CreateSolidBrush(kBackground);
    FillRect(dc, &all, background);
    DeleteObject(background);
    RECT mark{30, 20, 36, 24};
    HBRUSH markBrush = CreateSolidBrush(kMark);
    FillRect(dc, &mark, markBrush);
    DeleteObject(markBrush);
  }
  static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT) {
      PAINTSTRUCT paint;
      Paint(BeginPaint(hwnd, &paint));
      EndPaint(hwnd, &paint);
      return 0;
    }
    if (message == WM_PRINTCLIENT || message == WM_PRINT) {
      Paint(reinterpret_cast<HDC>(wParam));
      return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
  }
  HWND hwnd_ = nullptr;
};

struct NoReport final : ImageSearchReport {
  void ShowMessage(TextView) override { ADD_FAILURE() << "unexpected message"; }
  void ShowStatus(TextView) override { ADD_FAILURE() << "unexpected status"; }
};

// The mark as a picture file: its top-left pixel and the 6 x 4 mark.
std::filesystem::path WriteMarkPicture(const test::TempFolder& folder) {
  TBDBitmapData picture;
  EXPECT_TRUE(picture.SetSize(6, 4));
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 6; ++x) {
      std::uint8_t* pixel = picture.MutableBits() + (3 - y) * picture.LineBytes() + x * 3;
      pixel[0] = GetBValue(kMark);
      pixel[1] = GetGValue(kMark);
      pixel[2] = GetRValue(kMark);
    }
  const auto path = folder.path() / "mark.bmp";
  EXPECT_TRUE(picture.SaveToFile(path));
  return path;
}

TEST(ScreenCaptureTest, DesktopCaptureFindsTheMarkAtItsScreenPoint) {
  MarkedWindow window;
  test::TempFolder folder;
  const auto picture = WriteMarkPicture(folder);
  Win32ScreenCapture screen;
  NoReport report;
  std::optional<Point> hit;
  // The window reaches the screen through the X server: wait until it shows.
  ASSERT_TRUE(test::WaitUntil([&] {
    hit = FindImageInWindow(screen, report, 0, picture, -1, -1, -1, -1, {});
    return hit.has_value();
  }));
  EXPECT_EQ(*hit, (Point{230, 170}));
  // An area that holds the mark gives the same screen point.
  EXPECT_EQ(FindImageInWindow(screen, report, 0, picture, 210, 160, 300, 220, {}),
            (Point{230, 170}));
}

TEST(ScreenCaptureTest, BackgroundCaptureReadsTheWindowsOwnRendering) {
  MarkedWindow window;
  test::TempFolder folder;
  const auto picture = WriteMarkPicture(folder);
  Win32ScreenCapture screen;
  NoReport report;
  ImageSearchSettings settings;
  settings.backgroundCapture = true;
  const auto target = reinterpret_cast<WindowHandle>(window.hwnd());
  EXPECT_EQ(FindImageInWindow(screen, report, target, picture, -1, -1, -1, -1, settings),
            (Point{30, 20}));
  EXPECT_EQ(FindImageInWindow(screen, report, target, picture, 10, 10, 60, 40, settings),
            (Point{30, 20}));
}

}  // namespace
}  // namespace kv::win

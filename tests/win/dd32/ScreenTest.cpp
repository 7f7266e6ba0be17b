// The pixel reader agrees with GetPixel; the snap writes the screen as a
// 24-bit bottom-up .bmp file.
#include <string>

#include "BmpReader.h"
#include "Dd32Fixture.h"
#include "Driver.h"

namespace kv::dd32::test {
namespace {

// The colour InputWindow paints its surface with, as a COLORREF with red in the low byte.
constexpr COLORREF kSurface = InputWindow::kSurfaceColor;
constexpr COLORREF kSurfaceAsRgb = 0x129AE4;  // the same colour, red in the high byte

TEST_F(Dd32Test, PickColorReadsWhatGetPixelReadsInEitherForm) {
  const win::WindowDc screen(nullptr);
  const win::WindowDc windowDc(window.hwnd());
  const POINT onScreen = window.SurfacePointOnScreen();
  const POINT inWindow = window.SurfacePoint();
  // Both readings must already show the surface, so a mismatch below can only come from pickColor.
  ASSERT_EQ(GetPixel(screen.get(), onScreen.x, onScreen.y), kSurface);
  ASSERT_EQ(GetPixel(windowDc.get(), inWindow.x, inWindow.y), kSurface);

  struct PickCase {
    const char* source;
    HDC dc;
    POINT point;
  };
  // A null DC means the screen, so it takes screen coordinates; the window DC takes client
  // coordinates.
  const PickCase picks[] = {
      {"screen DC", screen.get(), onScreen},
      {"no DC: the screen", nullptr, onScreen},
      {"window DC", windowDc.get(), inWindow},
  };
  for (const PickCase& pick : picks) {
    SCOPED_TRACE(pick.source);
    EXPECT_EQ(library.pickColor(pick.dc, pick.point.x, pick.point.y, DD_COLOR_COLORREF), kSurface);
    EXPECT_EQ(library.pickColor(pick.dc, pick.point.x, pick.point.y, DD_COLOR_RGB), kSurfaceAsRgb);
  }
}

TEST_F(Dd32Test, PickColorFailsWhereGetPixelFailsAndForUnknownForms) {
  const win::MemoryDc memory(CreateCompatibleDC(nullptr));  // holds a 1x1 bitmap
  // (5, 5) lies outside the 1x1 bitmap, so GetPixel fails there, and pickColor must fail the same
  // way in both forms.
  ASSERT_EQ(GetPixel(memory.get(), 5, 5), CLR_INVALID);
  EXPECT_EQ(library.pickColor(memory.get(), 5, 5, DD_COLOR_COLORREF), CLR_INVALID);
  EXPECT_EQ(library.pickColor(memory.get(), 5, 5, DD_COLOR_RGB), CLR_INVALID);
  const POINT onScreen = window.SurfacePointOnScreen();
  // Forms other than the two named ones fail even on a readable pixel.
  for (int format : {2, -1, 0x100})
    EXPECT_EQ(library.pickColor(nullptr, onScreen.x, onScreen.y, format), CLR_INVALID) << format;
}

TEST_F(Dd32Test, SnapOfTheWholeDesktopIsABottomUpPictureOfScreenSize) {
  const kv::test::TempFolder folder;
  const std::wstring path = (folder.path() / L"desktop.bmp").wstring();
  // A width and height of 0 and 0 ask for the whole virtual desktop, as the size checks below
  // expect.
  ASSERT_EQ(library.snapPic(path.c_str(), 0, 0, 0, 0), 1);

  const BmpReadResult read = ReadBmp24(path);
  ASSERT_TRUE(read.picture) << read.error;
  const Bmp24& picture = *read.picture;
  EXPECT_EQ(picture.width, GetSystemMetrics(SM_CXVIRTUALSCREEN));
  EXPECT_EQ(picture.height, GetSystemMetrics(SM_CYVIRTUALSCREEN));
  // Rows are stored bottom-up: the surface shows where the screen shows it,
  // and the desktop around the window does not look like it.
  const RECT surface = window.SurfaceOnScreen();
  const int left = GetSystemMetrics(SM_XVIRTUALSCREEN);
  const int top = GetSystemMetrics(SM_YVIRTUALSCREEN);
  // Screen coordinates become picture coordinates by subtracting the virtual desktop's origin:
  // surface.left 100 with left -1920 gives x 2020.
  EXPECT_EQ(picture.Pixel(surface.left - left, surface.top - top), kSurface);
  EXPECT_EQ(picture.Pixel(surface.right - 1 - left, surface.bottom - 1 - top), kSurface);
  // Five rows below the surface must not match; a picture stored top-down would be read upside
  // down by Pixel and fail here or above.
  EXPECT_NE(picture.Pixel(surface.left - left, surface.bottom + 5 - top), kSurface);
}

TEST_F(Dd32Test, SnapOfARectangleWithAnOddWidthPadsItsRows) {
  const kv::test::TempFolder folder;
  const std::wstring path = (folder.path() / L"rectangle.bmp").wstring();
  const RECT surface = window.SurfaceOnScreen();
  // 13 pixels are 39 bytes, padded to 40; one column more than the surface
  // on the left shows that the rectangle starts where it was asked to.
  ASSERT_EQ(library.snapPic(path.c_str(), surface.left - 1, surface.top, 13, 7), 1);

  const BmpReadResult read = ReadBmp24(path);
  ASSERT_TRUE(read.picture) << read.error;
  ASSERT_EQ(read.picture->width, 13);
  ASSERT_EQ(read.picture->height, 7);
  // 54 header bytes plus 7 rows of 40 bytes: 334.
  EXPECT_EQ(read.picture->file.size(), 54u + 40u * 7u);
  for (int y = 0; y < 7; ++y) {
    // Column 0 is the pixel left of the surface, so it must differ; columns 1 to 12 lie on it.
    EXPECT_NE(read.picture->Pixel(0, y), kSurface) << y;
    for (int x = 1; x < 13; ++x) EXPECT_EQ(read.picture->Pixel(x, y), kSurface) << x << "," << y;
  }
}

TEST_F(Dd32Test, SnapRefusesBadArgumentsAndLeavesNoFile) {
  const kv::test::TempFolder folder;
  const std::wstring path = (folder.path() / L"refused.bmp").wstring();
  // A path whose folder is never created.
  const std::wstring unreachable = (folder.path() / L"missing-folder\\refused.bmp").wstring();
  struct SnapCase {
    const char* why;
    const wchar_t* path;
    int width, height;
  };
  // Only one zero is refused, since 0 by 0 means the whole desktop; 40000 by 40000 would need
  // 120000-byte rows, 4,800,000,000 bytes in all.
  const SnapCase refused[] = {
      {"no path", nullptr, 10, 10},
      {"empty path", L"", 10, 10},
      {"negative width", path.c_str(), -10, 10},
      {"negative height", path.c_str(), 10, -1},
      {"zero width only", path.c_str(), 0, 10},
      {"zero height only", path.c_str(), 10, 0},
      {"larger than a .bmp can hold", path.c_str(), 0x7FFFFFFF, 0x7FFFFFFF},
      {"too large for the process", path.c_str(), 40000, 40000},
      {"folder does not exist", unreachable.c_str(), 10, 10},
  };
  for (const SnapCase& snap : refused) {
    EXPECT_EQ(library.snapPic(snap.path, 0, 0, snap.width, snap.height), 0) << snap.why;
    // After every refused call neither path may exist, so no partial file is left behind.
    EXPECT_FALSE(std::filesystem::exists(path)) << snap.why;
    EXPECT_FALSE(std::filesystem::exists(unreachable)) << snap.why;
  }
}

}  // namespace
}  // namespace kv::dd32::test

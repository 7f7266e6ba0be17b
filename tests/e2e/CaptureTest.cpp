// "截图" and "保存图像" through the real window: the target paints a known
// picture, the capture window freezes the screen, two clicks from the
// bottom-right to the top-left corner cut exactly that picture into the
// preview, and saving writes it as a .bmp, lists it once and keys it to its
// relative path; saving again under the same name asks first. Then the
// picture is looked for by a run, and the click line under it lands on the
// picture at the found point plus its offset.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "KorvaneProgram.h"
#include "TargetProgram.h"
#include "core/capture/BitmapData.h"
#include "target/KvPattern.h"
#include "win/ui/resource.h"

namespace kv::test {
namespace {

namespace fs = std::filesystem;

constexpr int kFindImagePage = 3;  // the tab of "找图"

// The screen's pixels in `area`, row by row, as COLORREF.
std::vector<COLORREF> ScreenPixels(const RECT& area) {
  const int width = area.right - area.left;
  const int height = area.bottom - area.top;
  std::vector<COLORREF> pixels;
  const HDC screen = GetDC(nullptr);
  const HDC memory = CreateCompatibleDC(screen);
  const HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
  const HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, width, height, screen, area.left, area.top, SRCCOPY);
  SelectObject(memory, old);
  BITMAPINFO info{};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  std::vector<RGBQUAD> quads(static_cast<size_t>(width * height));
  if (GetDIBits(memory, bitmap, 0, static_cast<UINT>(height), quads.data(), &info,
                DIB_RGB_COLORS) == height) {
    for (const RGBQUAD& q : quads) pixels.push_back(RGB(q.rgbRed, q.rgbGreen, q.rgbBlue));
  }
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return pixels;
}

// Whether the pattern lies somewhere in `area` of the screen, pixel for pixel.
bool ScreenShowsPattern(const RECT& area) {
  const int width = area.right - area.left;
  const std::vector<COLORREF> pixels = ScreenPixels(area);
  if (pixels.empty()) return false;
  const int height = static_cast<int>(pixels.size()) / width;
  for (int top = 0; top + kPatternHeight <= height; ++top) {
    for (int left = 0; left + kPatternWidth <= width; ++left) {
      if (pixels[static_cast<size_t>(top * width + left)] != PatternColor(0, 0)) continue;
      bool all = true;
      for (int y = 0; y < kPatternHeight && all; ++y) {
        for (int x = 0; x < kPatternWidth && all; ++x) {
          all = pixels[static_cast<size_t>((top + y) * width + left + x)] == PatternColor(x, y);
        }
      }
      if (all) return true;
    }
  }
  return false;
}

// A 24-bit file holding exactly the pattern, as the image search reads it.
bool FileHoldsPattern(const fs::path& file) {
  TBDBitmapData picture;
  if (!picture.LoadFromFile(file, kNoColor)) return false;
  if (picture.Width() != kPatternWidth || picture.Height() != kPatternHeight) return false;
  for (int y = 0; y < kPatternHeight; ++y) {
    for (int x = 0; x < kPatternWidth; ++x) {
      const COLORREF c = PatternColor(x, y);
      const std::int32_t rgb = (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
      if (picture.PixelAt(x, y) != rgb) return false;
    }
  }
  return true;
}

std::string Bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every paint pending in the window done: the redraw is sent, and a sent
// message returns only after the window's thread has taken it.
void Settle(HWND window) {
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, kSendTimeoutMs, nullptr);
}

void PostMouse(HWND window, UINT message, POINT at) {
  PostMessageW(window, message, message == WM_LBUTTONDOWN ? MK_LBUTTON : 0, MAKELPARAM(at.x, at.y));
}

class CaptureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(target.ready());
    ASSERT_TRUE(korvane.ready());
    korvane.PlaceBesideTarget(target.window());
    const HWND pattern = FindWindowExW(target.window(), nullptr, kPatternClassName, nullptr);
    ASSERT_NE(pattern, nullptr);
    patternRect = ScreenRect(pattern);
    ASSERT_TRUE(WaitUntil([&] { return ScreenShowsPattern(patternRect); }))
        << "the target does not show its pattern";
    const HWND pageControl = korvane.Control(IDC_PAGE_CONTROL);
    const HWND page = GetParent(korvane.Control(IDC_PICTURE_PREVIEW));
    for (int i = 0; i < kFindImagePage; ++i) PostKey(pageControl, VK_RIGHT);
    ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(page) != FALSE; }));
  }

  // "截图", then the two corners clicked from the bottom-right to the
  // top-left; the capture window with its rubber band is kept as a
  // screenshot.
  void CapturePattern() {
    korvane.Click(IDC_CAPTURE_BUTTON);
    const HWND capture = WaitForProcessWindow(korvane.processId(), L"TGetImage", 10s);
    ASSERT_NE(capture, nullptr) << "no capture window";
    const POINT bottomRight{patternRect.right, patternRect.bottom};
    const POINT topLeft{patternRect.left, patternRect.top};
    PostMouse(capture, WM_MOUSEMOVE, bottomRight);
    PostMouse(capture, WM_LBUTTONDOWN, bottomRight);
    const POINT bandCorner{topLeft.x - 10, topLeft.y - 10};
    const COLORREF frozen =
        ScreenPixels({bandCorner.x, bandCorner.y + 5, bandCorner.x + 1, bandCorner.y + 6}).at(0);
    PostMouse(capture, WM_MOUSEMOVE, bandCorner);
    // The band's left edge, inverted, reaches the screen once the window's
    // drawing is flushed.
    EXPECT_TRUE(WaitUntil([&] {
      const auto now =
          ScreenPixels({bandCorner.x, bandCorner.y + 5, bandCorner.x + 1, bandCorner.y + 6});
      return !now.empty() && now[0] != frozen;
    })) << "no rubber band";
    EXPECT_TRUE(SaveScreenshot(shots / "capture-window.png"));
    PostMouse(capture, WM_MOUSEMOVE, topLeft);
    PostMouse(capture, WM_LBUTTONDOWN, topLeft);
    ASSERT_TRUE(WaitGone(capture, 5s)) << "the capture window stays after the second click";
  }

  fs::path Script() const { return korvane.folder() / "script"; }

  TargetProgram target;
  KorvaneProgram korvane;
  RECT patternRect{};
  fs::path shots = [] {
    const fs::path folder = BinFolder().parent_path() / "screenshots";
    fs::create_directories(folder);
    return folder;
  }();
};

TEST_F(CaptureTest, TheCutPictureIsPreviewedSavedOnceAndNotReplacedWithoutYes) {
  ASSERT_NO_FATAL_FAILURE(CapturePattern());
  const HWND preview = korvane.Control(IDC_PICTURE_PREVIEW);
  ASSERT_TRUE(WaitUntil([&] {
    Settle(korvane.window());
    return ScreenShowsPattern(ScreenRect(preview));
  })) << "the preview does not show the pattern";
  EXPECT_TRUE(SaveScreenshot(shots / "find-image-preview.png"));

  korvane.Click(IDC_SAVE_PICTURE);
  ASSERT_TRUE(korvane.ChooseFile(Script() / "pattern"));
  const fs::path saved = Script() / "pattern.bmp";
  ASSERT_TRUE(WaitUntil([&] { return ComboItems(korvane.Control(IDC_IMAGE_LIST)).size() == 1; }));
  EXPECT_EQ(ComboItems(korvane.Control(IDC_IMAGE_LIST)), std::vector<std::wstring>{L"pattern.bmp"});
  EXPECT_TRUE(FileHoldsPattern(saved));
  EXPECT_EQ(IniValue(Script() / "ScriptConfig.ini", L"Image", L"pattern.bmp"),
            L".\\script\\pattern.bmp");

  std::ofstream(saved, std::ios::binary | std::ios::trunc) << "old";
  korvane.Click(IDC_SAVE_PICTURE);
  ASSERT_TRUE(korvane.ChooseFile(saved));
  const auto question = korvane.Answer(IDNO);
  ASSERT_TRUE(question.has_value()) << "no question before replacing the file";
  EXPECT_EQ(question->text, L"文件已存在，是否覆盖？");
  EXPECT_EQ(question->caption, L"提示");
  EXPECT_EQ(Bytes(saved), "old");
  EXPECT_EQ(ComboItems(korvane.Control(IDC_IMAGE_LIST)).size(), 1u);
}

// The user's whole path: the saved picture becomes a find-image line added
// from the list (searched for on the target's part of the screen, away from
// the preview that shows it too), a click line 5, 6 from the found point goes
// under it, and a run clicks the target there.
TEST_F(CaptureTest, ARunClicksTheCapturedPictureWhereItIsFoundPlusTheOffset) {
  ASSERT_NO_FATAL_FAILURE(CapturePattern());
  ASSERT_TRUE(WaitUntil([&] {
    return SendMessageW(korvane.Control(IDC_PICTURE_PREVIEW), STM_GETIMAGE, IMAGE_BITMAP, 0) != 0;
  }));
  korvane.Click(IDC_SAVE_PICTURE);
  ASSERT_TRUE(korvane.ChooseFile(Script() / "pattern.bmp"));
  ASSERT_TRUE(WaitUntil([&] { return ComboItems(korvane.Control(IDC_IMAGE_LIST)).size() == 1; }));

  korvane.PickSendType(0);  // "前台"
  SetText(korvane.Control(IDC_FIND_BMP_LEFT), L"0");
  SetText(korvane.Control(IDC_FIND_BMP_TOP), L"0");
  SetText(korvane.Control(IDC_FIND_BMP_WIDTH), L"400");
  SetText(korvane.Control(IDC_FIND_BMP_HEIGHT), L"300");
  SelectComboItem(korvane.Control(IDC_IMAGE_LIST), 0);
  korvane.Click(IDC_FIND_IMAGE_ADD);
  const auto howTo = korvane.Answer(IDYES);  // the first find-image line explains itself
  ASSERT_TRUE(howTo.has_value());
  ASSERT_TRUE(korvane.WaitForLineCount(1));
  const std::wstring findLine = korvane.ScriptLines()[0];
  ASSERT_EQ(findLine.rfind(L"找图等于,pattern.bmp,", 0), 0u) << Utf8(findLine);
  ASSERT_TRUE(korvane.TypeScript(findLine + L"\r\n┖点击,鼠标左键单击,5,6,1,前台,【脚本说明】,0.1"));
  ASSERT_TRUE(korvane.WaitForLineCount(2));

  korvane.Click(IDC_RUN_BUTTON);
  EXPECT_TRUE(target.WaitForLine("pattern 0201", 10s)) << "no click reached the picture";
  korvane.Click(IDC_RUN_BUTTON);
  ASSERT_TRUE(WaitUntil([&] { return GetText(korvane.Control(IDC_RUN_BUTTON)) == L"运行"; }));
  const auto downs = target.LinesOf(WM_LBUTTONDOWN);
  ASSERT_FALSE(downs.empty());
  EXPECT_EQ(downs.front(), "pattern 0201 00000001 00060005");
}

}  // namespace
}  // namespace kv::test

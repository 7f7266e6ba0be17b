// The find-image entry point against a scripted screen: the area rules, the
// origin added to the hit, the two failure paths and the colour fallback.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <vector>

#include "core/capture/FindImageInWindow.h"

namespace kv {
namespace {

// Colours are 0xRRGGBB values, and Put and WritePicture store them as blue, green, red in each
// 3-byte pixel.
constexpr std::int32_t kRed = 0xFF0000;
constexpr std::int32_t kBlue = 0x0000FF;

// A 100 x 60 screen of one colour with a 2 x 2 red square at (70, 20).
class FakeScreen final : public ScreenCapture {
 public:
  // Every CopyArea call appends its area here, so a test can check the exact area that the entry
  // point asked for.
  std::vector<CaptureArea> requests;
  bool failCopy = false;
  // When failCopy is set, CopyArea puts this text on the bitmap as its error and returns false.
  Text failure = u"截图失败！";  // the reason a failed copy gives

  std::int32_t ScreenWidth() override { return 100; }
  std::int32_t ScreenHeight() override { return 60; }
  // Writes into `into` without resizing it, so it relies on the bitmap already being area.width by
  // area.height.
  bool CopyArea(TBDBitmapData& into, WindowHandle, const CaptureArea& area, bool) override {
    requests.push_back(area);
    if (failCopy) {
      into.SetErrorText(failure);
      return false;
    }
    // Pixel (x, y) of the copy is screen pixel (area.x + x, area.y + y); for the area at (60, 10),
    // the red square lands at (10, 10) in the copy.
    for (int y = 0; y < area.height; ++y)
      for (int x = 0; x < area.width; ++x) Put(into, x, y, ColourAt(area.x + x, area.y + y));
    return true;
  }

 private:
  static std::int32_t ColourAt(int x, int y) {
    return (x >= 70 && x < 72 && y >= 20 && y < 22) ? kRed : 0x808080;
  }
  static void Put(TBDBitmapData& image, int x, int y, std::int32_t colour) {
    std::uint8_t* pixel =
        image.MutableBits() + (image.Height() - 1 - y) * image.LineBytes() + x * 3;
    pixel[0] = colour & 0xFF;
    pixel[1] = (colour >> 8) & 0xFF;
    pixel[2] = (colour >> 16) & 0xFF;
  }
};

// Keeps every message and status in order, so tests can compare the lists whole.
struct RecordingReport final : ImageSearchReport {
  std::vector<Text> messages;
  std::vector<Text> statuses;
  void ShowMessage(TextView text) override { messages.emplace_back(text); }
  void ShowStatus(TextView text) override { statuses.emplace_back(text); }
};

// Writes a picture of one colour, or with a different top-left pixel.
std::filesystem::path WritePicture(const char* name, int width, int height, std::int32_t colour,
                                   std::int32_t topLeft) {
  TBDBitmapData picture;
  EXPECT_TRUE(picture.SetSize(width, height));
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // Only pixel (0, 0) can differ, so passing topLeft equal to colour gives a picture of one
      // colour.
      const std::int32_t c = (x == 0 && y == 0) ? topLeft : colour;
      std::uint8_t* pixel =
          picture.MutableBits() + (height - 1 - y) * picture.LineBytes() + x * 3;
      pixel[0] = c & 0xFF;
      pixel[1] = (c >> 8) & 0xFF;
      pixel[2] = (c >> 16) & 0xFF;
    }
  const auto path = std::filesystem::temp_directory_path() / name;
  EXPECT_TRUE(picture.SaveToFile(path));
  return path;
}

TEST(FindImageInWindowTest, AreaRulesAndTheCaptureOriginAddedToTheHit) {
  const auto red = WritePicture("kv-find-red.bmp", 2, 2, kRed, kRed);
  struct Case {
    std::int32_t left, top, right, bottom;
    CaptureArea expectedRequest;
    std::optional<Point> expected;
  };
  // Bounds (60, 10)-(90, 40) ask for 30 x 30 at (60, 10), and the hit at (10, 10) in that copy
  // comes back as (70, 20) on screen. The last row keeps the width 230 - 200 = 30 from x = 0, so
  // the square at x = 70 lies outside it.
  const Case cases[] = {
      {-1, -1, -1, -1, {0, 0, 100, 60, true}, Point{70, 20}},
      {60, 10, 90, 40, {60, 10, 30, 30, false}, Point{70, 20}},
      {0, 0, 50, 60, {0, 0, 50, 60, false}, std::nullopt},  // the square is outside
      {60, 10, -1, 40, {0, 0, 100, 60, true}, Point{70, 20}},  // any -1: whole screen
      {200, 10, 230, 40, {0, 10, 30, 30, false}, std::nullopt},  // x off screen becomes 0
  };
  for (const auto& c : cases) {
    FakeScreen screen;
    RecordingReport report;
    const auto hit = FindImageInWindow(screen, report, 0, red, c.left, c.top, c.right,
                                       c.bottom, ImageSearchSettings{});
    EXPECT_EQ(hit, c.expected) << c.left << "," << c.top << "," << c.right << "," << c.bottom;
    // Each call captures exactly once, whether or not it finds the picture.
    ASSERT_EQ(screen.requests.size(), 1u);
    EXPECT_EQ(screen.requests[0], c.expectedRequest) << c.left;
    // A hit and a miss alike show no message.
    EXPECT_TRUE(report.messages.empty());
  }
}

TEST(FindImageInWindowTest, TopLeftColourFallbackOnlyWhenSwitchedOn) {
  // A blue picture with a red top-left pixel is nowhere on the screen; its
  // top-left colour is, at the spiral-first red pixel nearest the centre.
  const auto picture = WritePicture("kv-find-fallback.bmp", 3, 3, kBlue, kRed);
  FakeScreen screen;
  RecordingReport report;
  ImageSearchSettings settings;
  // With the fallback off, the red pixel on screen matching the picture's top-left colour does not
  // count as a hit.
  EXPECT_EQ(FindImageInWindow(screen, report, 0, picture, -1, -1, -1, -1, settings),
            std::nullopt);
  settings.findByTopLeftColor = true;
  EXPECT_EQ(FindImageInWindow(screen, report, 0, picture, -1, -1, -1, -1, settings),
            (Point{70, 20}));
}

TEST(FindImageInWindowTest, PictureAndCaptureFailuresAreReportedWhereTheyBelong) {
  FakeScreen screen;
  RecordingReport report;
  const auto missing = std::filesystem::temp_directory_path() / "kv-no-such-picture.bmp";
  // A picture that cannot be loaded ends the search before any capture and shows one message,
  // which starts with the Chinese prefix when no lookup is given.
  EXPECT_EQ(FindImageInWindow(screen, report, 0, missing, -1, -1, -1, -1, {}), std::nullopt);
  ASSERT_EQ(report.messages.size(), 1u);
  EXPECT_EQ(report.messages[0].rfind(u"导入文件出错：", 0), 0u);
  EXPECT_TRUE(screen.requests.empty()) << "nothing is captured without a picture";

  const auto bad = std::filesystem::temp_directory_path() / "kv-not-a-picture.bmp";
  // A file that begins like a bitmap but holds no valid picture also fails to load, and its
  // message carries the reason after the prefix.
  std::ofstream(bad, std::ios::binary) << "BM not really";
  EXPECT_EQ(FindImageInWindow(screen, report, 0, bad, -1, -1, -1, -1, {}), std::nullopt);
  ASSERT_EQ(report.messages.size(), 2u);
  EXPECT_NE(report.messages[1], u"导入文件出错：") << "the reason follows the prefix";

  screen.failCopy = true;
  const auto red = WritePicture("kv-find-red2.bmp", 2, 2, kRed, kRed);
  // A failed copy is shown as a status, not a message, so the message count stays at 2.
  EXPECT_EQ(FindImageInWindow(screen, report, 0, red, -1, -1, -1, -1, {}), std::nullopt);
  EXPECT_EQ(report.statuses, std::vector<Text>{u"截图失败！"});
  EXPECT_EQ(report.messages.size(), 2u);
}

// Each failure the search shows, in the interface language when the
// language file has the text, and in Chinese when it has none. The status
// and message lists are compared whole: nothing else was shown.
TEST(FindImageInWindowTest, FailuresSpeakTheInterfaceLanguage) {
  // Keys that this lookup knows give English text; any other key gives nothing, which leaves the
  // Chinese text in place.
  const TextLookup english = [](std::string_view key) -> std::optional<Text> {
    if (key == "LoadFileErr_lang") return u"Error loading the file: ";
    if (key == "TGetImage.CopyFailed.Caption") return u"The screen could not be copied!";
    if (key == "GetImageDataError_lang") return u"Could not read the picture data!";
    return std::nullopt;
  };
  // A default-constructed lookup knows no key, so every text stays Chinese.
  const TextLookup chinese;
  struct Case {
    const char* name;
    const TextLookup* lookup;
    bool pictureMissing;
    Text copyFailure;  // empty: the copy succeeds
    std::vector<Text> statuses;
    Text messagePrefix;  // empty: no message
  };
  // The two copy-failure reasons that have keys are replaced by the interface text, while a reason
  // with no key passes through unchanged even under the English lookup.
  const Case cases[] = {
      {"missing picture, English", &english, true, u"", {}, u"Error loading the file: "},
      {"missing picture, Chinese", &chinese, true, u"", {}, u"导入文件出错："},
      {"copy failed, English", &english, false, u"截图失败！", {u"The screen could not be copied!"}, u""},
      {"copy failed, Chinese", &chinese, false, u"截图失败！", {u"截图失败！"}, u""},
      {"read-back failed, English", &english, false, u"提取数据失败!",
       {u"Could not read the picture data!"}, u""},
      {"read-back failed, Chinese", &chinese, false, u"提取数据失败!", {u"提取数据失败!"}, u""},
      {"unknown reason kept as it is", &english, false, u"内存不足！", {u"内存不足！"}, u""},
  };
  const auto red = WritePicture("kv-find-red3.bmp", 2, 2, kRed, kRed);
  const auto missing = std::filesystem::temp_directory_path() / "kv-no-such-picture3.bmp";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeScreen screen;
    // An empty copyFailure keeps the copy working, so those cases fail only because the picture is
    // missing.
    screen.failCopy = !c.copyFailure.empty();
    screen.failure = c.copyFailure;
    RecordingReport report;
    EXPECT_EQ(FindImageInWindow(screen, report, 0, c.pictureMissing ? missing : red, -1, -1, -1,
                                -1, {}, *c.lookup),
              std::nullopt);
    EXPECT_EQ(report.statuses, c.statuses);
    if (c.messagePrefix.empty()) {
      EXPECT_TRUE(report.messages.empty());
    } else {
      ASSERT_EQ(report.messages.size(), 1u);
      EXPECT_EQ(report.messages[0].rfind(c.messagePrefix, 0), 0u);
      EXPECT_GT(report.messages[0].size(), c.messagePrefix.size()) << "the reason follows";
    }
  }
}

}  // namespace
}  // namespace kv

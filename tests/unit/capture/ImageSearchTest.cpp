#include <gtest/gtest.h>

#include "PictureBuilders.h"
#include "ReferenceImageSearch.h"
#include "core/capture/BitmapData.h"

namespace kv {
namespace {

using testing::MakePicture;
using testing::SolidPicture;

constexpr std::int32_t kGrey = 0xC0C0C0;
constexpr std::int32_t kRed = 0xFF0000;

struct Found {
  bool found;
  std::int32_t x;
  std::int32_t y;
  bool operator==(const Found&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Found& f) {
  return out << (f.found ? "found " : "not found ") << f.x << "," << f.y;
}

Found Search(const TBDBitmapData& large, const TBDBitmapData& small, ColorRange range = {}) {
  Found engine{false, 7, 7};
  engine.found = large.FindSubImage(small, range, engine.x, engine.y);
  Found plain{false, 7, 7};
  plain.found = reference::FindSubImage(large, small, range, plain.x, plain.y);
  EXPECT_EQ(engine, plain) << "engine and plain walk disagree";
  return engine;
}

// A grey screen with a 2 x 2 red-and-blue mark painted at each given corner.
TBDBitmapData ScreenWithMarks(std::int32_t width, std::int32_t height,
                              std::vector<std::pair<std::int32_t, std::int32_t>> marks) {
  return MakePicture(width, height, [&](std::int32_t x, std::int32_t y) {
    for (const auto& [mx, my] : marks) {
      if (x >= mx && x < mx + 2 && y >= my && y < my + 2)
        return (x - mx) == (y - my) ? kRed : 0x0000FF;
    }
    return kGrey;
  });
}

const TBDBitmapData& Mark() {
  static const TBDBitmapData mark =
      MakePicture(2, 2, [](std::int32_t x, std::int32_t y) { return x == y ? kRed : 0x0000FF; });
  return mark;
}

TEST(ImageSearchTest, OfTwoOccurrencesTheOneFirstInTheSpiralWins) {
  // Centre of 40 x 30 is (20, 15). A mark right of the centre (rank 3 area)
  // beats one up-left of it, although the latter comes first in raster order.
  struct Case {
    std::vector<std::pair<std::int32_t, std::int32_t>> marks;
    Found expected;
  };
  const Case cases[] = {
      {{{19, 14}, {21, 15}}, {true, 21, 15}},  // (-1,-1) has rank 8, (1,0) rank 3
      {{{20, 13}, {19, 15}}, {true, 19, 15}},  // (0,-2) rank 10 loses to (-1,0) rank 7
      {{{20, 14}, {20, 16}}, {true, 20, 14}},  // up comes before down
      {{{2, 2}, {35, 25}}, {true, 35, 25}},    // (15,10): ring 15 vs (-18,-13): ring 18
      {{{0, 0}}, {true, 0, 0}},
      {{{38, 28}}, {true, 38, 28}},
      {{}, {false, -1, -1}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Search(ScreenWithMarks(40, 30, c.marks), Mark()), c.expected);
  }
}

TEST(ImageSearchTest, PictureAsLargeAsTheCaptureIsFoundOnlyAtTheOrigin) {
  const TBDBitmapData screen = ScreenWithMarks(9, 7, {{4, 3}});
  EXPECT_EQ(Search(screen, testing::CropPicture(screen, 0, 0, 9, 7)), (Found{true, 0, 0}));
  EXPECT_EQ(Search(screen, SolidPicture(10, 7, kGrey)), (Found{false, -1, -1}));
  EXPECT_EQ(Search(screen, SolidPicture(9, 8, kGrey)), (Found{false, -1, -1}));
}

TEST(ImageSearchTest, EmptyPictureIsFoundAtTheCentre) {
  const TBDBitmapData screen = SolidPicture(7, 5, kGrey);
  EXPECT_EQ(Search(screen, TBDBitmapData(u"empty")), (Found{true, 4, 2}));
  EXPECT_EQ(Search(screen, SolidPicture(0, 3, kGrey)), (Found{true, 4, 2}));
  // Width 0 but taller than the capture: fits nowhere.
  EXPECT_EQ(Search(screen, SolidPicture(0, 6, kGrey)), (Found{false, -1, -1}));
  // An empty capture holds nothing, not even an empty picture.
  EXPECT_EQ(Search(TBDBitmapData(u"none"), TBDBitmapData(u"empty")), (Found{false, -1, -1}));
}

TEST(ImageSearchTest, ToleranceIsPerChannelAndInclusive) {
  const std::int32_t base = 0x405060;  // red 0x40, green 0x50, blue 0x60
  const TBDBitmapData screen = SolidPicture(12, 10, base);
  struct Case {
    std::int32_t pictureColor;
    ColorRange range;
    bool found;
  };
  const Case cases[] = {
      {base, {0, 0, 0}, true},
      {base + 0x010000, {0, 0, 0}, false},
      {base + 0x0A0000, {10, 0, 0}, true},   // red +10 with R = 10
      {base + 0x0B0000, {10, 0, 0}, false},  // red +11
      {base - 0x0A0000, {10, 0, 0}, true},   // red -10
      {base - 0x0B0000, {10, 0, 0}, false},
      {base + 0x0A0000, {0, 10, 10}, false},  // the tolerance of another channel does not help
      {base + 0x000A00, {0, 10, 0}, true},
      {base + 0x000B00, {0, 10, 0}, false},
      {base - 0x00000A, {0, 0, 10}, true},
      {base - 0x00000B, {0, 0, 10}, false},
      {0xFFFFFF, {255, 255, 255}, true},
      {0x000000, {0x40, 0x50, 0x60}, true},
      {0x000000, {0x40, 0x50, 0x5F}, false},
      {base, {300, 300, 300}, true},  // above 255 behaves as 255
      {base, {-1, 0, 0}, false},      // a negative tolerance accepts nothing
  };
  for (const Case& c : cases) {
    const Found f = Search(screen, SolidPicture(3, 2, c.pictureColor), c.range);
    EXPECT_EQ(f.found, c.found) << std::hex << c.pictureColor << std::dec << " R" << c.range.R
                                << " G" << c.range.G << " B" << c.range.B;
  }
}

TEST(ImageSearchTest, TransparentPixelsOfEitherImageMatchAnything) {
  // The picture: a red frame around a hole of colour 0x00FF00.
  auto framed = [](std::int32_t hole) {
    return MakePicture(4, 4, [hole](std::int32_t x, std::int32_t y) {
      return (x == 0 || y == 0 || x == 3 || y == 3) ? kRed : hole;
    });
  };
  // The screen: the same frame at (5, 4) around blue pixels.
  const TBDBitmapData screen = MakePicture(20, 12, [](std::int32_t x, std::int32_t y) {
    const bool inside = x >= 5 && x < 9 && y >= 4 && y < 8;
    if (!inside) return kGrey;
    return (x == 5 || y == 4 || x == 8 || y == 7) ? kRed : 0x0000FF;
  });
  TBDBitmapData picture = framed(0x00FF00);
  EXPECT_EQ(Search(screen, picture), (Found{false, -1, -1}));
  picture.SetTransparentColor(0x00FF00);
  EXPECT_EQ(Search(screen, picture), (Found{true, 5, 4}));
  picture.SetTransparentColor(kRed);  // now the frame is transparent, the hole is not
  EXPECT_EQ(Search(screen, picture), (Found{false, -1, -1}));

  // Transparent on the capture's side: its blue pixels match the green hole.
  TBDBitmapData screenWithHoles = testing::CropPicture(screen, 0, 0, 20, 12);
  screenWithHoles.SetTransparentColor(0x0000FF);
  EXPECT_EQ(Search(screenWithHoles, framed(0x00FF00)), (Found{true, 5, 4}));
  // A capture whose every pixel is transparent matches any picture that fits.
  TBDBitmapData allTransparent = SolidPicture(20, 12, kGrey);
  allTransparent.SetTransparentColor(kGrey);
  EXPECT_EQ(Search(allTransparent, framed(0x00FF00)), (Found{true, 10, 6}));
  // A picture whose every pixel is transparent matches wherever it fits: it
  // fits at x <= 5, y <= 9, and of those the walk around (10, 6) reaches
  // (5, 9) first (offset (-5, 3), rank 112).
  TBDBitmapData invisible = SolidPicture(15, 3, kRed);
  invisible.SetTransparentColor(kRed);
  EXPECT_EQ(Search(screen, invisible), (Found{true, 5, 9}));
}

TEST(ImageSearchTest, MatchAtRefusesPlacementsOutsideTheCapture) {
  const TBDBitmapData screen = SolidPicture(8, 6, kGrey);
  const TBDBitmapData picture = SolidPicture(3, 2, kGrey);
  EXPECT_TRUE(screen.MatchAt(picture, {}, 0, 0));
  EXPECT_TRUE(screen.MatchAt(picture, {}, 5, 4));
  EXPECT_FALSE(screen.MatchAt(picture, {}, 6, 4));
  EXPECT_FALSE(screen.MatchAt(picture, {}, 5, 5));
  EXPECT_FALSE(screen.MatchAt(picture, {}, -1, 0));
  EXPECT_FALSE(screen.MatchAt(picture, {}, 0, -1));
  EXPECT_FALSE(screen.MatchAt(picture, {}, 2147483647, 0));
}

TEST(ImageSearchTest, MatchAtLinesUpStoredRowsBottomUp) {
  // An asymmetric picture, so a row flipped on either side cannot match.
  const TBDBitmapData screen =
      MakePicture(6, 5, [](std::int32_t x, std::int32_t y) { return x * 16 + y * 4096 + 1; });
  const TBDBitmapData picture = testing::CropPicture(screen, 2, 1, 3, 3);
  for (std::int32_t y = 0; y < 3; ++y) {
    for (std::int32_t x = 0; x < 4; ++x)
      EXPECT_EQ(screen.MatchAt(picture, {}, x, y), x == 2 && y == 1);
  }
}

TEST(ImageSearchTest, FindColorIsExactAndIgnoresTransparency) {
  TBDBitmapData screen = ScreenWithMarks(11, 9, {{1, 1}, {7, 6}});
  std::int32_t x = 5;
  std::int32_t y = 5;
  EXPECT_TRUE(screen.FindColor(kRed, x, y));
  // Red at (1,1), (2,2), (7,6), (8,7); around the centre (6,4), (7,6) comes first.
  EXPECT_EQ(std::make_pair(x, y), std::make_pair(7, 6));
  EXPECT_FALSE(screen.FindColor(kRed + 1, x, y));
  EXPECT_EQ(std::make_pair(x, y), std::make_pair(-1, -1));
  EXPECT_FALSE(screen.FindColor(-1, x, y));
  EXPECT_FALSE(screen.FindColor(0x1FF0000, x, y));  // not a colour at all
  screen.SetTransparentColor(kGrey);
  EXPECT_TRUE(screen.FindColor(0x0000FF, x, y));
  std::int32_t rx = 0;
  std::int32_t ry = 0;
  EXPECT_TRUE(reference::FindColor(screen, 0x0000FF, rx, ry));
  EXPECT_EQ(std::make_pair(x, y), std::make_pair(rx, ry));
}

TEST(ImageSearchTest, TopLeftColourFallbackOnlyWhenSwitchedOnAndPictureAbsent) {
  const TBDBitmapData screen = ScreenWithMarks(11, 9, {{1, 1}});
  const TBDBitmapData absent =
      MakePicture(2, 2, [](std::int32_t x, std::int32_t) { return x == 0 ? kRed : 0x123456; });
  std::int32_t x = 9;
  std::int32_t y = 9;
  EXPECT_FALSE(LocatePicture(screen, absent, {}, false, x, y));
  EXPECT_TRUE(LocatePicture(screen, absent, {}, true, x, y));
  EXPECT_EQ(std::make_pair(x, y), std::make_pair(2, 2));  // the red pixel nearer the centre
  // Present: the picture's own placement, whatever the switch says.
  EXPECT_TRUE(LocatePicture(screen, Mark(), {}, true, x, y));
  EXPECT_EQ(std::make_pair(x, y), std::make_pair(1, 1));
  // The fallback is exact: a tolerance that would let the colour pass does not.
  const TBDBitmapData nearRed = SolidPicture(3, 3, kRed - 0x010000);
  EXPECT_FALSE(LocatePicture(screen, nearRed, {0, 0, 0}, true, x, y));
}

}  // namespace
}  // namespace kv

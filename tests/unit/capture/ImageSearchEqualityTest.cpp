// The engine must give the plain spiral walk's answer on every input. Many
// thousands of random scenes with a fixed seed: flat areas, few colours and
// near-equal colours (so placements fail late), noise, pictures cut from the
// capture and changed slightly, pictures that do not fit, empty pictures,
// transparency on either side, tolerances from 0 to beyond 255 and below 0.
#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "PictureBuilders.h"
#include "ReferenceImageSearch.h"
#include "core/capture/BitmapData.h"

namespace kv {
namespace {

class SceneMaker {
 public:
  explicit SceneMaker(std::uint32_t seed) : random_(seed) {}

  int Between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random_); }
  bool Chance(int percent) { return Between(1, 100) <= percent; }

  std::vector<std::int32_t> Palette() {
    std::vector<std::int32_t> colors;
    const int count = Between(1, 6);
    const std::int32_t base = Between(0, 0xFFFFFF);
    for (int i = 0; i < count; ++i) {
      if (Chance(50)) {
        colors.push_back(Between(0, 0xFFFFFF));
      } else {  // a near neighbour of the base colour: passes some tolerances
        std::int32_t c = 0;
        for (int ch = 0; ch < 3; ++ch) {
          const int v = std::clamp(((base >> (8 * ch)) & 0xFF) + Between(-12, 12), 0, 255);
          c |= v << (8 * ch);
        }
        colors.push_back(c);
      }
    }
    return colors;
  }

  // Flat runs and blocks of palette colours, or noise, or a gradient.
  TBDBitmapData Screen(std::int32_t width, std::int32_t height) {
    const auto palette = Palette();
    const int kind = Between(0, 9);
    if (kind == 0) {
      return testing::MakePicture(width, height,
                                  [&](std::int32_t, std::int32_t) { return Between(0, 0xFFFFFF); });
    }
    if (kind == 1) {
      return testing::MakePicture(width, height, [&](std::int32_t x, std::int32_t y) {
        return ((x * 7) & 0xFF) | (((y * 5) & 0xFF) << 8) | (((x + y) & 0xFF) << 16);
      });
    }
    std::vector<std::int32_t> cells(static_cast<std::size_t>(width) * height);
    std::int32_t current = palette[0];
    for (auto& cell : cells) {
      if (Chance(kind <= 4 ? 8 : 40)) current = palette[Between(0, int(palette.size()) - 1)];
      cell = current;
    }
    if (Chance(50)) {  // repeat rows so flat blocks form vertically too
      for (std::int32_t y = 1; y < height; ++y) {
        if (Chance(60)) {
          std::copy_n(cells.begin() + (y - 1) * width, width, cells.begin() + y * width);
        }
      }
    }
    return testing::MakePicture(
        width, height, [&](std::int32_t x, std::int32_t y) { return cells[y * width + x]; });
  }

  TBDBitmapData Picture(const TBDBitmapData& capture) {
    const int kind = Between(0, 19);
    if (kind == 0) return testing::SolidPicture(Between(0, 1) * Between(1, 3), Between(0, 3), 0);
    if (kind == 1) {  // does not fit in one direction at least
      const bool wide = Chance(50);
      return Screen(capture.Width() + (wide ? Between(1, 3) : 0),
                    capture.Height() + (wide ? 0 : Between(1, 3)));
    }
    const std::int32_t w = Between(1, std::min(capture.Width(), Chance(80) ? 8 : 40));
    const std::int32_t h = Between(1, std::min(capture.Height(), Chance(80) ? 8 : 40));
    if (kind <= 5) return Screen(w, h);
    TBDBitmapData cut = testing::CropPicture(capture, Between(0, capture.Width() - w),
                                             Between(0, capture.Height() - h), w, h);
    if (kind >= 14) {  // nudge some pixels a little, maybe one a lot
      const int changes = Between(1, 3);
      for (int i = 0; i < changes; ++i) {
        std::uint8_t* p =
            cut.MutableBits() + Between(0, h - 1) * cut.LineBytes() + 3 * Between(0, w - 1);
        const int ch = Between(0, 2);
        p[ch] = static_cast<std::uint8_t>(std::clamp(p[ch] + Between(-30, 30), 0, 255));
      }
    }
    return cut;
  }

  ColorRange Range() {
    const int kind = Between(0, 19);
    if (kind < 8) return {};
    if (kind < 16) return {Between(0, 16), Between(0, 16), Between(0, 16)};
    if (kind < 18) return {Between(0, 255), Between(0, 255), Between(0, 255)};
    if (kind == 18) return {Between(200, 400), Between(0, 300), Between(250, 256)};
    return {Between(-2, 5), Between(-1, 5), Between(-1, 5)};
  }

  // A colour the image holds (so transparency has an effect), or any colour.
  std::int32_t ColourFrom(const TBDBitmapData& image) {
    if (image.Width() == 0 || image.Height() == 0 || Chance(20)) return Between(-1, 0xFFFFFF);
    return image.PixelAt(Between(0, image.Width() - 1), Between(0, image.Height() - 1));
  }

 private:
  std::mt19937 random_;
};

struct Outcome {
  bool found;
  std::int32_t x;
  std::int32_t y;
  bool operator==(const Outcome&) const = default;
};

void ExpectSameAnswers(SceneMaker& maker, std::int32_t maxWidth, std::int32_t maxHeight,
                       int cases) {
  for (int i = 0; i < cases; ++i) {
    // The capture is a search area cut from a larger screen.
    const TBDBitmapData screen =
        maker.Screen(maker.Between(1, maxWidth), maker.Between(1, maxHeight));
    const std::int32_t w = maker.Between(1, screen.Width());
    const std::int32_t h = maker.Between(1, screen.Height());
    TBDBitmapData capture = testing::CropPicture(screen, maker.Between(0, screen.Width() - w),
                                                 maker.Between(0, screen.Height() - h), w, h);
    TBDBitmapData picture = maker.Picture(capture);
    if (maker.Chance(25)) picture.SetTransparentColor(maker.ColourFrom(picture));
    if (maker.Chance(8)) capture.SetTransparentColor(maker.ColourFrom(capture));
    const ColorRange range = maker.Range();
    const bool byTopLeft = maker.Chance(30);

    Outcome engine{false, 0, 0};
    Outcome plain{false, 0, 0};
    engine.found = LocatePicture(capture, picture, range, byTopLeft, engine.x, engine.y);
    plain.found = reference::LocatePicture(capture, picture, range, byTopLeft, plain.x, plain.y);
    ASSERT_EQ(engine, plain) << "case " << i << ": capture " << capture.Width() << "x"
                             << capture.Height() << " transparent " << capture.TransparentColor()
                             << ", picture " << picture.Width() << "x" << picture.Height()
                             << " transparent " << picture.TransparentColor() << ", range "
                             << range.R << "/" << range.G << "/" << range.B << ", top-left "
                             << byTopLeft << "; engine " << engine.found << " " << engine.x << ","
                             << engine.y << " plain " << plain.found << " " << plain.x << ","
                             << plain.y;

    const std::int32_t color = maker.ColourFrom(capture);
    engine.found = capture.FindColor(color, engine.x, engine.y);
    plain.found = reference::FindColor(capture, color, plain.x, plain.y);
    ASSERT_EQ(engine, plain) << "case " << i << ": colour " << color;
  }
}

TEST(ImageSearchEqualityTest, SmallScenesGiveThePlainWalksAnswer) {
  SceneMaker maker(20240611);
  ExpectSameAnswers(maker, 24, 20, 12000);
}

TEST(ImageSearchEqualityTest, RowsWiderThanOneSimdBlockGiveThePlainWalksAnswer) {
  SceneMaker maker(77);
  ExpectSameAnswers(maker, 90, 60, 6000);
}

TEST(ImageSearchEqualityTest, LargerScenesGiveThePlainWalksAnswer) {
  SceneMaker maker(4242);
  ExpectSameAnswers(maker, 260, 180, 400);
}

}  // namespace
}  // namespace kv

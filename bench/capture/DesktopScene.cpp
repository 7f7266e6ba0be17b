/*
 * Builds deterministic synthetic 24-bit captures for the image-search benchmark and cuts pieces
 * out of them. MakeDesktop paints into a top-down Canvas of 0xRRGGBB values (wallpaper, icons, a
 * main application window, three dialogs, a taskbar) and converts it to the bitmap's bottom-up
 * rows at the end. Every element draws from one seeded mt19937, so the same seed and size always
 * give the same screen only if the draws happen in the same order. MakeNoise fills raw bytes, Crop
 * copies a rectangle row by row, and CommonestColor counts pixel colours.
 */
#include "DesktopScene.h"

#include <algorithm>
#include <array>
#include <map>
#include <random>
#include <vector>

namespace kv::bench {
namespace {

constexpr int kGlyphW = 6;
constexpr int kGlyphH = 9;
constexpr int kGlyphs = 64;

// One font for every screen, as on a real desktop: random stroke glyphs with
// coverage 0..3 (edges anti-aliased).
const std::vector<std::array<std::uint8_t, kGlyphW * kGlyphH>>& Font() {
  // Built once, on the first call, from a fixed seed, so every screen of every run shares the same
  // glyphs.
  static const auto font = [] {
    std::mt19937 random(12345);
    std::vector<std::array<std::uint8_t, kGlyphW * kGlyphH>> glyphs(kGlyphs);
    for (auto& g : glyphs) {
      g.fill(0);
      // Each glyph gets 2 to 4 strokes of length 3 to 7, starting at x 0..4 and y 0..6.
      const int strokes = 2 + static_cast<int>(random() % 3);
      for (int s = 0; s < strokes; ++s) {
        int x = static_cast<int>(random() % (kGlyphW - 1));
        int y = static_cast<int>(random() % (kGlyphH - 2));
        const bool vertical = random() % 2 == 0;
        const int length = 3 + static_cast<int>(random() % 5);
        // The test x < kGlyphW - 1 keeps the last column of every glyph empty, which leaves a
        // one-pixel gap between neighbouring characters.
        for (int i = 0; i < length && x < kGlyphW - 1 && y < kGlyphH; ++i) {
          g[y * kGlyphW + x] = 3;
          // The right neighbour gets coverage 1 only if still empty, so it never weakens a full
          // stroke already drawn there.
          if (x + 1 < kGlyphW - 1 && g[y * kGlyphW + x + 1] == 0) g[y * kGlyphW + x + 1] = 1;
          vertical ? ++y : ++x;
        }
      }
    }
    return glyphs;
  }();
  return font;
}

class Canvas {
 public:
  Canvas(std::int32_t width, std::int32_t height)
      : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height) {}

  // Out-of-range writes are dropped, which lets Fill, Frame and the drawing helpers run past the
  // canvas edges without checks of their own.
  void Put(int x, int y, std::int32_t color) {
    if (x >= 0 && y >= 0 && x < width_ && y < height_) pixels_[y * width_ + x] = color;
  }
  // Unlike Put this does no clipping; callers must pass a point inside the canvas, as Text does
  // before calling it.
  std::int32_t Get(int x, int y) const { return pixels_[y * width_ + x]; }
  void Fill(int x0, int y0, int w, int h, std::int32_t color) {
    for (int y = y0; y < y0 + h; ++y) {
      for (int x = x0; x < x0 + w; ++x) Put(x, y, color);
    }
  }
  void Frame(int x0, int y0, int w, int h, std::int32_t color) {
    Fill(x0, y0, w, 1, color);
    Fill(x0, y0 + h - 1, w, 1, color);
    Fill(x0, y0, 1, h, color);
    Fill(x0 + w - 1, y0, 1, h, color);
  }
  // Mixes each of the three low bytes as a weighted average in thirds: of3 0 keeps a, 3 gives b.
  // For a channel of 0x90 against ink 0x00 with of3 1, (144*2 + 0)/3 = 96.
  static std::int32_t Blend(std::int32_t a, std::int32_t b, int of3) {
    std::int32_t out = 0;
    for (int c = 0; c < 3; ++c) {
      const int va = (a >> (8 * c)) & 0xFF;
      const int vb = (b >> (8 * c)) & 0xFF;
      out |= ((va * (3 - of3) + vb * of3) / 3) << (8 * c);
    }
    return out;
  }
  // Draws text of `chars` random glyphs; returns the width drawn.
  int Text(int x0, int y0, int chars, std::int32_t ink, std::mt19937& random) {
    int x = x0;
    for (int i = 0; i < chars; ++i) {
      // One character in six, on average, is a 4-pixel space; it still uses a draw from random,
      // like every glyph choice.
      if (random() % 6 == 0) {  // a space
        x += 4;
        continue;
      }
      const auto& g = Font()[random() % kGlyphs];
      for (int y = 0; y < kGlyphH; ++y) {
        for (int gx = 0; gx < kGlyphW; ++gx) {
          const int cover = g[y * kGlyphW + gx];
          if (cover == 0 || x + gx >= width_ || y0 + y >= height_ || x + gx < 0 || y0 + y < 0)
            continue;
          Put(x + gx, y0 + y, Blend(Get(x + gx, y0 + y), ink, cover));
        }
      }
      x += kGlyphW;
    }
    return x - x0;
  }
  // The canvas is top-down, the bitmap bottom-up: canvas row y goes to stored row height-1-y, and
  // each colour is written low byte first.
  TBDBitmapData ToBitmap() const {
    TBDBitmapData out(u"AllScreen");
    out.SetSize(width_, height_);
    for (int y = 0; y < height_; ++y) {
      std::uint8_t* row =
          out.MutableBits() + static_cast<std::ptrdiff_t>(height_ - 1 - y) * out.LineBytes();
      for (int x = 0; x < width_; ++x) {
        const std::int32_t c = pixels_[y * width_ + x];
        row[3 * x] = static_cast<std::uint8_t>(c);
        row[3 * x + 1] = static_cast<std::uint8_t>(c >> 8);
        row[3 * x + 2] = static_cast<std::uint8_t>(c >> 16);
      }
    }
    return out;
  }
  std::int32_t Width() const { return width_; }
  std::int32_t Height() const { return height_; }

 private:
  std::int32_t width_;
  std::int32_t height_;
  std::vector<std::int32_t> pixels_;
};

// Both bounds are inclusive, and hi must not be below lo.
int Rand(std::mt19937& random, int lo, int hi) {
  return std::uniform_int_distribution<int>(lo, hi)(random);
}

void Wallpaper(Canvas& c) {
  for (int y = 0; y < c.Height(); ++y) {
    for (int x = 0; x < c.Width(); ++x) {
      // A smooth gradient: red runs about 20..59 left to right, green 60..149 top to bottom, blue
      // 120..219 along the diagonal; at (0,0) the pixel is (20,60,120).
      const int r = 20 + (x * 40) / c.Width();
      const int g = 60 + (y * 90) / c.Height();
      const int b = 120 + ((x + y) * 100) / (c.Width() + c.Height());
      c.Put(x, y, (r << 16) | (g << 8) | b);
    }
  }
}

void Icon(Canvas& c, int x0, int y0, int size, std::mt19937& random) {
  const std::int32_t base = Rand(random, 0, 0xFFFFFF);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const bool edge = x == 0 || y == 0 || x == size - 1 || y == size - 1;
      // Each inside pixel blends the icon colour with a fresh random colour at one third, so icons
      // are noisy rather than flat.
      c.Put(x0 + x, y0 + y, edge ? 0x303030 : Canvas::Blend(base, Rand(random, 0, 0xFFFFFF), 1));
    }
  }
}

void Button(Canvas& c, int x, int y, int w, std::mt19937& random) {
  c.Fill(x, y, w, 23, 0xE1E1E1);
  c.Frame(x, y, w, 23, 0xADADAD);
  // A 23-pixel-high button with (w-16)/6 characters of text; the 85-wide buttons used here get 11.
  c.Text(x + 8, y + 7, (w - 16) / 6, 0x000000, random);
}

void Window(Canvas& c, int x0, int y0, int w, int h, std::mt19937& random) {
  c.Fill(x0, y0, w, h, 0xF0F0F0);  // dialog background
  c.Frame(x0, y0, w, h, 0x707070);
  for (int y = 1; y < 30; ++y) {  // title bar: a gentle gradient
    // Each channel drops by (x*8)/w, so the bar darkens in at most eight steps, from 0xFFFFFF down
    // to 0xF8F8F8.
    for (int x = 1; x < w - 1; ++x) c.Put(x0 + x, y0 + y, 0xFFFFFF - ((x * 8) / w) * 0x010101);
  }
  c.Text(x0 + 10, y0 + 11, Rand(random, 8, 30), 0x000000, random);
  // Three caption boxes of 45 pixels, spaced 46 apart from the right edge, each one step greyer.
  for (int k = 0; k < 3; ++k) c.Fill(x0 + w - 40 - 46 * k, y0 + 1, 45, 29, 0xFFFFFF - 0x080808 * k);
  int y = y0 + 45;
  // Rows are added until fewer than 70 pixels remain above the bottom, which leaves room for the
  // two closing buttons.
  while (y + 30 < y0 + h - 40) {
    // Five equally likely kinds: 0 and 1 are label lines, so labels make up two fifths of the
    // rows.
    const int kind = Rand(random, 0, 4);
    if (kind <= 1) {  // a label line
      c.Text(x0 + 15, y, Rand(random, 10, std::max(11, (w - 40) / 7)), 0x000000, random);
      y += 16;
    } else if (kind == 2) {  // an edit box with text
      const int bw = std::min(w - 40, Rand(random, 120, 400));
      c.Fill(x0 + 15, y, bw, 23, 0xFFFFFF);
      c.Frame(x0 + 15, y, bw, 23, 0x7A7A7A);
      c.Text(x0 + 20, y + 7, Rand(random, 3, (bw - 10) / 7), 0x000000, random);
      y += 32;
    } else if (kind == 3) {  // a row of buttons
      int bx = x0 + 15;
      const int buttons = Rand(random, 1, 3);
      for (int k = 0; k < buttons && bx + 90 < x0 + w; ++k, bx += 95) Button(c, bx, y, 85, random);
      y += 32;
    } else {  // a list with alternating rows
      const int lw = std::min(w - 40, 380);
      c.Frame(x0 + 15, y, lw, 5 * 18 + 2, 0x828790);
      for (int r = 0; r < 5; ++r) {
        c.Fill(x0 + 16, y + 1 + r * 18, lw - 2, 18, r % 2 ? 0xF7F7F7 : 0xFFFFFF);
        c.Text(x0 + 20, y + 5 + r * 18, Rand(random, 5, (lw - 20) / 7), 0x1E1E1E, random);
      }
      y += 5 * 18 + 12;
    }
  }
  Button(c, x0 + w - 190, y0 + h - 35, 85, random);
  Button(c, x0 + w - 95, y0 + h - 35, 85, random);
}

}  // namespace

TBDBitmapData MakeDesktop(std::uint32_t seed, std::int32_t width, std::int32_t height) {
  std::mt19937 random(seed);
  Canvas c(width, height);
  Wallpaper(c);
  for (int i = 0; i < 8; ++i) {  // desktop icons with white labels
    Icon(c, 20, 20 + i * 90, 48, random);
    c.Text(14, 74 + i * 90, 9, 0xFFFFFF, random);
  }
  // The application being automated: a large window with a tool panel and
  // a white document of text lines; dialogs lie on top of it.
  const int mainW = width * 4 / 5;
  const int mainH = height * 5 / 6;
  Window(c, width / 30, height / 40, mainW, mainH, random);
  // Below the 30-pixel title bar, a 220-wide grey tool panel on the left, then the white document
  // area.
  c.Fill(width / 30 + 1, height / 40 + 30, 220, mainH - 31, 0xF0F0F0);
  c.Fill(width / 30 + 221, height / 40 + 30, mainW - 222, mainH - 31, 0xFFFFFF);
  // Text lines every 17 pixels; about four in five also get document text beside the panel text.
  for (int y = height / 40 + 40; y + 16 < height / 40 + mainH; y += 17) {
    c.Text(width / 30 + 12, y, Rand(random, 6, 25), 0x000000, random);
    if (random() % 5 != 0)
      c.Text(width / 30 + 236, y, Rand(random, 20, (mainW - 260) / 6), 0x000000, random);
  }
  const int windows = 3;
  for (int i = 0; i < windows; ++i) {
    const int w = Rand(random, 420, 900);
    const int h = Rand(random, 300, 700);
    // One draw per statement: the order in which a call's arguments are
    // evaluated differs between compilers, and the screen must not.
    const int x = Rand(random, 100, std::max(101, width - w - 10));
    const int y = Rand(random, 10, std::max(11, height - h - 50));
    Window(c, x, y, w, h, random);
  }
  c.Fill(0, height - 40, width, 40, 0x202020);  // taskbar
  for (int i = 0; i < 12; ++i) Icon(c, 60 + i * 48, height - 32, 24, random);
  c.Text(width - 70, height - 25, 8, 0xFFFFFF, random);
  return c.ToBitmap();
}

// Every byte of the image, as counted by ImageSize, gets the low byte of one draw.
TBDBitmapData MakeNoise(std::uint32_t seed, std::int32_t width, std::int32_t height) {
  std::mt19937 random(seed);
  TBDBitmapData out(u"AllScreen");
  out.SetSize(width, height);
  for (std::int32_t i = 0; i < out.ImageSize(); ++i)
    out.MutableBits()[i] = static_cast<std::uint8_t>(random());
  return out;
}

// left and top count from the top of the source; the region must lie inside it, since nothing here
// checks it.
TBDBitmapData Crop(const TBDBitmapData& source, std::int32_t left, std::int32_t top,
                   std::int32_t width, std::int32_t height) {
  TBDBitmapData out(u"SmallImage");
  out.SetSize(width, height);
  for (std::int32_t y = 0; y < height; ++y) {
    // The source row for top-down line top+y is stored at Height-1-(top+y), and the crop's line y
    // at height-1-y, so the copy keeps the picture the right way up.
    const std::uint8_t* from =
        source.Bits() +
        static_cast<std::ptrdiff_t>(source.Height() - 1 - (top + y)) * source.LineBytes() +
        3 * left;
    std::uint8_t* to =
        out.MutableBits() + static_cast<std::ptrdiff_t>(height - 1 - y) * out.LineBytes();
    std::copy(from, from + 3 * width, to);
  }
  return out;
}

// Ties go to the smallest colour value, since the map iterates in ascending order and only a
// strictly larger count replaces the best. An image without pixels gives -1.
std::int32_t CommonestColor(const TBDBitmapData& image) {
  std::map<std::int32_t, int> counts;
  for (std::int32_t y = 0; y < image.Height(); ++y) {
    for (std::int32_t x = 0; x < image.Width(); ++x) ++counts[image.PixelAt(x, y)];
  }
  std::int32_t best = -1;
  int bestCount = 0;
  for (const auto& [color, count] : counts) {
    if (count > bestCount) best = color, bestCount = count;
  }
  return best;
}

}  // namespace kv::bench

#pragma once
// The straightforward image search, written as plainly as the behaviour is
// described: walk the centre-out spiral leg by leg and, at each position,
// compare the picture pixel by pixel in storage order (bottom row first),
// stopping at the first mismatch. The benchmark measures the engine against
// it and the unit tests demand the same answers from both.
#include <cstdint>
#include <cstdlib>

#include "core/capture/BitmapData.h"

namespace kv::reference {

inline std::int32_t RoundHalfEven(std::int32_t size) {
  std::int32_t half = size / 2;
  if (size % 2 != 0 && half % 2 != 0) ++half;
  return half;
}

inline std::int32_t StoredColor(const std::uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16); }

inline bool MatchAt(const TBDBitmapData& large, const TBDBitmapData& small, const ColorRange& range,
                    std::int32_t x, std::int32_t y) {
  if (x + small.Width() > large.Width() || y + small.Height() > large.Height()) return false;
  for (std::int32_t k = 0; k < small.Height(); ++k) {
    const std::int32_t largeTopDownRow = y + small.Height() - 1 - k;
    const std::uint8_t* s = small.Bits() + static_cast<std::ptrdiff_t>(k) * small.LineBytes();
    const std::uint8_t* l =
        large.Bits() +
        static_cast<std::ptrdiff_t>(large.Height() - 1 - largeTopDownRow) * large.LineBytes() +
        3 * static_cast<std::ptrdiff_t>(x);
    for (std::int32_t i = 0; i < small.Width(); ++i, s += 3, l += 3) {
      if (StoredColor(l) == large.TransparentColor() ||
          StoredColor(s) == small.TransparentColor()) {
        continue;
      }
      if (std::abs(l[0] - s[0]) > range.B || std::abs(l[1] - s[1]) > range.G ||
          std::abs(l[2] - s[2]) > range.R) {
        return false;
      }
    }
  }
  return true;
}

// Walks the spiral over a width x height area, calling test(x, y) at every
// position inside it, until a test passes or every position was tested.
template <class Test>
bool SpiralWalk(std::int32_t width, std::int32_t height, Test&& test, std::int32_t& foundX,
                std::int32_t& foundY) {
  const std::int64_t total = std::int64_t{width} * height;
  std::int64_t counted = 0;
  std::int32_t x = RoundHalfEven(width);
  std::int32_t y = RoundHalfEven(height);
  static constexpr int kStepX[] = {0, 1, 0, -1};  // up, right, down, left
  static constexpr int kStepY[] = {-1, 0, 1, 0};
  for (std::int32_t leg = 0; counted < total; ++leg) {
    const std::int32_t length = leg / 2 + 1;
    for (std::int32_t step = 0; step < length && counted < total; ++step) {
      if (x >= 0 && x < width && y >= 0 && y < height) {
        ++counted;
        if (test(x, y)) {
          foundX = x;
          foundY = y;
          return true;
        }
      }
      x += kStepX[leg % 4];
      y += kStepY[leg % 4];
    }
  }
  foundX = foundY = -1;
  return false;
}

inline bool FindSubImage(const TBDBitmapData& large, const TBDBitmapData& small,
                         const ColorRange& range, std::int32_t& x, std::int32_t& y) {
  return SpiralWalk(
      large.Width(), large.Height(),
      [&](std::int32_t px, std::int32_t py) { return MatchAt(large, small, range, px, py); }, x, y);
}

inline bool FindColor(const TBDBitmapData& large, std::int32_t color, std::int32_t& x,
                      std::int32_t& y) {
  return SpiralWalk(
      large.Width(), large.Height(),
      [&](std::int32_t px, std::int32_t py) { return large.PixelAt(px, py) == color; }, x, y);
}

inline bool LocatePicture(const TBDBitmapData& capture, const TBDBitmapData& picture,
                          const ColorRange& range, bool findByTopLeftColor, std::int32_t& x,
                          std::int32_t& y) {
  if (FindSubImage(capture, picture, range, x, y)) return true;
  return findByTopLeftColor && FindColor(capture, picture.PixelAt(0, 0), x, y);
}

}  // namespace kv::reference

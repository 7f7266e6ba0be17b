#pragma once
// A read-only look at a 24-bit pixel buffer in the device-independent bitmap
// layout: 3 bytes per pixel (blue, green, red), rows stored bottom-up, each
// row padded to lineBytes. The matcher works on these views only, so it never
// sees where the pixels came from.
#include <cstddef>
#include <cstdint>

namespace kv {

// A colour is red * 65536 + green * 256 + blue; anything outside 0..0xFFFFFF
// (such as -1) names no colour and equals no pixel.
inline constexpr std::int32_t kNoColor = -1;
inline constexpr bool IsPixelColor(std::int32_t color) { return color >= 0 && color <= 0xFFFFFF; }

struct PixelView {
  const std::uint8_t* bits = nullptr;
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::int32_t lineBytes = 0;
  std::int32_t transparentColor = kNoColor;

  // The stored row that holds top-down row y.
  const std::uint8_t* Row(std::int32_t y) const {
    return bits + static_cast<std::ptrdiff_t>(height - 1 - y) * lineBytes;
  }
};

inline std::int32_t ColorOf(const std::uint8_t* pixel) {
  return pixel[0] | (pixel[1] << 8) | (pixel[2] << 16);
}

}  // namespace kv

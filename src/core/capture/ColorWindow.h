#pragma once
// Per-channel windows of accepted byte values, the form in which the search
// tests pixels: a byte v is accepted when lo <= v <= lo + span, tested as one
// unsigned subtraction. lo + span never exceeds 255.
#include <algorithm>
#include <cstdint>

#include "core/capture/PixelView.h"

namespace kv::search {

// Channel tolerances clamped to a byte, in storage order (blue, green, red).
struct ByteTolerance {
  std::uint8_t channel[3];
};

struct ColorWindow {
  std::uint8_t lo[3];
  std::uint8_t span[3];
};

inline ColorWindow WindowAround(std::int32_t color, const ByteTolerance& tolerance) {
  ColorWindow window{};
  for (int c = 0; c < 3; ++c) {
    const int value = (color >> (8 * c)) & 0xFF;
    const int lo = std::max(0, value - tolerance.channel[c]);
    const int hi = std::min(255, value + tolerance.channel[c]);
    window.lo[c] = static_cast<std::uint8_t>(lo);
    window.span[c] = static_cast<std::uint8_t>(hi - lo);
  }
  return window;
}

inline bool InWindow(const std::uint8_t* pixel, const ColorWindow& window) {
  return static_cast<std::uint8_t>(pixel[0] - window.lo[0]) <= window.span[0] &&
         static_cast<std::uint8_t>(pixel[1] - window.lo[1]) <= window.span[1] &&
         static_cast<std::uint8_t>(pixel[2] - window.lo[2]) <= window.span[2];
}

// Windows that share no colour: some channel's ranges do not meet.
inline bool Disjoint(const ColorWindow& a, const ColorWindow& b) {
  for (int c = 0; c < 3; ++c) {
    if (a.lo[c] + a.span[c] < b.lo[c] || b.lo[c] + b.span[c] < a.lo[c]) return true;
  }
  return false;
}

// One picture pixel to test at a placement: its offset in the picture and the
// screen colours it accepts.
struct Probe {
  std::int32_t dx = 0;
  std::int32_t dy = 0;
  ColorWindow window{};
};

}  // namespace kv::search

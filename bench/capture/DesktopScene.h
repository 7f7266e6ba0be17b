#pragma once
// Synthetic captures for the benchmark: a desktop-like screen (gradient
// wallpaper, a taskbar, icons, windows with flat dialog backgrounds, buttons,
// edit boxes and lines of anti-aliased text) and plain noise.
#include <cstdint>

#include "core/capture/BitmapData.h"

namespace kv::bench {

TBDBitmapData MakeDesktop(std::uint32_t seed, std::int32_t width, std::int32_t height);
TBDBitmapData MakeNoise(std::uint32_t seed, std::int32_t width, std::int32_t height);
TBDBitmapData Crop(const TBDBitmapData& source, std::int32_t left, std::int32_t top,
                   std::int32_t width, std::int32_t height);
// The colour most pixels of the image have.
std::int32_t CommonestColor(const TBDBitmapData& image);

}  // namespace kv::bench

#pragma once
// The text form of a colour in pick-colour lines. Lines compare colours as
// text, so the colour read from the screen must be written exactly this way.
#include <cstdint>

#include "core/base/Text.h"

namespace kv {

// Red, green and blue in decimal without leading zeros, joined by ":"
// (255:0:0, 0:128:7).
Text FormatColorValue(std::uint8_t red, std::uint8_t green, std::uint8_t blue);

}  // namespace kv

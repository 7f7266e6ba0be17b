#pragma once
// The image search: pure functions over pixel views. A search answers what
// the centre-out spiral walk would answer (see Spiral.h) while touching each
// capture pixel about once; see ImageSearch.cpp for how.
#include <cstdint>

#include "core/capture/ColorRange.h"
#include "core/capture/PixelView.h"

namespace kv {

struct SearchHit {
  bool found = false;
  std::int32_t x = -1;
  std::int32_t y = -1;
};

// Whether `small` matches `large` with its top-left pixel at (x, y): every
// pixel pair is equal within `range` per channel, or one of the two pixels
// has its image's transparent colour. An empty picture matches wherever it
// fits; a placement that does not fit, or lies left of or above the image,
// does not match.
bool MatchPictureAt(const PixelView& large, const PixelView& small, const ColorRange& range,
                    std::int32_t x, std::int32_t y);

// The matching placement of lowest spiral rank, or not found.
SearchHit FindPicture(const PixelView& large, const PixelView& small, const ColorRange& range);

// The pixel of lowest spiral rank whose colour is exactly `color` (the
// transparent colour plays no part here).
SearchHit FindExactColor(const PixelView& large, std::int32_t color);

}  // namespace kv

#pragma once
// What the search knows about a picture before it looks at the capture: the
// per-byte tolerance of each picture row (255 for transparent pixels), and
// which picture pixels to test first. The choice of those pixels only makes
// the search faster or slower, never changes its answer.
#include <cstdint>
#include <vector>

#include "core/capture/ColorWindow.h"
#include "core/capture/PixelView.h"

namespace kv::search {

// The most anchors a plan holds: the first, the second and two more.
inline constexpr std::size_t kMaxAnchors = 4;

struct SearchPlan {
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::int32_t rowBytes = 0;  // 3 * width
  std::int64_t opaquePixels = 0;
  // rowBytes per row: one row for all when no pixel is transparent, else one
  // per picture row (top-down).
  std::vector<std::uint8_t> tolerance;
  bool tolerancePerRow = false;
  // Tested over the whole capture by the prefilter, 16 placements at a time:
  // the picture's rarest pixel on this capture, then (where that passes) a
  // pixel of a clearly different colour and up to two more of the rarest,
  // all at least two pixels apart. Empty when the picture has no opaque
  // pixel.
  std::vector<Probe> anchors;
  // Tested at each placement the anchors let through, before the rows.
  std::vector<Probe> probes;
  // The order in which picture rows are compared: spread out (0, h/2, h/4,
  // 3h/4, ...) so a band of differing rows anywhere is met early.
  std::vector<std::int32_t> rowOrder;

  const std::uint8_t* ToleranceRow(std::int32_t row) const {
    return tolerance.data() + (tolerancePerRow ? static_cast<std::ptrdiff_t>(row) * rowBytes : 0);
  }
};

SearchPlan MakePlan(const PixelView& large, const PixelView& small, const ByteTolerance& tolerance);

}  // namespace kv::search

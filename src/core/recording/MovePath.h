#pragma once
// A pointer trip reduced to the few points that keep it within a distance of
// the path the user drew (Ramer-Douglas-Peucker): a straight trip keeps its
// two ends, a trip round a corner gains the corner.
#include <cstddef>
#include <vector>

#include "core/platform/PlatformTypes.h"

namespace kv {

// The indexes of the points kept, in order; the first and the last point are
// always kept. `tolerance` in pixels; 0 keeps every point off the straight
// line between its neighbours' kept ends.
std::vector<std::size_t> SimplifyPath(const std::vector<Point>& path, double tolerance);

}  // namespace kv

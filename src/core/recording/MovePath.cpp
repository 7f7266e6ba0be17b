#include "core/recording/MovePath.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace kv {
namespace {

double DistanceToSegment(Point p, Point a, Point b) {
  const double dx = double(b.x) - a.x;
  const double dy = double(b.y) - a.y;
  const double px = double(p.x) - a.x;
  const double py = double(p.y) - a.y;
  const double length2 = dx * dx + dy * dy;
  if (length2 == 0) return std::hypot(px, py);
  const double t = std::clamp((px * dx + py * dy) / length2, 0.0, 1.0);
  return std::hypot(px - t * dx, py - t * dy);
}

}  // namespace

std::vector<std::size_t> SimplifyPath(const std::vector<Point>& path, double tolerance) {
  if (path.size() <= 2) {
    std::vector<std::size_t> all(path.size());
    for (std::size_t i = 0; i < all.size(); ++i) all[i] = i;
    return all;
  }
  std::vector<bool> keep(path.size(), false);
  keep.front() = keep.back() = true;
  // An explicit stack: a trip of many thousand points must not recurse deep.
  std::vector<std::pair<std::size_t, std::size_t>> spans{{0, path.size() - 1}};
  while (!spans.empty()) {
    const auto [first, last] = spans.back();
    spans.pop_back();
    double farthest = -1;
    std::size_t at = first;
    for (std::size_t i = first + 1; i < last; ++i) {
      const double d = DistanceToSegment(path[i], path[first], path[last]);
      if (d > farthest) {
        farthest = d;
        at = i;
      }
    }
    if (at != first && farthest > tolerance) {
      keep[at] = true;
      spans.push_back({first, at});
      spans.push_back({at, last});
    }
  }
  std::vector<std::size_t> kept;
  for (std::size_t i = 0; i < path.size(); ++i)
    if (keep[i]) kept.push_back(i);
  return kept;
}

}  // namespace kv

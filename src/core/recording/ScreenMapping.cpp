/*
 * Converts points between physical and logical pixels. It first picks the monitor nearest the
 * point in the source space, then scales the point's offset from that monitor's rectangle into its
 * other rectangle. With no monitors known, points pass through unchanged.
 */
#include "core/recording/ScreenMapping.h"

#include <cstdint>
#include <limits>

namespace kv {
namespace {

std::int64_t DistanceOutside(const ScreenRect& r, Point p) {
  // Right and bottom are exclusive, so x equal to right is 1 pixel outside; a point inside gives
  // 0.
  const std::int64_t dx = p.x < r.left ? r.left - p.x : (p.x >= r.right ? p.x - r.right + 1 : 0);
  const std::int64_t dy = p.y < r.top ? r.top - p.y : (p.y >= r.bottom ? p.y - r.bottom + 1 : 0);
  return dx * dx + dy * dy;
}

// floor((v - from_origin) * to_size / from_size) + to_origin, exact in 64 bits.
std::int32_t Scale(std::int32_t v, std::int32_t from_origin, std::int32_t from_size,
                   std::int32_t to_origin, std::int32_t to_size) {
  // When the sizes are equal or either is empty, the mapping is a plain shift.
  if (from_size <= 0 || to_size <= 0 || from_size == to_size) return v - from_origin + to_origin;
  const std::int64_t offset = static_cast<std::int64_t>(v) - from_origin;
  std::int64_t scaled = offset * to_size;
  // Floor division, also for offsets left of or above the monitor.
  std::int64_t q = scaled / from_size;
  // Division truncates toward zero, so negative remainders step down. Mapping 3840 to 1920 wide:
  // v=3839 gives 1919, and an offset of -1 gives -1920/3840, 0, then -1.
  if ((scaled % from_size != 0) && (scaled < 0)) --q;
  return static_cast<std::int32_t>(q + to_origin);
}

Point Map(Point p, const ScreenRect& from, const ScreenRect& to) {
  return {Scale(p.x, from.left, from.Width(), to.left, to.Width()),
          Scale(p.y, from.top, from.Height(), to.top, to.Height())};
}

}  // namespace

ScreenMapping::ScreenMapping(std::vector<MonitorArea> monitors) : monitors_(std::move(monitors)) {}

const MonitorArea* ScreenMapping::Holding(Point p, bool physical) const {
  const MonitorArea* nearest = nullptr;
  std::int64_t best = std::numeric_limits<std::int64_t>::max();
  for (const MonitorArea& m : monitors_) {
    const ScreenRect& r = physical ? m.physical : m.logical;
    const std::int64_t d = DistanceOutside(r, p);
    // The strict comparison keeps the first monitor listed when distances tie.
    if (d < best) {
      best = d;
      nearest = &m;
    }
  }
  return nearest;
}

Point ScreenMapping::ToLogical(Point physical) const {
  const MonitorArea* m = Holding(physical, true);
  return m ? Map(physical, m->physical, m->logical) : physical;
}

Point ScreenMapping::ToPhysical(Point logical) const {
  const MonitorArea* m = Holding(logical, false);
  return m ? Map(logical, m->logical, m->physical) : logical;
}

}  // namespace kv

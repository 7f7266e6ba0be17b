#pragma once
// Where a point seen by the low-level hooks is, in the pixels replay uses.
// The hooks report every point in physical pixels of the monitor under it.
// Korvane is system-DPI aware: the cursor it places at replay (and every
// point its own windows see) counts pixels in its own logical space, which
// equals the physical one on monitors at the system DPI and is scaled on a
// monitor of another DPI. Each monitor therefore maps by its own rectangles,
// physical and logical, as the system reports them to each kind of process.
#include <cstdint>
#include <vector>

#include "core/platform/PlatformTypes.h"

namespace kv {

struct ScreenRect {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t right = 0;  // exclusive
  std::int32_t bottom = 0;
  bool Contains(Point p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
  std::int32_t Width() const { return right - left; }
  std::int32_t Height() const { return bottom - top; }
  friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

struct MonitorArea {
  ScreenRect physical;  // as a per-monitor aware process sees it
  ScreenRect logical;   // as Korvane sees it
};

class ScreenMapping {
 public:
  ScreenMapping() = default;  // no monitors known: points stay as they are
  explicit ScreenMapping(std::vector<MonitorArea> monitors);

  // The logical point of a physical one: scaled within the monitor that
  // holds it (the nearest monitor for a point off every screen, which the
  // pointer reaches only while a drag is clamped). Rounds down so that a
  // logical pixel stands for the physical pixels it covers.
  Point ToLogical(Point physical) const;
  // The inverse, as the system places a cursor set to a logical point: the
  // first physical pixel of the logical one.
  Point ToPhysical(Point logical) const;

 private:
  const MonitorArea* Holding(Point p, bool physical) const;
  std::vector<MonitorArea> monitors_;
};

}  // namespace kv

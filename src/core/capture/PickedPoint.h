#pragma once
// The point under the target icon while it is dragged over another program's
// window, and which coordinate boxes it fills.
#include <optional>

#include "core/platform/PlatformTypes.h"

namespace kv {

// The boxes and options that decide where the point goes.
struct PickTargets {
  bool background = false;           // the background method: points relative to the target
  bool floating = false;             // schckbx1
  bool mouse_from = false;           // MouseFrom: the pick-up point
  bool mouse_to = false;             // MouseTo: the target point
  bool top_left_corner = false;      // sCheckBox7: FindBmp_left/FindBmp_top
  bool bottom_right_corner = false;  // sCheckBox8: FindBmp_Width/FindBmp_Heigh
};

struct PickedPoints {
  Point point;  // Color_x/Color_y always get it
  std::optional<Point> mouse_from;
  std::optional<Point> mouse_to;
  std::optional<Point> top_left_corner;
  std::optional<Point> bottom_right_corner;
  friend bool operator==(const PickedPoints&, const PickedPoints&) = default;
};

// `screen` is the pointer, `target_origin` the top-left corner of the
// target's outer rectangle. With the background method every point is
// relative to that corner and floating coordinates keep the mouse boxes as
// they are; with any other method the screen point fills them whatever the
// floating option says.
PickedPoints PointsForPick(Point screen, Point target_origin, const PickTargets& targets);

}  // namespace kv

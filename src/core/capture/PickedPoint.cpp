/*
 * Turns one picked screen point into values for each ticked target box. In background mode the
 * point is made relative to the target's origin, and the mouse from and to boxes stay empty when
 * background and floating are both set.
 */
#include "core/capture/PickedPoint.h"

namespace kv {

PickedPoints PointsForPick(Point screen, Point target_origin, const PickTargets& targets) {
  PickedPoints points;
  points.point =
      targets.background ? Point{screen.x - target_origin.x, screen.y - target_origin.y} : screen;
  const auto when = [&points](bool ticked) {
    return ticked ? std::optional<Point>(points.point) : std::nullopt;
  };
  const bool mouseBoxes = !targets.background || !targets.floating;
  points.mouse_from = when(mouseBoxes && targets.mouse_from);
  points.mouse_to = when(mouseBoxes && targets.mouse_to);
  points.top_left_corner = when(targets.top_left_corner);
  points.bottom_right_corner = when(targets.bottom_right_corner);
  return points;
}

}  // namespace kv

// Where a mouse line acts. First-level lines use their own fields (or the
// FloatingPoint); second-level lines under a picture that was found are
// shifted by where it was found.
#include "core/runner/Runner.h"
#include "core/runner/TickLine.h"

namespace kv {

namespace {

Point Plus(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }

}  // namespace

void Runner::ComputeMousePoint(int r, const TickLine& line, Point& at, Point& drop_at) {
  const int p = At(r).parent_index;
  const bool shifted = line.second_level && p != kNoParent;
  if (line.drag) {
    at = line.own;
    drop_at = line.to;
    if (!shifted || !At(p).image_hit || At(p).own_coordinates) return;
    // p is an equal find-image line that found its picture: the pick-up point
    // follows p's picture, the drop point the picture of the line above.
    at = Plus(line.own, At(p).found_point);
    const Point drop = Plus(line.to, At(r - 1).child_found_point);
    if (drop.x != -1 && drop.y != -1) drop_at = drop;
    return;
  }
  if (line.floating) {
    at = host_.script.FloatingPoint();
    return;
  }
  at = shifted ? ShiftedPoint(r, line) : line.own;
}

Point Runner::ShiftedPoint(int r, const TickLine& line) {
  const int p = At(r).parent_index;
  const TickKeywords& first = words_.first_level;
  const TextView parent_action = FieldAt(At(p).fields, ActionField);
  const bool under_remap = parent_action == first.remap_key || parent_action == first.remap_mouse;
  if (!under_remap && !At(p).image_hit) return line.own;
  const TextView above_action = FieldAt(At(r - 1).fields, ActionField);
  if (Contains(above_action, words_.second_level.find_image))
    return Plus(line.own, At(r - 1).found_point);
  return Plus(line.own, At(p).found_point);
}

}  // namespace kv

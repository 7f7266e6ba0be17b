#pragma once
// First-level lines run on their own; second-level lines belong to the
// nearest first-level line above them.
#include "core/base/Text.h"
#include "core/script/LineMarkers.h"

namespace kv {

enum class LineLevel { First, Second };

// Second level exactly when the Action (and so the line) begins with the
// ChildMarker.
constexpr LineLevel LineLevelOf(TextView action, const LineMarkers& markers) {
  return !action.empty() && action.front() == markers.child ? LineLevel::Second : LineLevel::First;
}

}  // namespace kv

/*
 * Converts screen pixels into the 0..65535 coordinates of an absolute mouse move over the whole
 * virtual desktop, and builds that move as an INPUT through MouseEvent.
 */
#include "AbsolutePoint.h"

#include <algorithm>
#include <cstdint>

#include "Inject.h"

namespace kv::dd32 {

LONG NormalizedCoordinate(int pixel, int origin, int extent) {
  if (extent <= 1) return 0;
  const std::int64_t offset = std::clamp<std::int64_t>(std::int64_t{pixel} - origin, 0, extent - 1);
  // Ceiling division: with extent 1920, pixel 1 gives (65536 + 1919) / 1920 = 35, and the system
  // maps 35 back to 35 * 1920 / 65536 = 1.
  const std::int64_t normalized = (offset * 65536 + extent - 1) / extent;
  return static_cast<LONG>(std::min<std::int64_t>(normalized, 65535));
}

INPUT AbsoluteMoveTo(int x, int y) {
  const LONG dx = NormalizedCoordinate(x, GetSystemMetrics(SM_XVIRTUALSCREEN),
                                       GetSystemMetrics(SM_CXVIRTUALSCREEN));
  const LONG dy = NormalizedCoordinate(y, GetSystemMetrics(SM_YVIRTUALSCREEN),
                                       GetSystemMetrics(SM_CYVIRTUALSCREEN));
  return MouseEvent(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_VIRTUALDESK, dx, dy, 0);
}

}  // namespace kv::dd32

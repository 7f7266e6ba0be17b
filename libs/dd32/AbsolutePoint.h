#pragma once
// Screen pixels as the normalised coordinates of an absolute mouse move.
#include <windows.h>

namespace kv::dd32 {

// 0..65535 across `extent` pixels starting at `origin`. The system turns a
// normalised value n back into origin + n * extent / 65536 rounded down, so
// the value is rounded up here to land on the pixel itself rather than the
// one before it. Pixels off the desktop stop at its edge.
LONG NormalizedCoordinate(int pixel, int origin, int extent);

// The MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_VIRTUALDESK move to screen point (x, y).
INPUT AbsoluteMoveTo(int x, int y);

}  // namespace kv::dd32

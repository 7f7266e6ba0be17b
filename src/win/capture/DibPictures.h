#pragma once
// Pictures between GDI and the core's 24-bit pixel buffer: an area of a
// device context read into the buffer, and a buffer turned into a bitmap
// that a picture control can show.
#include <windows.h>

#include "core/capture/BitmapData.h"
#include "core/capture/CaptureSelection.h"
#include "korvane/Win32Handles.h"

namespace kv::win {

// Copies `area` of `source` into `into` (resized to the area); false when a
// GDI call refuses.
bool ReadArea(HDC source, const ScreenRectangle& area, TBDBitmapData& into);

// A 24-bit DIB section holding the buffer's pixels; empty on failure.
Bitmap BitmapOf(const TBDBitmapData& picture);

}  // namespace kv::win

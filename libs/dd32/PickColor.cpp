// The pixel reader: DD_PickColor.
#include "dd32.h"
#include "korvane/Win32Handles.h"

namespace {

COLORREF ScreenPixel(int x, int y) {
  const kv::win::WindowDc screen(nullptr);
  return screen.get() ? GetPixel(screen.get(), x, y) : CLR_INVALID;
}

COLORREF SwapRedAndBlue(COLORREF color) {
  return RGB(GetBValue(color), GetGValue(color), GetRValue(color));
}

}  // namespace

COLORREF __stdcall DD_PickColor(HDC dc, int x, int y, int format) {
  if (format != DD_COLOR_COLORREF && format != DD_COLOR_RGB) return CLR_INVALID;
  const COLORREF color = dc ? GetPixel(dc, x, y) : ScreenPixel(x, y);
  if (color == CLR_INVALID || format == DD_COLOR_COLORREF) return color;
  return SwapRedAndBlue(color);
}

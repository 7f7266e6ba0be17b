#include "win/capture/Win32ScreenCapture.h"

#include <windows.h>

#include "core/capture/BitmapData.h"
#include "core/capture/BitmapErrors.h"
#include "korvane/Win32Handles.h"

namespace kv::win {
namespace {

// Copies the area from the window's context into `bitmap`, either straight
// from the screen or from the window's rendering of itself.
bool CopyPixels(HWND window, HDC windowDc, HDC memory, const CaptureArea& area, bool background) {
  if (!background)
    return BitBlt(memory, 0, 0, area.width, area.height, windowDc, area.x, area.y, SRCCOPY) != 0;
  if (area.whole) return PrintWindow(window, memory, 0) != 0;
  // An area of a window that renders itself: render the window into a
  // surface that reaches the area's far corner, then copy the area out.
  MemoryDc surfaceDc(CreateCompatibleDC(windowDc));
  Bitmap surface(CreateCompatibleBitmap(windowDc, area.x + area.width, area.y + area.height));
  if (!surfaceDc || !surface) return false;
  ScopedSelect select(surfaceDc.get(), surface.get());
  PrintWindow(window, surfaceDc.get(), 0);
  return BitBlt(memory, 0, 0, area.width, area.height, surfaceDc.get(), area.x, area.y,
                SRCCOPY) != 0;
}

}  // namespace

std::int32_t Win32ScreenCapture::ScreenWidth() { return GetSystemMetrics(SM_CXSCREEN); }

std::int32_t Win32ScreenCapture::ScreenHeight() { return GetSystemMetrics(SM_CYSCREEN); }

bool Win32ScreenCapture::CopyArea(TBDBitmapData& into, WindowHandle handle,
                                  const CaptureArea& area, bool background) {
  HWND window = handle != 0 ? reinterpret_cast<HWND>(handle) : GetDesktopWindow();
  // The whole window's context, frame included.
  const WindowDc context(window, WindowDc::Area::WholeWindow);
  const HDC windowDc = context.get();
  if (windowDc == nullptr) {
    into.SetErrorText(kCaptureFailedText);
    return false;
  }

  MemoryDc memory(CreateCompatibleDC(windowDc));
  Bitmap bitmap(CreateCompatibleBitmap(windowDc, area.width, area.height));
  bool copied = false;
  if (memory && bitmap) {
    ScopedSelect select(memory.get(), bitmap.get());
    copied = CopyPixels(window, windowDc, memory.get(), area, background);
  }
  if (!copied) {
    into.SetErrorText(kCaptureFailedText);
    return false;
  }
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = area.width;
  info.bmiHeader.biHeight = area.height;  // bottom-up, as the buffer stores rows
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
  if (GetDIBits(memory.get(), bitmap.get(), 0, static_cast<UINT>(area.height), into.MutableBits(),
                &info, DIB_RGB_COLORS) <= 0) {
    into.SetErrorText(kReadBackFailedText);
    return false;
  }
  into.SetErrorText({});
  return true;
}

}  // namespace kv::win

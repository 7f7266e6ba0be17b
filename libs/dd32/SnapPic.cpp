// The screen snap: DD_SnapPic.
#include <new>

#include "BmpFile.h"
#include "ScreenCapture.h"
#include "dd32.h"

namespace {

struct ScreenRect {
  int x, y, width, height;
};

ScreenRect VirtualDesktop() {
  return {GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN),
          GetSystemMetrics(SM_CXVIRTUALSCREEN), GetSystemMetrics(SM_CYVIRTUALSCREEN)};
}

}  // namespace

int __stdcall DD_SnapPic(const wchar_t* path, int x, int y, int width, int height) {
  if (path == nullptr || *path == L'\0') return 0;
  const ScreenRect rect =
      width == 0 && height == 0 ? VirtualDesktop() : ScreenRect{x, y, width, height};
  try {
    const auto rows = kv::dd32::CaptureScreenRows(rect.x, rect.y, rect.width, rect.height);
    if (!rows) return 0;
    return kv::dd32::WriteBmpFile(path, rect.width, rect.height, *rows) ? 1 : 0;
  } catch (const std::bad_alloc&) {
    return 0;  // a rectangle too large for this process's memory
  }
}

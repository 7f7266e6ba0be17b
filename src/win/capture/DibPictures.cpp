#include "win/capture/DibPictures.h"

#include <cstring>

namespace kv::win {
namespace {

// Bottom-up 24-bit rows, the buffer's own layout.
BITMAPINFO InfoFor(std::int32_t width, std::int32_t height) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
  return info;
}

}  // namespace

bool ReadArea(HDC source, const ScreenRectangle& area, TBDBitmapData& into) {
  if (!into.SetSize(area.width, area.height)) return false;
  MemoryDc memory(CreateCompatibleDC(source));
  Bitmap bitmap(CreateCompatibleBitmap(source, area.width, area.height));
  if (!memory || !bitmap) return false;
  {
    ScopedSelect select(memory.get(), bitmap.get());
    if (!BitBlt(memory.get(), 0, 0, area.width, area.height, source, area.left, area.top,
                SRCCOPY)) {
      return false;
    }
  }
  BITMAPINFO info = InfoFor(area.width, area.height);
  return GetDIBits(memory.get(), bitmap.get(), 0, static_cast<UINT>(area.height),
                   into.MutableBits(), &info, DIB_RGB_COLORS) > 0;
}

Bitmap BitmapOf(const TBDBitmapData& picture) {
  BITMAPINFO info = InfoFor(picture.Width(), picture.Height());
  void* bits = nullptr;
  Bitmap bitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (!bitmap || bits == nullptr) return Bitmap();
  std::memcpy(bits, picture.Bits(), static_cast<std::size_t>(picture.ImageSize()));
  GdiFlush();
  return bitmap;
}

}  // namespace kv::win

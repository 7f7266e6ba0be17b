#pragma once
// Small helpers for tests that need pixel buffers and .bmp bytes.
#include <cstdint>
#include <string>
#include <vector>

#include "core/capture/BitmapData.h"

namespace kv::testing {

// A width x height buffer whose top-down pixel (x, y) is color(x, y).
template <class ColorFn>
TBDBitmapData MakePicture(std::int32_t width, std::int32_t height, ColorFn&& color,
                          Text name = u"picture") {
  TBDBitmapData picture(std::move(name));
  picture.SetSize(width, height);
  for (std::int32_t y = 0; y < height; ++y) {
    std::uint8_t* row =
        picture.MutableBits() + static_cast<std::ptrdiff_t>(height - 1 - y) * picture.LineBytes();
    for (std::int32_t x = 0; x < width; ++x) {
      const std::int32_t c = color(x, y);
      row[3 * x] = static_cast<std::uint8_t>(c);
      row[3 * x + 1] = static_cast<std::uint8_t>(c >> 8);
      row[3 * x + 2] = static_cast<std::uint8_t>(c >> 16);
    }
    for (std::int32_t p = 3 * width; p < picture.LineBytes(); ++p) row[p] = 0xCD;  // noisy padding
  }
  return picture;
}

inline TBDBitmapData SolidPicture(std::int32_t width, std::int32_t height, std::int32_t color) {
  return MakePicture(width, height, [color](std::int32_t, std::int32_t) { return color; });
}

// Copies the width x height block at (left, top) of `source`.
inline TBDBitmapData CropPicture(const TBDBitmapData& source, std::int32_t left, std::int32_t top,
                                 std::int32_t width, std::int32_t height) {
  return MakePicture(width, height, [&](std::int32_t x, std::int32_t y) {
    return source.PixelAt(left + x, top + y);
  });
}

// The fields of a .bmp head that tests vary, with the values of a good
// 24-bit bottom-up file as defaults.
struct BmpHead {
  std::uint16_t type = 0x4D42;
  std::uint32_t fileSize = 0;
  std::uint32_t pixelOffset = 54;
  std::uint32_t infoSize = 40;
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::uint16_t planes = 1;
  std::uint16_t bitCount = 24;
  std::uint32_t compression = 0;
};

inline void PutLittleEndian(std::string& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

inline std::string EncodeHead(const BmpHead& h) {
  std::string out;
  PutLittleEndian(out, h.type, 2);
  PutLittleEndian(out, h.fileSize, 4);
  PutLittleEndian(out, 0, 4);
  PutLittleEndian(out, h.pixelOffset, 4);
  PutLittleEndian(out, h.infoSize, 4);
  PutLittleEndian(out, static_cast<std::uint32_t>(h.width), 4);
  PutLittleEndian(out, static_cast<std::uint32_t>(h.height), 4);
  PutLittleEndian(out, h.planes, 2);
  PutLittleEndian(out, h.bitCount, 2);
  PutLittleEndian(out, h.compression, 4);
  for (int i = 0; i < 5; ++i) PutLittleEndian(out, 0, 4);
  return out;
}

}  // namespace kv::testing

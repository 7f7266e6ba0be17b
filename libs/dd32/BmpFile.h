#pragma once
// Uncompressed 24-bit bottom-up .bmp files.
#include <windows.h>

#include <cstdint>
#include <optional>
#include <span>

namespace kv::dd32 {

// Bytes of one pixel row: 3 per pixel, padded to a multiple of 4.
std::uint64_t BmpRowStride(int width);

// The size of the pixel rows of a width x height picture, or none when the
// size is not positive or the file would exceed what its 32-bit size fields
// (and a 32-bit process) can hold.
std::optional<std::uint32_t> BmpPixelBytes(int width, int height);

// The header GetDIBits and the file share: 24 bits, BI_RGB, a positive height
// (bottom-up rows).
BITMAPINFOHEADER Bmp24InfoHeader(int width, int height, std::uint32_t pixelBytes);

// Writes the file; on failure no file is left behind.
bool WriteBmpFile(const wchar_t* path, int width, int height,
                  std::span<const std::uint8_t> bottomUpRows);

}  // namespace kv::dd32

#pragma once
// The 54-byte head of a 24-bit .bmp file: a 14-byte file header followed by
// a 40-byte information header, all fields little-endian.
#include <array>
#include <cstdint>
#include <optional>

namespace kv::bmp {

inline constexpr int kHeaderBytes = 54;
using Header = std::array<std::uint8_t, kHeaderBytes>;

struct Layout {
  std::int32_t width = 0;
  std::int32_t height = 0;  // always >= 0; a negative stored height sets topDown
  bool topDown = false;
  std::uint32_t pixelOffset = kHeaderBytes;  // where the rows start in the file
};

// The layout of a file we can read: type "BM", information header of 40
// bytes, 24 bits per pixel, no compression, width >= 0, any height but the
// one that has no positive counterpart, pixel data at or after byte 54.
// Anything else is not ours to read.
std::optional<Layout> ParseHeader(const Header& header);

// The head of a bottom-up file whose rows follow directly.
Header EncodeHeader(std::int32_t width, std::int32_t height, std::uint32_t imageBytes);

// Bytes per stored row: 3 * width rounded up to a multiple of 4.
constexpr std::int64_t LineBytesFor(std::int64_t width) { return ((width * 24 + 31) & ~31LL) / 8; }

}  // namespace kv::bmp

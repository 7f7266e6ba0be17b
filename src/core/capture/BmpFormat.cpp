/*
 * Reads and writes the fixed-size header of an uncompressed 24-bit .bmp file, with every field
 * little-endian. ParseHeader accepts only that format and yields width, row count, row order and
 * pixel offset; EncodeHeader writes bottom-up rows placed right after the header.
 */
#include "core/capture/BmpFormat.h"

#include <limits>

namespace kv::bmp {
namespace {

constexpr std::uint16_t kTypeBM = 0x4D42;
constexpr std::uint32_t kInfoHeaderBytes = 40;
constexpr std::uint16_t kBitsPerPixel = 24;
constexpr std::uint32_t kUncompressed = 0;

std::uint16_t U16(const Header& h, int at) {
  return static_cast<std::uint16_t>(h[at] | (h[at + 1] << 8));
}
std::uint32_t U32(const Header& h, int at) {
  return static_cast<std::uint32_t>(h[at]) | (static_cast<std::uint32_t>(h[at + 1]) << 8) |
         (static_cast<std::uint32_t>(h[at + 2]) << 16) |
         (static_cast<std::uint32_t>(h[at + 3]) << 24);
}
std::int32_t I32(const Header& h, int at) { return static_cast<std::int32_t>(U32(h, at)); }

void Put16(Header& h, int at, std::uint16_t v) {
  h[at] = static_cast<std::uint8_t>(v);
  h[at + 1] = static_cast<std::uint8_t>(v >> 8);
}
void Put32(Header& h, int at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) h[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

}  // namespace

std::optional<Layout> ParseHeader(const Header& h) {
  // Any other type mark, info header size, bit depth or compression is refused, so readers never
  // meet palettes or compressed rows.
  if (U16(h, 0) != kTypeBM || U32(h, 14) != kInfoHeaderBytes || U16(h, 28) != kBitsPerPixel ||
      U32(h, 30) != kUncompressed) {
    return std::nullopt;
  }
  const std::int32_t width = I32(h, 18);
  const std::int32_t height = I32(h, 22);
  const std::uint32_t offset = U32(h, 10);
  // The most negative height has no positive counterpart, so negating it would overflow; an offset
  // inside the header would make the gap before the pixels negative.
  if (width < 0 || height == std::numeric_limits<std::int32_t>::min() || offset < kHeaderBytes) {
    return std::nullopt;
  }
  // A negative height marks top-down rows: -480 gives 480 rows with topDown true.
  return Layout{width, height < 0 ? -height : height, height < 0, offset};
}

Header EncodeHeader(std::int32_t width, std::int32_t height, std::uint32_t imageBytes) {
  Header h{};
  Put16(h, 0, kTypeBM);
  Put32(h, 2, kHeaderBytes + imageBytes);  // file size
  Put32(h, 10, kHeaderBytes);              // pixel data offset
  Put32(h, 14, kInfoHeaderBytes);
  Put32(h, 18, static_cast<std::uint32_t>(width));
  Put32(h, 22, static_cast<std::uint32_t>(height));
  Put16(h, 26, 1);  // planes
  Put16(h, 28, kBitsPerPixel);
  Put32(h, 30, kUncompressed);
  Put32(h, 34, imageBytes);
  return h;  // resolution and palette fields stay 0
}

}  // namespace kv::bmp

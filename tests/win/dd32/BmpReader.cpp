/*
 * Reads a whole .bmp file into memory and keeps it only if both headers describe an uncompressed
 * 24-bit bottom-up picture whose pixel rows exactly fill the rest of the file. Otherwise the first
 * failed check comes back as text. Pixel then reads colours straight from the kept bytes, using
 * the same header size and row stride.
 */
#include "BmpReader.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace kv::dd32::test {
namespace {

constexpr std::size_t kHeadersSize = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);

std::size_t RowStride(int width) {
  // Rows of 3-byte pixels are padded to a multiple of 4: width 13 gives 39 + 3 = 42, masked down
  // to 40.
  return (static_cast<std::size_t>(width) * 3 + 3) & ~std::size_t{3};
}

std::vector<std::uint8_t> ReadAll(const std::wstring& path) {
  std::ifstream in(std::filesystem::path(path), std::ios::binary);
  // A file that cannot be opened gives an empty vector, which ReadBmp24 then reports as shorter
  // than the headers.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string CheckHeaders(const BITMAPFILEHEADER& file, const BITMAPINFOHEADER& info,
                         std::size_t fileSize) {
  if (file.bfType != 0x4D42) return "no BM signature";
  if (file.bfSize != fileSize) return "bfSize is not the file size";
  if (file.bfOffBits != kHeadersSize) return "pixels do not follow the headers";
  if (info.biSize != sizeof(BITMAPINFOHEADER)) return "not a BITMAPINFOHEADER";
  if (info.biWidth <= 0) return "width not positive";
  if (info.biHeight <= 0) return "height not positive (not bottom-up)";
  if (info.biPlanes != 1 || info.biBitCount != 24) return "not 24 bits in one plane";
  if (info.biCompression != BI_RGB) return "compressed";
  const std::size_t pixelBytes = RowStride(info.biWidth) * static_cast<std::size_t>(info.biHeight);
  if (fileSize != kHeadersSize + pixelBytes) return "pixel data size does not match";
  return {};
}

}  // namespace

COLORREF Bmp24::Pixel(int x, int y) const {
  // The caller keeps x and y inside the picture; y = 0 is the last stored row, so row 6 when the
  // height is 7.
  const std::size_t row = static_cast<std::size_t>(height - 1 - y);  // bottom-up
  const std::uint8_t* bgr = file.data() + kHeadersSize + row * RowStride(width) + x * 3;
  return RGB(bgr[2], bgr[1], bgr[0]);
}

BmpReadResult ReadBmp24(const std::wstring& path) {
  std::vector<std::uint8_t> bytes = ReadAll(path);
  if (bytes.size() < kHeadersSize) return {std::nullopt, "shorter than the headers"};
  BITMAPFILEHEADER file;
  BITMAPINFOHEADER info;
  // The headers are copied out rather than cast, so they need no particular alignment in the byte
  // buffer.
  std::memcpy(&file, bytes.data(), sizeof file);
  std::memcpy(&info, bytes.data() + sizeof file, sizeof info);
  std::string error = CheckHeaders(file, info, bytes.size());
  if (!error.empty()) return {std::nullopt, error};
  return {Bmp24{info.biWidth, info.biHeight, std::move(bytes)}, {}};
}

}  // namespace kv::dd32::test

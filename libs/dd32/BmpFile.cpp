/*
 * Writes 24-bit uncompressed BMP files from bottom-up pixel rows. BmpPixelBytes sizes the pixel
 * data from the padded row stride, both headers are built from that size, and WriteBmpFile writes
 * the headers and then the rows to a new file, deleting it if any write falls short.
 */
#include "BmpFile.h"

#include "korvane/Win32Handles.h"

namespace kv::dd32 {
namespace {

constexpr std::uint32_t kHeadersSize = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);
// Half the address space of a 32-bit process: anything larger cannot be
// captured there anyway.
constexpr std::uint64_t kLargestPixelBytes = 0x7FFFFFFF - kHeadersSize;

BITMAPFILEHEADER BmpFileHeader(std::uint32_t pixelBytes) {
  BITMAPFILEHEADER header{};
  header.bfType = 0x4D42;  // "BM"
  header.bfSize = kHeadersSize + pixelBytes;
  header.bfOffBits = kHeadersSize;
  return header;
}

bool WriteAll(HANDLE file, const void* data, std::uint32_t size) {
  DWORD written = 0;
  return WriteFile(file, data, size, &written, nullptr) && written == size;
}

bool WriteContents(HANDLE file, int width, int height, std::span<const std::uint8_t> rows) {
  const auto pixelBytes = static_cast<std::uint32_t>(rows.size());
  const BITMAPFILEHEADER fileHeader = BmpFileHeader(pixelBytes);
  const BITMAPINFOHEADER infoHeader = Bmp24InfoHeader(width, height, pixelBytes);
  return WriteAll(file, &fileHeader, sizeof fileHeader) &&
         WriteAll(file, &infoHeader, sizeof infoHeader) && WriteAll(file, rows.data(), pixelBytes);
}

}  // namespace

std::uint64_t BmpRowStride(int width) {
  // Three bytes per pixel, rounded up to a multiple of four: width 5 gives 15 + 3 = 18, masked
  // down to 16.
  return (static_cast<std::uint64_t>(width) * 3 + 3) & ~std::uint64_t{3};
}

std::optional<std::uint32_t> BmpPixelBytes(int width, int height) {
  if (width <= 0 || height <= 0) return std::nullopt;
  const std::uint64_t bytes = BmpRowStride(width) * static_cast<std::uint64_t>(height);
  // Capping here keeps kHeadersSize + pixelBytes within 0x7FFFFFFF, so the 32-bit header sizes and
  // the cast below stay exact.
  if (bytes > kLargestPixelBytes) return std::nullopt;
  return static_cast<std::uint32_t>(bytes);
}

BITMAPINFOHEADER Bmp24InfoHeader(int width, int height, std::uint32_t pixelBytes) {
  BITMAPINFOHEADER header{};
  header.biSize = sizeof header;
  header.biWidth = width;
  // A positive height marks the rows as stored bottom-up.
  header.biHeight = height;
  header.biPlanes = 1;
  header.biBitCount = 24;
  header.biCompression = BI_RGB;
  header.biSizeImage = pixelBytes;
  return header;
}

bool WriteBmpFile(const wchar_t* path, int width, int height,
                  std::span<const std::uint8_t> bottomUpRows) {
  // The inner scope closes the file before a failed write deletes it.
  bool written = false;
  {
    // CREATE_ALWAYS replaces any existing file; share mode 0 keeps others out during the write.
    const win::KernelHandle file(CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                             FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return false;
    written = WriteContents(file.get(), width, height, bottomUpRows);
  }
  if (!written) DeleteFileW(path);  // a cut-off picture is worse than none
  return written;
}

}  // namespace kv::dd32

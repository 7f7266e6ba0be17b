/*
 * Writes a PNG file by hand, with zlib doing only the compression and the checksums. WritePng lays
 * out each row behind a filter byte, then deflates the rows. It wraps the header, the data and the
 * end in chunks built by AppendChunk. AppendChunk uses AppendBigEndian for the chunk lengths, the
 * sizes and the checksums.
 */
#include "Png.h"

#include <zlib.h>

#include <fstream>
#include <string>

namespace kv::test {
namespace {

void AppendBigEndian(std::string& out, std::uint32_t value) {
  // Most significant byte first, as PNG stores integers: 0x01020304 appends 01 02 03 04.
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((value >> shift) & 0xFF);
}

void AppendChunk(std::string& out, const char* type, const std::string& data) {
  AppendBigEndian(out, static_cast<std::uint32_t>(data.size()));
  // The chunk's CRC covers its four-byte type and its data, but not its length.
  const std::string typed = std::string(type, 4) + data;
  out += typed;
  AppendBigEndian(out, static_cast<std::uint32_t>(
                           crc32(0, reinterpret_cast<const Bytef*>(typed.data()), typed.size())));
}

}  // namespace

bool WritePng(const std::filesystem::path& path, int width, int height,
              const std::vector<std::uint8_t>& rgb) {
  const size_t stride = static_cast<size_t>(width) * 3;
  // Rejects sizes that do not match exactly: a 2 by 3 image needs 2 * 3 * 3 = 18 bytes.
  if (width <= 0 || height <= 0 || rgb.size() != stride * height) return false;
  std::string raw;
  // Each row gains one filter byte: stride + 1 bytes per row.
  raw.reserve((stride + 1) * height);
  for (int y = 0; y < height; ++y) {
    raw += '\0';  // filter type "none"
    raw.append(reinterpret_cast<const char*>(rgb.data() + y * stride), stride);
  }
  // compressBound gives room for the worst case; packedSize is then cut to the size compress2
  // actually wrote.
  uLongf packedSize = compressBound(raw.size());
  std::string packed(packedSize, '\0');
  if (compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize,
                reinterpret_cast<const Bytef*>(raw.data()), raw.size(), 6) != Z_OK)
    return false;
  packed.resize(packedSize);

  std::string header;
  AppendBigEndian(header, static_cast<std::uint32_t>(width));
  AppendBigEndian(header, static_cast<std::uint32_t>(height));
  header += std::string("\x08\x02\x00\x00\x00", 5);  // 8-bit RGB, no interlace
  // The fixed PNG signature, which every PNG file begins with.
  std::string file = "\x89PNG\r\n\x1a\n";
  AppendChunk(file, "IHDR", header);
  AppendChunk(file, "IDAT", packed);
  AppendChunk(file, "IEND", "");
  std::ofstream out(path, std::ios::binary);
  out.write(file.data(), static_cast<std::streamsize>(file.size()));
  // False when the file could not be opened or fully written.
  return static_cast<bool>(out);
}

}  // namespace kv::test

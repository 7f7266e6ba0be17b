/*
 * Packs a block as an 8-byte little-endian length of the original bytes followed by its zlib
 * stream at level 9, and unpacks it only when the stream inflates to exactly that length, which is
 * capped by wire::kMaxUnpackedBytes. An empty block stays empty both ways.
 */
#include "remote/PackedBlock.h"

#include <zlib.h>

#include <cstdint>

#include "remote/WireLimits.h"

namespace kv {
namespace {

constexpr std::size_t kLengthBytes = 8;

std::string LittleEndian64(std::uint64_t value) {
  std::string bytes(kLengthBytes, '\0');
  for (std::size_t i = 0; i < kLengthBytes; ++i) {
    bytes[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
  }
  return bytes;
}

std::int64_t ReadLittleEndian64(const std::string& bytes) {
  std::uint64_t value = 0;
  for (std::size_t i = 0; i < kLengthBytes; ++i) {
    value |= static_cast<std::uint64_t>(static_cast<unsigned char>(bytes[i])) << (8 * i);
  }
  return static_cast<std::int64_t>(value);
}

// Inflates exactly `length` bytes; one spare byte of room reveals data
// longer than announced without ever producing more than length + 1 bytes.
bool InflateExactly(const std::string& compressed, std::size_t length, std::string& out) {
  // With 10 announced, a stream of 12 fills the 11 bytes of room without ending and is refused;
  // one of 8 ends with total_out 8 and is refused too.
  out.assign(length + 1, '\0');
  z_stream stream{};
  if (inflateInit(&stream) != Z_OK) return false;
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.data() + kLengthBytes));
  stream.avail_in = static_cast<uInt>(compressed.size() - kLengthBytes);
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  const int status = inflate(&stream, Z_FINISH);
  const bool whole = status == Z_STREAM_END && stream.total_out == length;
  inflateEnd(&stream);
  out.resize(length);
  return whole;
}

}  // namespace

void PackBlock(std::string& bytes) {
  if (bytes.empty()) return;
  uLongf size = compressBound(static_cast<uLong>(bytes.size()));
  std::string packed = LittleEndian64(bytes.size());
  packed.resize(kLengthBytes + size);
  compress2(reinterpret_cast<Bytef*>(packed.data() + kLengthBytes), &size,
            reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uLong>(bytes.size()), 9);
  packed.resize(kLengthBytes + size);
  bytes.swap(packed);
}

bool UnpackBlock(std::string& bytes) {
  if (bytes.empty()) return true;
  // A block shorter than its length field cannot be read.
  if (bytes.size() < kLengthBytes) return false;
  const std::int64_t length = ReadLittleEndian64(bytes);
  if (length < 0 || length > wire::kMaxUnpackedBytes) return false;
  std::string data;
  if (!InflateExactly(bytes, static_cast<std::size_t>(length), data)) return false;
  // On any failure above the caller's bytes are left as they were; only a whole inflate swaps them
  // in.
  bytes.swap(data);
  return true;
}

}  // namespace kv

/*
 * Packs data as an 8-byte little-endian length header followed by zlib output, and unpacks it
 * back. UnpackBlock rejects the header's length before inflating if it is negative or above
 * wire::kMaxUnpackedBytes. InflateExactly then holds the output to that length plus one byte.
 */
#include "core/wire/PackedBlock.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>

#include "core/wire/WireLimits.h"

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

// Reads bytes[0] to bytes[7]; the callers check that at least 8 bytes exist first.
std::int64_t ReadLittleEndian64(const std::string& bytes) {
  std::uint64_t value = 0;
  for (std::size_t i = 0; i < kLengthBytes; ++i) {
    value |= static_cast<std::uint64_t>(static_cast<unsigned char>(bytes[i])) << (8 * i);
  }
  return static_cast<std::int64_t>(value);
}

// Inflates exactly `length` bytes. The output grows only as data comes out
// (a short block announcing a huge length allocates nothing up front) and
// stops one byte past the announced length, which reveals a longer stream.
bool InflateExactly(const std::string& packed, std::size_t length, std::string& out) {
  z_stream stream{};
  if (inflateInit(&stream) != Z_OK) return false;
  // zlib's next_in is not const, so the const is cast away; inflate only reads the input.
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data() + kLengthBytes));
  stream.avail_in = static_cast<uInt>(packed.size() - kLengthBytes);
  char piece[64 * 1024];
  int status = Z_OK;
  while (status == Z_OK && out.size() <= length) {
    // Room is limited to the bytes still wanted plus one. For length 10, after 10 bytes only 1
    // byte of room is left, and an extra byte makes out.size() 11, which ends the loop.
    const auto room = static_cast<uInt>(std::min(sizeof piece, length + 1 - out.size()));
    stream.next_out = reinterpret_cast<Bytef*>(piece);
    stream.avail_out = room;
    status = inflate(&stream, Z_NO_FLUSH);
    out.append(piece, room - stream.avail_out);
  }
  inflateEnd(&stream);
  // Success needs both the stream's end and the exact length. Running out of input, damaged data,
  // or one byte too many all return false.
  return status == Z_STREAM_END && out.size() == length;
}

}  // namespace

void PackBlock(std::string& bytes) {
  if (bytes.empty()) return;
  // compressBound gives room for the worst case, so a single compress2 call suffices; the buffer
  // is then cut to the size it reports.
  uLongf size = compressBound(static_cast<uLong>(bytes.size()));
  std::string packed = LittleEndian64(bytes.size());
  packed.resize(kLengthBytes + size);
  compress2(reinterpret_cast<Bytef*>(packed.data() + kLengthBytes), &size,
            reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uLong>(bytes.size()), 9);
  packed.resize(kLengthBytes + size);
  bytes.swap(packed);
}

bool UnpackBlock(std::string& bytes) {
  // An empty block stands for no data and is already unpacked.
  if (bytes.empty()) return true;
  if (bytes.size() < kLengthBytes) return false;
  const std::int64_t length = ReadLittleEndian64(bytes);
  // The bound is checked before any inflation, so a short block announcing a huge length is
  // refused at once.
  if (length < 0 || length > wire::kMaxUnpackedBytes) return false;
  std::string data;
  if (!InflateExactly(bytes, static_cast<std::size_t>(length), data)) return false;
  bytes.swap(data);
  return true;
}

bool AnnouncesTooMuch(const std::string& bytes) {
  return bytes.size() >= kLengthBytes && ReadLittleEndian64(bytes) > wire::kMaxUnpackedBytes;
}

}  // namespace kv

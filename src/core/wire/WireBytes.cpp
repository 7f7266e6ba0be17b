/*
 * Builds and reads the wire's integers, texts and blocks. The Append functions write into one byte
 * string. The Read functions pull from a ByteSource, and ReadBlock is ReadText bounded by
 * kMaxBlockBytes followed by UnpackBlock on the same string. MemorySource serves bytes from a view
 * for tests and fuzzing.
 */
#include "core/wire/WireBytes.h"

#include <algorithm>
#include <cstring>

#include "core/wire/PackedBlock.h"
#include "core/wire/WireLimits.h"

namespace kv::wire {

void AppendInt(std::string& out, std::int32_t value) {
  const auto bits = static_cast<std::uint32_t>(value);
  // Most significant byte first: 258 becomes 00 00 01 02, and -1 becomes FF FF FF FF.
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((bits >> shift) & 0xFF);
}

void AppendText(std::string& out, std::string_view text) {
  AppendInt(out, static_cast<std::int32_t>(text.size()));
  out += text;
}

// A block is framed exactly like a text, its length and then its packed bytes.
void AppendBlock(std::string& out, std::string_view packed) { AppendText(out, packed); }

std::int32_t ReadBigEndian32(const char* bytes) {
  std::uint32_t bits = 0;
  for (int i = 0; i < 4; ++i) bits = (bits << 8) | static_cast<unsigned char>(bytes[i]);
  return static_cast<std::int32_t>(bits);
}

bool ReadInt(ByteSource& source, std::int32_t& value) {
  char bytes[4];
  if (!source.ReadExact(bytes, sizeof bytes)) return false;
  value = ReadBigEndian32(bytes);
  return true;
}

bool ReadText(ByteSource& source, std::int32_t maxBytes, std::string& text) {
  std::int32_t length = 0;
  text.clear();
  if (!ReadInt(source, length) || length < 0 || length > maxBytes) return false;
  // The buffer grows with the bytes that arrive, never with the length the
  // peer announced: a length with nothing behind it costs one step at most.
  const auto total = static_cast<std::size_t>(length);
  while (text.size() < total) {
    const std::size_t done = text.size();
    // Example: a 100000-byte text grows by 65536 bytes and then by 34464.
    const std::size_t step = std::min(kReadStepBytes, total - done);
    text.resize(done + step);
    if (!source.ReadExact(text.data() + done, step)) {
      // Swapping with an empty string frees the buffer's capacity, which clear() alone would keep.
      std::string().swap(text);
      return false;
    }
  }
  return true;
}

bool ReadBlock(ByteSource& source, std::string& data) {
  // The length bound applies to the packed bytes; UnpackBlock then works on the same string.
  return ReadText(source, kMaxBlockBytes, data) && UnpackBlock(data);
}

bool MemorySource::ReadExact(char* buffer, std::size_t count) {
  if (count == 0) return true;
  // A short read consumes everything that is left, so AtEnd becomes true and every later read with
  // a nonzero count fails as well.
  if (count > bytes_.size()) {
    bytes_ = {};
    return false;
  }
  std::memcpy(buffer, bytes_.data(), count);
  bytes_.remove_prefix(count);
  return true;
}

}  // namespace kv::wire

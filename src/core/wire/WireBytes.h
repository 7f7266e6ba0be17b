#pragma once
// The wire's building blocks as bytes: an integer is a signed 32-bit value in
// network byte order; a text goes as its length (an integer) and its raw
// bytes; a block as its length and its packed bytes. Requests and replies are
// assembled with these and sent in one piece.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kv::wire {

void AppendInt(std::string& out, std::int32_t value);
void AppendText(std::string& out, std::string_view text);
// `packed` is already a packed block (or empty for no data).
void AppendBlock(std::string& out, std::string_view packed);

std::int32_t ReadBigEndian32(const char* bytes);

// A blocking source of bytes (a connection, or memory in tests and fuzzing).
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Fills all `count` bytes, or false when the source ended or failed first.
  virtual bool ReadExact(char* buffer, std::size_t count) = 0;
};

bool ReadInt(ByteSource& source, std::int32_t& value);
// Texts and blocks are read in steps of this many bytes.
inline constexpr std::size_t kReadStepBytes = 64 << 10;
// A text with its length in front; false when the length is negative, above
// `maxBytes` (nothing is allocated then) or the bytes do not all arrive (what
// arrived is let go). The text grows with the bytes that arrive.
bool ReadText(ByteSource& source, std::int32_t maxBytes, std::string& text);
// A block: its length (bounded) and its packed bytes, unpacked.
bool ReadBlock(ByteSource& source, std::string& data);

// A ByteSource over bytes in memory.
class MemorySource : public ByteSource {
 public:
  explicit MemorySource(std::string_view bytes) : bytes_(bytes) {}
  bool ReadExact(char* buffer, std::size_t count) override;
  bool AtEnd() const { return bytes_.empty(); }

 private:
  std::string_view bytes_;
};

}  // namespace kv::wire

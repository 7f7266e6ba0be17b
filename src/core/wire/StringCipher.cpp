/*
 * Enciphers and deciphers texts one 8-byte DES block at a time and writes the result as hex
 * digits. The key is cut or zero-filled to 8 bytes. Blocks are read big-endian, so the text's
 * first byte is the block's most significant byte. Encryption pads the last block with zero bytes,
 * and decryption strips trailing zeros.
 */
#include "core/wire/StringCipher.h"

#include <array>
#include <cstdint>
#include <optional>

#include "core/wire/Des.h"

namespace kv {
namespace {

constexpr std::size_t kBlock = 8;

// Only the first 8 key bytes count; "abc" becomes a, b, c followed by five zero bytes.
Des KeyOf(std::string_view key) {
  std::array<std::uint8_t, kBlock> bytes{};
  for (std::size_t i = 0; i < kBlock && i < key.size(); ++i) {
    bytes[i] = static_cast<std::uint8_t>(key[i]);
  }
  return Des(bytes);
}

// Bytes past the end read as zero, which is the padding: a 10-byte text gives two blocks, the
// second holding 2 text bytes and 6 zeros.
std::uint64_t ReadBlock(std::string_view bytes, std::size_t at) {
  std::uint64_t block = 0;
  for (std::size_t i = 0; i < kBlock; ++i) {
    const std::size_t index = at + i;
    const auto byte = index < bytes.size() ? static_cast<std::uint8_t>(bytes[index]) : 0u;
    block = (block << 8) | byte;
  }
  return block;
}

// Writes the most significant byte first, the inverse of ReadBlock, so a block read back
// round-trips byte for byte.
void AppendBlock(std::string& out, std::uint64_t block) {
  for (int shift = 56; shift >= 0; shift -= 8) {
    out += static_cast<char>((block >> shift) & 0xFFu);
  }
}

std::optional<std::uint8_t> HexDigit(char c) {
  if (c >= '0' && c <= '9') return static_cast<std::uint8_t>(c - '0');
  if (c >= 'A' && c <= 'F') return static_cast<std::uint8_t>(c - 'A' + 10);
  if (c >= 'a' && c <= 'f') return static_cast<std::uint8_t>(c - 'a' + 10);
  return std::nullopt;
}

std::string HexToBytes(std::string_view hex) {
  std::string bytes;
  // The condition i + 1 < size stops before an odd last digit, which is silently ignored.
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
    const auto high = HexDigit(hex[i]);
    const auto low = HexDigit(hex[i + 1]);
    if (!high || !low) throw CipherError("Error: not a Hex String");
    bytes += static_cast<char>((*high << 4) | *low);
  }
  return bytes;
}

}  // namespace

std::string EncryptHex(std::string_view text, std::string_view key) {
  if (!text.empty() && text.back() == '\0') {
    throw CipherError("Error: the last char is NULL char.");
  }
  constexpr char kDigits[] = "0123456789ABCDEF";
  const Des des = KeyOf(key);
  std::string hex;
  // An empty text gives empty hex. Each block adds 16 digits, so a 10-byte text gives 32.
  for (std::size_t at = 0; at < text.size(); at += kBlock) {
    std::string block;
    AppendBlock(block, des.Encrypt(ReadBlock(text, at)));
    for (char byte : block) {
      const auto value = static_cast<std::uint8_t>(byte);
      hex += kDigits[value >> 4];
      hex += kDigits[value & 0x0F];
    }
  }
  return hex;
}

std::string DecryptHex(std::string_view hex, std::string_view key) {
  const std::string bytes = HexToBytes(hex);
  const Des des = KeyOf(key);
  std::string text;
  // A rest shorter than 8 bytes fails the at + kBlock test and is skipped.
  for (std::size_t at = 0; at + kBlock <= bytes.size(); at += kBlock) {
    AppendBlock(text, des.Decrypt(ReadBlock(bytes, at)));
  }
  while (!text.empty() && text.back() == '\0') text.pop_back();
  return text;
}

}  // namespace kv

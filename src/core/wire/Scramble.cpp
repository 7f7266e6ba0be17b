/*
 * Scramble turns a text into uppercase hex pairs chained from a start byte. Each output byte is
 * the previous output byte plus the text byte, modulo 255, XORed with a key byte taken in turn
 * around the key. Unscramble reverses this pair by pair, using the previous scrambled byte. The
 * two-argument Scramble draws the start from a per-thread generator and passes it to the
 * three-argument form.
 */
#include "core/wire/Scramble.h"

#include <random>

namespace kv {
namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

void AppendHex(std::string& out, unsigned value) {
  out += kHexDigits[(value >> 4) & 0xF];
  out += kHexDigits[value & 0xF];
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

unsigned KeyByte(std::string_view key, std::size_t index) {
  // An empty key adds nothing, so only the chaining remains; otherwise the index wraps, so with
  // key "ab" text byte 2 uses 'a' again.
  return key.empty() ? 0u : static_cast<unsigned char>(key[index % key.size()]);
}

bool IsBlank(std::string_view text) { return text.find_first_not_of(' ') == std::string::npos; }

}  // namespace

std::string Scramble(std::string_view text, std::string_view key) {
  // thread_local gives each thread its own generator, seeded once, so concurrent callers never
  // share its state.
  thread_local std::mt19937 generator{std::random_device{}()};
  std::uniform_int_distribution<int> start(0, 255);
  return Scramble(text, key, static_cast<std::uint8_t>(start(generator)));
}

std::string Scramble(std::string_view text, std::string_view key, std::uint8_t start) {
  if (IsBlank(text)) return {};
  std::string out;
  out.reserve(2 * (text.size() + 1));
  unsigned a = start;
  AppendHex(out, a);
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Example with start 10, an empty key and text "A" (65): (10 + 65) % 255 = 75, so the output
    // is "0A4B".
    a = ((a + static_cast<unsigned char>(text[i])) % 255) ^ KeyByte(key, i);
    AppendHex(out, a);
  }
  return out;
}

std::optional<std::string> Unscramble(std::string_view hex, std::string_view key) {
  if (hex.empty()) return std::string();
  if (hex.size() % 2 != 0) return std::nullopt;
  std::string text;
  text.reserve(hex.size() / 2);
  // -1 marks the first pair as the start value, which yields no text byte of its own.
  int previous = -1;
  for (std::size_t at = 0; at < hex.size(); at += 2) {
    const int high = HexValue(hex[at]);
    const int low = HexValue(hex[at + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    const int value = high * 16 + low;
    if (previous >= 0) {
      const int plain =
          (static_cast<int>(value ^ KeyByte(key, text.size())) - previous + 255) % 255;
      if (plain == 0) return std::nullopt;
      text += static_cast<char>(plain);
    }
    previous = value;
  }
  return text;
}

}  // namespace kv

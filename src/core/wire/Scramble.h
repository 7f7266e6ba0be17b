#pragma once
// Scramble: statements and login fields travel as printable hex that only a
// holder of the shared key reads back. The first byte is a random start
// value, so the same text scrambles differently each time.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kv {

// Empty for an empty or all-blank text; else 2 x (length + 1) uppercase hex
// digits. The start value is drawn uniformly from 0 to 255.
std::string Scramble(std::string_view text, std::string_view key);
std::string Scramble(std::string_view text, std::string_view key, std::uint8_t start);

// The text back; none when `hex` is not whole pairs of hex digits or yields a
// byte no text holds (0 or 255, which the scrambling cannot tell apart).
std::optional<std::string> Unscramble(std::string_view hex, std::string_view key);

}  // namespace kv

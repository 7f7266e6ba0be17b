/*
 * Tidies, parses and prints dotted IPv4 texts.
 */
#include "core/wire/NormalizeAddress.h"

#include <algorithm>

namespace kv {

std::string NormalizeAddress(std::string_view host) {
  // The leading "." lets the first part lose its zeros like the others; substr(1) removes it again
  // at the end.
  std::string text = "." + std::string(host);
  for (auto at = text.find(".0"); at != std::string::npos; at = text.find(".0")) {
    text.erase(at + 1, 1);
  }
  for (auto at = text.find(".."); at != std::string::npos; at = text.find("..")) {
    text.insert(at + 1, "0");
  }
  // A last part of "0" leaves a trailing dot, which becomes "x.x.x.0" again.
  if (text.back() == '.') text += '0';
  return text.substr(1);
}

std::optional<std::uint32_t> ParseDottedIpv4(std::string_view text) {
  if (std::count(text.begin(), text.end(), '.') != 3) return std::nullopt;
  std::uint32_t address = 0;
  std::size_t start = 0;
  for (int part = 0; part < 4; ++part) {
    // For the fourth part, find returns npos and min clamps it to the text's end.
    const std::size_t end = std::min(text.find('.', start), text.size());
    const std::string_view digits = text.substr(start, end - start);
    // Splitting on dots leaves only digits to check here. An empty part such as in "1..2.3" is
    // rejected.
    if (digits.empty() || digits.size() > 3 || !IsDigitsAndDots(digits)) return std::nullopt;
    std::uint32_t value = 0;
    for (const char c : digits) value = value * 10 + static_cast<std::uint32_t>(c - '0');
    if (value > 255) return std::nullopt;
    address = (address << 8) | value;
    start = end + 1;
  }
  return address;
}

std::string DottedIpv4(std::uint32_t address) {
  return std::to_string(address >> 24) + "." + std::to_string((address >> 16) & 0xFF) + "." +
         std::to_string((address >> 8) & 0xFF) + "." + std::to_string(address & 0xFF);
}

bool IsDigitsAndDots(std::string_view text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return c == '.' || (c >= '0' && c <= '9'); });
}

}  // namespace kv

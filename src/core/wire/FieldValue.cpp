/*
 * Converts a FieldValue to display text or to an integer. Null and blob values give "" and 0.
 */
#include "core/wire/FieldValue.h"

#include <charconv>
#include <cmath>

namespace kv {
namespace {

Text AsciiText(const std::string& ascii) { return Text(ascii.begin(), ascii.end()); }

// std::to_chars with no format gives the shortest text that reads back to the same double, always
// with "." whatever the locale. 64 bytes hold any double.
std::string FloatText(double value) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

// Only the ASCII prefix is kept, leading spaces are skipped, and from_chars accepts an optional
// '-' but no '+'. "  42abc" gives 42, while "abc" or an out-of-range number leaves value at 0.
std::int64_t LeadingInteger(const Text& text) {
  std::string ascii;
  for (const char16_t c : text) {
    if (c > 0x7F) break;
    ascii += static_cast<char>(c);
  }
  std::int64_t value = 0;
  const char* begin = ascii.data();
  while (begin < ascii.data() + ascii.size() && *begin == ' ') ++begin;
  std::from_chars(begin, ascii.data() + ascii.size(), value);
  return value;
}

std::int64_t TruncatedFloat(double value) {
  // 9.2e18 lies just under the int64 maximum (about 9.22e18), so the cast below is always in
  // range. NaN and infinities also give 0.
  if (!std::isfinite(value) || std::fabs(value) >= 9.2e18) return 0;
  return static_cast<std::int64_t>(value);
}

}  // namespace

bool IsNull(const FieldValue& value) { return std::holds_alternative<std::monostate>(value); }

Text FieldText(const FieldValue& value) {
  if (const auto* i = std::get_if<std::int64_t>(&value)) return AsciiText(std::to_string(*i));
  if (const auto* f = std::get_if<double>(&value)) return AsciiText(FloatText(*f));
  if (const auto* t = std::get_if<Text>(&value)) return *t;
  return {};
}

std::int64_t FieldInteger(const FieldValue& value) {
  if (const auto* i = std::get_if<std::int64_t>(&value)) return *i;
  if (const auto* f = std::get_if<double>(&value)) return TruncatedFloat(*f);
  if (const auto* t = std::get_if<Text>(&value)) return LeadingInteger(*t);
  return 0;
}

}  // namespace kv

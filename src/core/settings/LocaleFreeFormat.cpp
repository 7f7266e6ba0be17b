/*
 * Each formatter writes ASCII with std::to_chars, which ignores every locale, and widens it to
 * Text. ParseInteger lets only digits and "-" of the trimmed text reach std::from_chars, so any
 * other character refuses the text.
 */
#include "core/settings/LocaleFreeFormat.h"

#include <charconv>
#include <cmath>
#include <string>

#include "core/script/TrimText.h"

namespace kv {
namespace {

Text FromAscii(std::string_view ascii) { return Text(ascii.begin(), ascii.end()); }

// At least `width` digits, with leading zeros; a "-" before them.
std::string Padded(int value, int width) {
  char buffer[16];
  // The magnitude goes through long long, so the lowest int, whose negation overflows int, still
  // works. Padded(-5, 4) gives -0005.
  const long long magnitude = value < 0 ? -static_cast<long long>(value) : value;
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude);
  std::string digits(buffer, result.ptr);
  const auto wanted = static_cast<std::size_t>(width);
  if (digits.size() < wanted) digits.insert(0, wanted - digits.size(), '0');
  return value < 0 ? "-" + digits : digits;
}

}  // namespace

Text FormatInteger(std::int64_t value) {
  char buffer[24];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return FromAscii(std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer)));
}

std::optional<std::int64_t> ParseInteger(TextView text) {
  text = TrimBlanksAndControls(text);
  std::string ascii;
  for (const char16_t c : text) {
    if (!((c >= u'0' && c <= u'9') || c == u'-')) return std::nullopt;
    ascii += static_cast<char>(c);
  }
  std::int64_t value = 0;
  const auto result = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
  // A lone "-" fails in from_chars, and 1-2 stops early; both are refused, as are values past the
  // int64 range.
  if (ascii.empty() || result.ec != std::errc() || result.ptr != ascii.data() + ascii.size()) {
    return std::nullopt;
  }
  return value;
}

Text FormatFixed(double value, int decimals) {
  if (std::isnan(value)) return u"NAN";
  if (std::isinf(value)) return value > 0 ? u"INF" : u"-INF";
  // The largest double has 309 digits before the point; 20 places after it
  // are more than a double holds.
  char buffer[400];
  // FormatFixed(2012.9341, 3) gives 2012.934. A places value outside 0 to 20 is clamped. The
  // 400-byte buffer fits 309 integer digits, a sign, the point and 20 places.
  const int places = decimals < 0 ? 0 : (decimals > 20 ? 20 : decimals);
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, places);
  return FromAscii(std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer)));
}

Text FormatDate(int year, int month, int day) {
  return FromAscii(Padded(year, 4) + "-" + Padded(month, 2) + "-" + Padded(day, 2));
}

Text FormatTime(int hour, int minute, int second) {
  return FromAscii(Padded(hour, 2) + ":" + Padded(minute, 2) + ":" + Padded(second, 2));
}

}  // namespace kv

/*
 * Turns version texts into integers scaled by 10000 and compares them with the program's own
 * version, which is built from the build's major and minor numbers. VersionNumber trims blanks and
 * control bytes, checks the digit-and-point form, parses fixed notation and rounds the scaled
 * value.
 */
#include "core/wire/SoftwareVersion.h"

#include <charconv>
#include <cmath>

#include "KorvaneVersion.h"

namespace kv {

const std::string_view kProgramVersionText = KV_VERSION_TEXT;
// With major 2012 and minor 934 this gives 20120000 + 9340 = 20129340, the same value
// VersionNumber gives for "2012.934".
const std::int64_t kProgramVersion =
    std::int64_t{KV_VERSION_MAJOR} * 10000 + std::int64_t{KV_VERSION_MINOR} * 10;

namespace {

bool IsBlankOrControl(char c) { return static_cast<unsigned char>(c) <= ' '; }

// Digits with at most one "." between or after them, blanks around: the form
// a version is written in. Anything else is no version at all.
bool IsVersionForm(std::string_view text) {
  bool digit = false;
  bool point = false;
  for (const char c : text) {
    if (c >= '0' && c <= '9') {
      digit = true;
    } else if (c == '.' && !point && digit) {
      point = true;
    } else {
      return false;
    }
  }
  // "12." passes, but "." and an empty text fail because no digit came first.
  return digit;
}

}  // namespace

std::optional<std::int64_t> VersionNumber(std::string_view text) {
  while (!text.empty() && IsBlankOrControl(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlankOrControl(text.back())) text.remove_suffix(1);
  if (!IsVersionForm(text)) return std::nullopt;
  double number = 0;
  const char* end = text.data() + text.size();
  const auto parsed = std::from_chars(text.data(), end, number, std::chars_format::fixed);
  // The 1e12 bound keeps number × 10000 well inside the int64 range before rounding.
  if (parsed.ec != std::errc() || parsed.ptr != end || number > 1e12) return std::nullopt;
  // Example: "1.5" gives 15000.
  return static_cast<std::int64_t>(std::llround(number * 10000));
}

bool IsNewerVersion(std::string_view text) {
  const auto version = VersionNumber(text);
  // A text that is no version gives nullopt and so counts as not newer.
  return version && kProgramVersion < *version;
}

Text CaptionSuffix(TextView ver_word, std::uint32_t number) {
  return Text(ver_word) + FromUtf8(kProgramVersionText) + u" - (" +
         FromUtf8(std::to_string(number)) + u")";
}

}  // namespace kv

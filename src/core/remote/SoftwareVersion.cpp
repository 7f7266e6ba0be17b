#include "remote/SoftwareVersion.h"

#include <cmath>

#include "script/NumberFormat.h"

namespace kv {

std::optional<std::int64_t> VersionNumber(std::string_view text) {
  const auto number = ParseNumber(FromUtf8(text));
  if (!number || !std::isfinite(*number) || std::fabs(*number) > 1e12) return std::nullopt;
  return static_cast<std::int64_t>(std::llround(*number * 10000));
}

bool IsNewerVersion(std::string_view text) {
  const auto version = VersionNumber(text);
  return version && kProgramVersion < *version;
}

Text CaptionSuffix(TextView ver_word, std::uint32_t number) {
  return Text(ver_word) + FromUtf8(kProgramVersionText) + u" - (" +
         FromUtf8(std::to_string(number)) + u")";
}

}  // namespace kv

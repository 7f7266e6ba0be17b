/*
 * Turns version texts into integers scaled by 10000 and compares them with the program's own
 * version.
 */
#include "remote/SoftwareVersion.h"

#include <cmath>

#include "KorvaneVersion.h"
#include "script/NumberFormat.h"

namespace kv {

const std::string_view kProgramVersionText = KV_VERSION_TEXT;
const std::int64_t kProgramVersion =
    std::int64_t{KV_VERSION_MAJOR} * 10000 + std::int64_t{KV_VERSION_MINOR} * 10;

std::optional<std::int64_t> VersionNumber(std::string_view text) {
  const auto number = ParseNumber(FromUtf8(text));
  // Values beyond 1e12 are refused so that × 10000 stays within int64; "2013.1" gives 20131000.
  if (!number || !std::isfinite(*number) || std::fabs(*number) > 1e12) return std::nullopt;
  return static_cast<std::int64_t>(std::llround(*number * 10000));
}

bool IsNewerVersion(std::string_view text) {
  const auto version = VersionNumber(text);
  // The comparison is strict: the same version is not newer.
  return version && kProgramVersion < *version;
}

Text CaptionSuffix(TextView ver_word, std::uint32_t number) {
  return Text(ver_word) + FromUtf8(kProgramVersionText) + u" - (" +
         FromUtf8(std::to_string(number)) + u")";
}

}  // namespace kv

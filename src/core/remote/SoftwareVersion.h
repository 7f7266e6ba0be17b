#pragma once
// The program's version and how the service's version texts compare with it.
#include <cstdint>
#include <optional>
#include <string_view>

#include "base/Text.h"

namespace kv {

// 2012.934, held as the version × 10000.
inline constexpr std::int64_t kProgramVersion = 20129340;

// The version text of the program: fixed notation with three decimals.
inline constexpr std::string_view kProgramVersionText = "2012.934";

// A decimal version text ("." as separator) as version × 10000, rounded;
// nullopt when it is no number.
std::optional<std::int64_t> VersionNumber(std::string_view text);

// Whether the service's version is newer than this program's. A text that
// is no number offers nothing.
bool IsNewerVersion(std::string_view text);

// The caption suffix of the first show: " Ver:" + the version + " - (" + a
// number + ")"; `ver_word` is the language's " Ver:".
Text CaptionSuffix(TextView ver_word, std::uint32_t number);

}  // namespace kv

#pragma once
// The program's version and how the service's version texts compare with it.
#include <cstdint>
#include <optional>
#include <string_view>

#include "core/base/Text.h"

namespace kv {

// The version text of the program: fixed notation with three decimals
// ("2012.934"). It comes from the file VERSION through the build, the one
// place it is written.
extern const std::string_view kProgramVersionText;

// The same version held as the version × 10000 (2012.934 -> 20129340).
extern const std::int64_t kProgramVersion;

// A decimal version text ("." as separator) as version × 10000, rounded;
// nullopt for anything but digits with at most one "." (blanks around are
// let go).
std::optional<std::int64_t> VersionNumber(std::string_view text);

// Whether the service's version is newer than this program's. A text that
// is no number offers nothing.
bool IsNewerVersion(std::string_view text);

// The caption suffix of the first show: " Ver:" + the version + " - (" + a
// number + ")"; `ver_word` is the language's " Ver:".
Text CaptionSuffix(TextView ver_word, std::uint32_t number);

}  // namespace kv

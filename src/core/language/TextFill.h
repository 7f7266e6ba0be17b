#pragma once
// Filling a translated pattern: "{name}" placeholders and whole numbers.
#include <string_view>

#include "core/base/Text.h"

namespace kv {

// `pattern` with every "{name}" replaced by `value`.
Text FillIn(TextView pattern, std::u16string_view name, TextView value);

// A whole number in decimal.
Text DecimalText(long long value);

}  // namespace kv

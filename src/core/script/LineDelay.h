#pragma once
// The Delay of a line: its time in seconds, always the text after the last
// separator, whatever the kind of line.
#include <optional>

#include "core/base/Text.h"

namespace kv {

// The text after the last FieldSeparator, or the whole line when it has none.
// A line ending with a separator has an empty Delay.
TextView DelayText(TextView line);

// The Delay read as a number (see ParseNumber); nullopt when it is not one.
// Whether the value is usable as a timer interval is for the caller to judge.
std::optional<double> ParseDelay(TextView line);

}  // namespace kv

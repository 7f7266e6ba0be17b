#pragma once
// The interval of a line's timer: Delay × 1000 ms as a whole number, fixed
// for the whole run.
#include <cstdint>
#include <optional>

#include "core/base/Text.h"

namespace kv {

// nullopt when the Delay is not a number, is negative, or gives more
// milliseconds than a timer can take. Rounded to the nearest millisecond, so
// 0.29 s is 290 ms although 0.29 × 1000 is just below 290 in binary.
std::optional<std::uint32_t> DelayIntervalMs(TextView line);

}  // namespace kv

#include "core/runner/StartInterval.h"

#include <cmath>
#include <limits>

#include "core/script/LineDelay.h"

namespace kv {

std::optional<std::uint32_t> DelayIntervalMs(TextView line) {
  const auto seconds = ParseDelay(line);
  if (!seconds || *seconds < 0) return std::nullopt;
  const double ms = std::round(*seconds * 1000.0);
  // USER_TIMER_MAXIMUM is 0x7FFFFFFF; anything longer is clamped by the
  // system to a surprise, so refuse it here.
  if (ms > static_cast<double>(std::numeric_limits<std::int32_t>::max())) return std::nullopt;
  return static_cast<std::uint32_t>(ms);
}

}  // namespace kv

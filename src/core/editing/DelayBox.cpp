#include "core/editing/DelayBox.h"

#include <algorithm>
#include <cmath>

namespace kv {

double SleepTimeBoxValue(double seconds) {
  if (!std::isfinite(seconds)) return kMinimumSleepTime;
  // Rounding keeps repeated steps from piling up binary fractions
  // (0.01 + 0.01 + 0.01 must stay 0.03, as the box shows it).
  const double rounded = std::round(seconds * 1000.0) / 1000.0;
  return std::max(rounded, kMinimumSleepTime);
}

double SteppedSleepTime(double sleep_time, double step) {
  return SleepTimeBoxValue(SleepTimeBoxValue(sleep_time) + step);
}

}  // namespace kv

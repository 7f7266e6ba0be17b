#include "core/recording/RecordedDelays.h"

#include <algorithm>

namespace kv {

std::vector<std::int64_t> DelaysFromTimes(const std::vector<std::int64_t>& times) {
  std::vector<std::int64_t> delays;
  delays.reserve(times.size());
  std::int64_t scheduled = 0;  // when the previous line runs, in ms
  for (const std::int64_t time : times) {
    const std::int64_t at = (std::max<std::int64_t>(time, 0) + 500) / 1000;  // nearest ms
    const std::int64_t next = std::max(at, scheduled + 1);
    delays.push_back(next - scheduled);
    scheduled = next;
  }
  return delays;
}

}  // namespace kv

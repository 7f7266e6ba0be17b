#pragma once
// The delays of recorded lines. A run starts a line one delay after the line
// before it ran (the first one delay after the run starts), so each line
// carries the gap from the event before it, and the delays add up to the
// recorded times: line k runs at the time its event happened, counted from
// the start of the recording, to the line format's millisecond.
#include <cstdint>
#include <vector>

namespace kv {

// `times` in microseconds from the start of the recording, in order. The
// result in milliseconds: every delay at least 1 (a line format delay of 0
// would be a timer that never fires), and the running sum stays on the
// rounded recorded time, so a millisecond lent to a gap that was too short is
// taken back from the next gap; it drifts only where events come faster than
// one a millisecond.
std::vector<std::int64_t> DelaysFromTimes(const std::vector<std::int64_t>& times);

}  // namespace kv

#pragma once
// When a line timer falls due. A line's delay is the time from the moment
// the line before it was meant to run, not from the moment that line's tick
// ended: a tick takes time (its sends, the key interval's pauses) and a timer
// fires late by the system's granularity, and counting each delay from the
// end of the tick before added both up over a run, so a replay of a recording
// ran slower than it was recorded. The one-timer-per-line model stays: every
// line still runs on its own timer; only the moment it is set for changes.
#include <cstdint>
#include <optional>

namespace kv {

struct TimerDue {
  // The moment the line was meant to run: what the lines it enables count
  // their own delays from.
  std::uint64_t meant = 0;
  // When its timer fires: the meant moment, or at once when that has passed.
  std::uint64_t fire = 0;
  friend bool operator==(const TimerDue&, const TimerDue&) = default;
};

// Lateness up to this (a tick longer than the next delay, a timer the system
// could not fire sooner, a machine too busy to run the program for a second
// or two) is made up by the lines that follow: each fires as soon as the
// system lets a timer fire (USER_TIMER_MINIMUM, 10 ms, apart) until the run
// is on its clock again. A tick later than this (a box left open, a machine
// that slept) counts as meant when it fired, and what follows keeps its own
// delays from there: a backlog of minutes would otherwise play back as one
// long burst.
inline constexpr std::uint64_t kLargestCatchUpMs = 5000;

// The moment a tick that fired at `fired` counts as meant to run.
inline std::uint64_t TickMeant(std::uint64_t meant, std::uint64_t fired) {
  return fired > meant + kLargestCatchUpMs ? fired : meant;
}

// A timer of `interval_ms` enabled at `now`, from inside the tick of a line
// meant to run at `tick_meant` (see TickMeant), or from outside any tick
// (nullopt: the start, a hot key) when it counts from now. In milliseconds
// of one steady clock.
inline TimerDue NextTimerDue(std::optional<std::uint64_t> tick_meant, std::uint32_t interval_ms,
                             std::uint64_t now) {
  const std::uint64_t meant = tick_meant.value_or(now) + interval_ms;
  return {meant, meant >= now ? meant : now};
}

// A timer left on after its tick: one interval after the tick was meant to
// run, or, when that has passed, one interval from now. Missed firings of a
// repeating line are not made up (a box open behind a line that tests every
// 100 ms would otherwise replay its tests in a burst), as the system's own
// repeating timers do not.
inline TimerDue RepeatTimerDue(std::uint64_t tick_meant, std::uint32_t interval_ms,
                               std::uint64_t now) {
  const std::uint64_t meant = tick_meant + interval_ms;
  if (meant >= now) return {meant, meant};
  return {now + interval_ms, now + interval_ms};
}

}  // namespace kv

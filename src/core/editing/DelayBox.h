#pragma once
// The SleepTime box: seconds with three decimals, never below 0.001. A line's
// Delay is this box's value, and the box steps on after every action line.
namespace kv {

inline constexpr double kMinimumSleepTime = 0.001;

// `seconds` as the box holds it: rounded to three decimals, at least 0.001.
// A value that is not a finite number (the box never shows one) gives the
// minimum.
double SleepTimeBoxValue(double seconds);

// The box after an action line was added: SleepTime + Step, as the box holds it.
double SteppedSleepTime(double sleep_time, double step);

}  // namespace kv

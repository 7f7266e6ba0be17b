#pragma once
// Waiting on a condition while the thread's windows keep receiving their
// messages (input reaches a window only when its thread pumps).
#include <chrono>
#include <functional>

namespace kv::dd32::test {

inline constexpr std::chrono::milliseconds kInputDeadline{5000};

void PumpMessages();

// True as soon as `condition` holds; false when the deadline passes first.
bool WaitUntil(const std::function<bool()>& condition,
               std::chrono::milliseconds deadline = kInputDeadline);

}  // namespace kv::dd32::test

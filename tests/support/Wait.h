#pragma once
// The one way the tests wait for something to happen: a condition polled
// until it holds or its deadline passes. Used by every tier; on Windows the
// waiting thread keeps dispatching its window messages, so windows, hooks
// and timers that live on the test's own thread go on working meanwhile.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string_view>

namespace kv::test {

using namespace std::chrono_literals;

inline constexpr std::chrono::milliseconds kWaitDeadline = 5s;

// Succeeds as soon as `condition` holds. Fails when the deadline passes
// first, with a message that names `what` was awaited and for how long.
testing::AssertionResult WaitUntil(const std::function<bool()>& condition,
                                   std::chrono::milliseconds deadline = kWaitDeadline,
                                   std::string_view what = "the condition");

// What the waiting thread does between two polls: on Windows it dispatches
// the messages of its windows (and wakes early when one comes), elsewhere
// it yields the processor for a moment.
void BetweenPolls();

}  // namespace kv::test

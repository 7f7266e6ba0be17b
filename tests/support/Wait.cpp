/*
 * Polls a condition until it holds or a steady-clock deadline passes, calling BetweenPolls between
 * checks.
 */
#include "Wait.h"

namespace kv::test {

testing::AssertionResult WaitUntil(const std::function<bool()>& condition,
                                   std::chrono::milliseconds deadline, std::string_view what) {
  const auto end = std::chrono::steady_clock::now() + deadline;
  for (;;) {
    if (condition()) return testing::AssertionSuccess();
    // The condition is always checked once more after the final pause, so a zero deadline still
    // polls once.
    if (std::chrono::steady_clock::now() >= end) break;
    BetweenPolls();
  }
  return testing::AssertionFailure() << "waited " << deadline.count() << " ms in vain for " << what;
}

}  // namespace kv::test

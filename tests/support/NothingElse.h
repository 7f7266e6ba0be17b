#pragma once
// Proving that nothing else happened without waiting for time to pass: the
// steps under test are followed by a marker that travels the same way (a key
// after keys, a message posted after messages, a timer started after the
// timers it must outlast). Whatever the steps caused is recorded before the
// marker, so once the marker is in the log, the entries before it are all
// there will be.
#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "Wait.h"

namespace kv::test {

// A record of what happened, read afresh on every call, oldest entry first.
using Log = std::function<std::vector<std::string>()>;

// Waits until an entry containing `marker` is recorded at or after position
// `since` of `log`, then expects the entries between `since` and that marker
// to be exactly `expected` (nothing, by default). Fails naming the marker
// when it does not arrive in time, and listing what came before it when that
// is not what was expected.
testing::AssertionResult NothingElseBefore(std::string_view marker, const Log& log,
                                           std::size_t since,
                                           const std::vector<std::string>& expected = {},
                                           std::chrono::milliseconds deadline = kWaitDeadline);

}  // namespace kv::test

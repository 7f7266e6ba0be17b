#include <gtest/gtest.h>

#include <cstdint>
#include <numeric>
#include <random>
#include <vector>

#include "core/recording/RecordedDelays.h"

namespace kv {
namespace {

struct DelayCase {
  const char* name;
  std::vector<std::int64_t> times_us;
  std::vector<std::int64_t> delays_ms;
};

const DelayCase kDelays[] = {
    {"GapsFromTheEventBefore", {100'000, 180'000, 1'180'000}, {100, 80, 1000}},
    {"RoundedToTheMillisecondOnTheRunningTime", {1'400, 2'600, 3'500}, {1, 2, 1}},
    {"TooShortGapBorrowsAndPaysBack", {10'000, 10'100, 10'200, 20'000}, {10, 1, 1, 8}},
    {"EventAtTheStartStillWaitsOneMillisecond", {0, 0}, {1, 1}},
};

class Delays : public ::testing::TestWithParam<DelayCase> {};

TEST_P(Delays, FollowTheRecordedTimes) {
  EXPECT_EQ(DelaysFromTimes(GetParam().times_us), GetParam().delays_ms);
}

INSTANTIATE_TEST_SUITE_P(Cases, Delays, ::testing::ValuesIn(kDelays),
                         [](const auto& info) { return std::string(info.param.name); });

// No gap is dropped or shortened: over a long recording with gaps of every
// size, each line runs within half a millisecond of its event and the delays
// add up to the recorded span.
TEST(DelaysFromTimes, SumEqualsTheRecordedSpanWithinRounding) {
  std::mt19937 random(7);
  std::uniform_int_distribution<std::int64_t> gap(1'000, 3'000'000);
  std::vector<std::int64_t> times;
  std::int64_t t = 0;
  for (int i = 0; i < 5000; ++i) times.push_back(t += gap(random));
  const std::vector<std::int64_t> delays = DelaysFromTimes(times);
  std::int64_t running = 0;
  for (std::size_t i = 0; i < times.size(); ++i) {
    running += delays[i];
    ASSERT_GE(delays[i], 1);
    ASSERT_LE(std::abs(running * 1000 - times[i]), 500) << i;
  }
  EXPECT_EQ(std::accumulate(delays.begin(), delays.end(), std::int64_t{0}),
            (times.back() + 500) / 1000);
}

}  // namespace
}  // namespace kv

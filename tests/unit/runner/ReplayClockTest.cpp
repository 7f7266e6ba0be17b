// A sequential replay keeps the clock its delays describe: each line runs one
// delay after the moment the line before it was meant to run, whatever its
// tick took (sends, the key interval's pauses), and a stall longer than the
// catch-up bound shifts what follows instead of firing it in a burst. Traces
// of "time:line" ticks; every send takes `send_ms` on the fake clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/runner/TimerDue.h"
#include "runner/RunnerFixture.h"
#include "runner/ScriptLines.h"

namespace kv::runner_test {
namespace {

struct ClockCase {
  const char* name;
  std::vector<double> delays;  // seconds, one key line each
  std::uint64_t send_ms;
  // A stall outside any tick: from `stall_at`, `stall_ms` pass.
  std::uint64_t stall_at = 0;
  std::uint64_t stall_ms = 0;
  std::string ticks;  // the first pass of the script
};

const ClockCase kCases[] = {
    {"SendsTakeNothing", {0.05, 0.05, 0.05, 0.05}, 0, 0, 0, "50:0 100:1 150:2 200:3"},
    // Counted from the end of each tick this was 50 120 190 260.
    {"SendsAreNotAdded", {0.05, 0.05, 0.05, 0.05}, 20, 0, 0, "50:0 100:1 150:2 200:3"},
    // A tick longer than the next delay: the next line runs at once, and the
    // one after is on time again.
    {"ShortGapsAreMadeUp", {0.05, 0.01, 0.01, 0.05}, 20, 0, 0, "50:0 70:1 90:2 120:3"},
    // Late by less than the bound: made up.
    {"SmallLatenessIsMadeUp", {0.05, 0.05, 0.05, 0.05}, 0, 60, 1940, "50:0 2000:1 2000:2 2000:3"},
    // Late by more: what follows keeps its delays from the late line.
    {"AStallShiftsTheRest", {0.05, 0.05, 0.05, 0.05}, 0, 60, 5440, "50:0 5500:1 5550:2 5600:3"},
};

class ReplayClockTest : public RunnerFixture {};

TEST_F(ReplayClockTest, LinesRunAtTheirMeantTimes) {
  for (const ClockCase& c : kCases) {
    SCOPED_TRACE(c.name);
    fakes::FakeRunnerHost fresh;
    Runner running(fresh.Host(), ChineseLineVocabulary());
    fresh.Attach(running);
    std::vector<std::string> script;
    for (double delay : c.delays) script.push_back(Key(65, 1, delay));
    fresh.SetScript(script);
    fresh.selected = 0;
    fresh.send_ms = c.send_ms;
    if (c.stall_ms != 0) fresh.ScheduleAt(c.stall_at, [&] { fresh.Pause(c.stall_ms); });
    ASSERT_TRUE(running.StartRun());
    const std::uint64_t span = 50 + 50 * c.delays.size() + c.stall_ms + 10 * c.send_ms;
    fresh.RunUntil(span);
    const std::string ticks = fresh.Ticks();
    // Only the first pass: the script repeats from line 0.
    std::string first_pass;
    int count = 0;
    for (std::size_t at = 0; at < ticks.size() && count < static_cast<int>(c.delays.size());) {
      const std::size_t end = ticks.find(' ', at);
      if (!first_pass.empty()) first_pass += ' ';
      first_pass += ticks.substr(at, end - at);
      ++count;
      at = end == std::string::npos ? ticks.size() : end + 1;
    }
    EXPECT_EQ(first_pass, c.ticks);
    running.StopRun();
  }
}

// The rule itself, at its edges.
TEST(TimerDueTest, MeantMomentsAndFiring) {
  EXPECT_EQ(NextTimerDue(std::nullopt, 50, 1000), (TimerDue{1050, 1050}));
  EXPECT_EQ(NextTimerDue(1000, 50, 1030), (TimerDue{1050, 1050}));
  EXPECT_EQ(NextTimerDue(1000, 50, 1070), (TimerDue{1050, 1070}));
  EXPECT_EQ(TickMeant(1000, 1000 + kLargestCatchUpMs), 1000u);
  EXPECT_EQ(TickMeant(1000, 1001 + kLargestCatchUpMs), 1001 + kLargestCatchUpMs);
}

}  // namespace
}  // namespace kv::runner_test

// The virtual clock's own rules, which every sequencing test relies on.
#include <gtest/gtest.h>

#include "runner/FakeRunnerHost.h"

namespace kv::fakes {
namespace {

class ClockTest : public ::testing::Test {
 protected:
  FakeRunnerHost host;  // no runner: ticks are only recorded
};

TEST_F(ClockTest, EqualDueTimesFireInTagOrder) {
  host.CreateLineTimer(2, 10);
  host.CreateLineTimer(0, 10);
  host.CreateLineTimer(1, 5);
  for (int tag : {2, 0, 1}) host.EnableLineTimer(tag);
  host.RunUntil(10);
  EXPECT_EQ(host.Ticks(), "5:1 10:0 10:1 10:2");
}

TEST_F(ClockTest, ReEnablingARunningTimerKeepsItsDueTime) {
  host.CreateLineTimer(0, 10);
  host.EnableLineTimer(0);
  host.ScheduleAt(7, [this] { host.EnableLineTimer(0); });
  host.ScheduleAt(13, [this] {
    host.DisableLineTimer(0);
    host.EnableLineTimer(0);
  });
  host.RunUntil(30);
  EXPECT_EQ(host.Ticks(), "10:0 23:0");
}

TEST_F(ClockTest, ZeroIntervalAndFreedTimersNeverFire) {
  host.CreateLineTimer(0, 0);
  host.CreateLineTimer(1, 10);
  host.EnableLineTimer(0);
  host.EnableLineTimer(1);
  host.ScheduleAt(5, [this] { host.FreeLineTimer(1); });
  host.RunUntil(100);
  EXPECT_EQ(host.Ticks(), "");
  EXPECT_EQ(host.Now(), 100u);
}

TEST_F(ClockTest, EventsComeBeforeTimersOfTheSameMoment) {
  host.CreateLineTimer(0, 10);
  host.EnableLineTimer(0);
  host.ScheduleAt(10, [this] { host.DisableLineTimer(0); });
  host.RunUntil(50);
  EXPECT_EQ(host.Ticks(), "");
}

}  // namespace
}  // namespace kv::fakes

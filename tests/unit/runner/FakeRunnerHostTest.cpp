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

// A box that a search shows runs the timers behind it, as a modal loop does,
// and the clock goes on from where the box closed.
TEST_F(ClockTest, ABrokenPictureBoxFiresTimersBehindIt) {
  host.CreateLineTimer(0, 100);
  host.EnableLineTimer(0);
  host.box_open_ms = 250;
  host.ScheduleAt(40, [this] {
    host.observations[-1] = "B";
    host.FindImageInWindow(SearchWindow::Desktop, u"p.bmp", {});
  });
  host.RunUntil(300);
  EXPECT_EQ(host.Ticks(), "100:0 200:0 300:0");
  EXPECT_EQ(host.messages, std::vector<Text>{u"导入文件出错：p.bmp"});
  EXPECT_EQ(host.Effects().back(), "290 #-1 box-closed");
}

// The system-key filter says what the real one says when it is set twice or
// removed without being set.
TEST_F(ClockTest, TheFilterReportsWhatTheRealOneReports) {
  host.RemoveSystemKeyFilter();
  host.InstallSystemKeyFilter();
  host.InstallSystemKeyFilter();
  host.RemoveSystemKeyFilter();
  EXPECT_FALSE(host.FilterInstalled());
  EXPECT_EQ(host.messages, (std::vector<Text>{u"没有发现键盘钩子！ ", u"键盘钩子已设置！ "}));
}

}  // namespace
}  // namespace kv::fakes

// The waiting events of "mousehook.dll", compiled into the tests from the
// library's own source: order, folded moves, the bound and its count.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "EventQueue.h"

namespace mousehook {
namespace {

// 'm' move, 'd' left down, 'u' left up, 'w' wheel; the event's time stamp
// numbers the pushes from 1, so a folded move shows which one it kept.
KvMouseHookRecord EventOf(char kind, DWORD number) {
  KvMouseHookRecord event{};
  switch (kind) {
    case 'm':
      event.message = WM_MOUSEMOVE;
      break;
    case 'd':
      event.message = WM_LBUTTONDOWN;
      break;
    case 'u':
      event.message = WM_LBUTTONUP;
      break;
    default:
      event.message = WM_MOUSEWHEEL;
      break;
  }
  event.time = number;
  return event;
}

char KindOf(const KvMouseHookRecord& event) {
  switch (event.message) {
    case WM_MOUSEMOVE:
      return 'm';
    case WM_LBUTTONDOWN:
      return 'd';
    case WM_LBUTTONUP:
      return 'u';
    default:
      return 'w';
  }
}

struct QueueCase {
  const char* pushed;   // one event a character, pushed in order
  const char* refused;  // per push: '+' kept, '-' refused
  const char* popped;   // kind and push number of each event taken, in order
  DWORD lost;
};

TEST(EventQueueTest, KeepsOrderFoldsConsecutiveMovesAndCountsWhatTheBoundRefuses) {
  const QueueCase cases[] = {
      {"dwu", "+++", "d1 w2 u3", 0},
      {"mmmd", "++++", "m3 d4", 0},     // consecutive moves: the latest
      {"mdm", "+++", "m1 d2 m3", 0},    // a move between others keeps its place
      {"dwuw", "+++-", "d1 w2 u3", 1},  // full: the newest is refused
      {"dwuwwd", "+++---", "d1 w2 u3", 3},
      {"dwmm", "++++", "d1 w2 m4", 0},  // full, but a move folds into the last
      {"dwmd", "+++-", "d1 w2 m3", 1},
  };
  for (const QueueCase& c : cases) {
    EventQueue queue(3);
    std::string refused;
    const std::string pushed = c.pushed;
    for (std::size_t i = 0; i < pushed.size(); ++i) {
      refused += queue.Push(EventOf(pushed[i], static_cast<DWORD>(i + 1))) ? '+' : '-';
    }
    EXPECT_EQ(refused, c.refused) << c.pushed;
    EXPECT_EQ(queue.Lost(), c.lost) << c.pushed;
    // The marker: a last event pushed after the queue was emptied comes out
    // last, so nothing else was waiting.
    std::string popped;
    const std::string expected = c.popped;
    const auto count =
        static_cast<std::size_t>(std::count(expected.begin(), expected.end(), ' ')) + 1;
    for (std::size_t i = 0; i < count; ++i) {
      const auto event = queue.Pop();
      ASSERT_TRUE(event.has_value()) << c.pushed;
      if (!popped.empty()) popped += ' ';
      popped += KindOf(*event) + std::to_string(event->time);
    }
    EXPECT_EQ(popped, c.popped) << c.pushed;
    ASSERT_TRUE(queue.Push(EventOf('u', 99)));
    const auto marker = queue.Pop();
    ASSERT_TRUE(marker.has_value());
    EXPECT_EQ(marker->time, 99u) << c.pushed;
  }
}

// A closed queue wakes its reader with nothing and refuses events without
// counting them as lost: nobody waits for them any more.
TEST(EventQueueTest, ClosedQueueRefusesWithoutCounting) {
  EventQueue queue(3);
  ASSERT_TRUE(queue.Push(EventOf('d', 1)));
  queue.Close();
  EXPECT_FALSE(queue.Pop().has_value());
  EXPECT_FALSE(queue.Push(EventOf('u', 2)));
  EXPECT_EQ(queue.Lost(), 0u);
}

}  // namespace
}  // namespace mousehook

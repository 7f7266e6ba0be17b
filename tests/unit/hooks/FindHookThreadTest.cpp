// Finding the thread to hook from process and thread snapshots.
#include <gtest/gtest.h>

#include "core/hooks/FindHookThread.h"

namespace kv {
namespace {

// Passed as the comparison so the cases can check that the search ignores ASCII case.
bool SameAsciiIgnoringCase(TextView a, TextView b) { return AsciiUpper(a) == AsciiUpper(b); }

struct FindCase {
  const char* name;
  const char16_t* exe;
  std::uint32_t thread;
};

TEST(FindHookThreadTest, FirstProcessEndingWithTheNameThatHasAThread) {
  const std::vector<ProcessEntry> processes = {
      {10, u"explorer.exe"}, {20, u"MyGame.EXE"}, {30, u"game.exe"}, {40, u"tool.exe"}};
  // The first matching process, 20, has threads; tool.exe has none.
  const std::vector<ThreadEntry> threads = {{101, 10}, {301, 30}, {201, 20}, {202, 20}};
  // The result follows snapshot order: process 20 comes before 30. Among its threads, 201 is
  // listed before 202. Thread 301 appears earlier in the thread list, yet it does not win.
  const FindCase cases[] = {
      {"suffix of mygame wins, first in the snapshot", u"game.exe", 201},
      {"case ignored", u"GAME.EXE", 201},
      {"exact name", u"explorer.exe", 101},
      {"process without threads", u"tool.exe", 0},
      {"longer than any name", u"notmygame.exe", 0},
      {"empty name", u"", 0},
  };
  for (const FindCase& c : cases) {
    EXPECT_EQ(FindHookThread(c.exe, processes, threads, SameAsciiIgnoringCase), c.thread) << c.name;
  }
}

TEST(FindHookThreadTest, AMatchWithoutThreadsGoesOnToTheNextMatch) {
  const std::vector<ProcessEntry> processes = {{20, u"mygame.exe"}, {30, u"game.exe"}};
  // Process 20 matches the name but has no thread, so the search takes the next matching process,
  // 30.
  const std::vector<ThreadEntry> threads = {{301, 30}};
  EXPECT_EQ(FindHookThread(u"game.exe", processes, threads, SameAsciiIgnoringCase), 301u);
}

}  // namespace
}  // namespace kv

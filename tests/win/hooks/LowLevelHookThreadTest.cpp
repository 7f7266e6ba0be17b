// The low-level hook thread shared by the keyboard filter and the mouse hook
// library: the hook runs on its own thread from Start until Stop, a refused
// hook leaves no thread and no state behind.
#include <gtest/gtest.h>

#include <atomic>

#include "Wait.h"
#include "korvane/LowLevelHookThread.h"

namespace kv::win {
namespace {

using test::WaitUntil;

struct Recorder {
  std::atomic<DWORD> thread{0};
  std::atomic<int> enters{0};
  std::atomic<int> leaves{0};
  std::atomic<int> seen{0};  // key events carrying `mark`
  ULONG_PTR mark = 0;
};

thread_local Recorder* t_recorder = nullptr;

// Counts after the rest of the chain ran, so a count of a later hook proves
// that every earlier hook still installed has seen the event too.
LRESULT CALLBACK RecordingProc(int code, WPARAM wParam, LPARAM lParam) {
  const LRESULT next = CallNextHookEx(nullptr, code, wParam, lParam);
  const auto* key = reinterpret_cast<const KBDLLHOOKSTRUCT*>(lParam);
  if (code == HC_ACTION && t_recorder != nullptr && key->dwExtraInfo == t_recorder->mark) {
    ++t_recorder->seen;
  }
  return next;
}

bool StartRecording(LowLevelHookThread& hook, Recorder& recorder, int kind = WH_KEYBOARD_LL) {
  return hook.Start(
      kind, &RecordingProc, GetModuleHandleW(nullptr),
      [&recorder] {
        recorder.thread = GetCurrentThreadId();
        ++recorder.enters;
        t_recorder = &recorder;
      },
      [&recorder] {
        ++recorder.leaves;
        t_recorder = nullptr;
      });
}

// F24 down and up: a key nothing in the test process reacts to.
void PressF24(ULONG_PTR mark) {
  INPUT inputs[2]{};
  for (INPUT& input : inputs) {
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = VK_F24;
    input.ki.dwExtraInfo = mark;
  }
  inputs[1].ki.dwFlags = KEYEVENTF_KEYUP;
  SendInput(2, inputs, sizeof(INPUT));
}

TEST(LowLevelHookThreadTest, TheHookRunsOnItsOwnThreadUntilStopped) {
  Recorder first;
  first.mark = 0x51A7E001;
  LowLevelHookThread hook;
  ASSERT_TRUE(StartRecording(hook, first));
  EXPECT_TRUE(hook.Running());
  EXPECT_NE(first.thread.load(), GetCurrentThreadId());
  PressF24(first.mark);
  ASSERT_TRUE(WaitUntil([&] { return first.seen == 2; }));

  // A second start while running keeps the one thread.
  EXPECT_TRUE(StartRecording(hook, first));
  EXPECT_EQ(first.enters, 1);

  EXPECT_TRUE(hook.Stop());
  EXPECT_FALSE(hook.Running());
  EXPECT_EQ(first.leaves, 1);
  EXPECT_TRUE(hook.Stop());  // stopping a stopped hook does nothing
  EXPECT_EQ(first.leaves, 1);

  // The marker: a later hook sees a key that the stopped one would have seen
  // before it.
  Recorder later;
  later.mark = first.mark;
  LowLevelHookThread laterHook;
  ASSERT_TRUE(StartRecording(laterHook, later));
  PressF24(first.mark);
  ASSERT_TRUE(WaitUntil([&] { return later.seen == 2; }));
  EXPECT_EQ(first.seen, 2);

  // Started again, it runs anew.
  ASSERT_TRUE(StartRecording(hook, first));
  EXPECT_EQ(first.enters, 2);
}

TEST(LowLevelHookThreadTest, ARefusedHookLeavesNoThreadAndNoState) {
  const int refusedKinds[] = {-100, 99};
  for (int kind : refusedKinds) {
    Recorder recorder;
    LowLevelHookThread hook;
    EXPECT_FALSE(StartRecording(hook, recorder, kind)) << kind;
    EXPECT_FALSE(hook.Running()) << kind;
    EXPECT_EQ(recorder.enters, 1) << kind;
    EXPECT_EQ(recorder.leaves, 1) << kind;
    EXPECT_TRUE(hook.Stop()) << kind;
  }
}

}  // namespace
}  // namespace kv::win

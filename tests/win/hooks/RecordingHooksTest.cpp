// The recorder's hooks under real input: every event reaches the queue in
// order however long the window leaves it there (the procedures never wait
// for the window), the window is told when events wait, and a stop hands
// over everything the hooks saw before it. Whose window an event went to and
// whether the system held the key before it are read as it happens; the
// queue is bounded and counts what it drops.
#include <gtest/gtest.h>

#include <atomic>
#include <vector>

#include "Wait.h"
#include "win/hooks/RecordingHooks.h"

namespace kv::win {
namespace {

using test::WaitUntil;

constexpr UINT kEventsWaiting = WM_APP + 0x52;
constexpr ULONG_PTR kMarkerMark = 0x51A7EFFF;
std::atomic<int> g_notes{0};

LRESULT CALLBACK NoteWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kEventsWaiting) ++g_notes;
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

class NoteWindow {
 public:
  NoteWindow() {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = &NoteWindowProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"KvRecordingHooksTestNotes";
    RegisterClassW(&windowClass);
    hwnd_ = CreateWindowExW(0, windowClass.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                            windowClass.hInstance, nullptr);
  }
  ~NoteWindow() { DestroyWindow(hwnd_); }
  HWND hwnd() const { return hwnd_; }

 private:
  HWND hwnd_ = nullptr;
};

// F24 presses (a key nothing here reacts to), each event numbered in its
// extra information from `first` on.
void PressF24(int count, ULONG_PTR first) {
  std::vector<INPUT> inputs(static_cast<size_t>(count) * 2);
  for (size_t i = 0; i < inputs.size(); ++i) {
    inputs[i].type = INPUT_KEYBOARD;
    inputs[i].ki.wVk = VK_F24;
    inputs[i].ki.dwFlags = i % 2 == 0 ? 0 : KEYEVENTF_KEYUP;
    inputs[i].ki.dwExtraInfo = first + i;
  }
  SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

// A wheel step marked as the marker: it must come after every key.
void SendMarker() {
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dwFlags = MOUSEEVENTF_WHEEL;
  input.mi.mouseData = 0;
  input.mi.dwExtraInfo = kMarkerMark;
  SendInput(1, &input, sizeof(INPUT));
}

bool HasMarker(const std::vector<HookedInput>& seen) {
  return !seen.empty() && !seen.back().keyboard && seen.back().extraInfo == kMarkerMark;
}

std::vector<HookedInput> KeysMarkedFrom(const std::vector<HookedInput>& seen, ULONG_PTR first) {
  std::vector<HookedInput> keys;
  for (const HookedInput& input : seen) {
    if (input.keyboard && input.key == VK_F24 && input.extraInfo >= first &&
        input.extraInfo < first + 100000)
      keys.push_back(input);
  }
  return keys;
}

TEST(RecordingHooksTest, EveryEventArrivesInOrderAndTheWindowIsTold) {
  NoteWindow notes;
  RecordingHooks hooks(notes.hwnd(), kEventsWaiting);
  ASSERT_TRUE(hooks.Start({}));
  g_notes = 0;
  constexpr ULONG_PTR kFirst = 0x51A70000;
  PressF24(300, kFirst);
  SendMarker();
  std::vector<HookedInput> seen;
  // Taken only once the marker is in: the queue held them all meanwhile.
  ASSERT_TRUE(WaitUntil([&] {
    const auto taken = hooks.Take();
    seen.insert(seen.end(), taken.begin(), taken.end());
    return HasMarker(seen);
  }));
  const auto keys = KeysMarkedFrom(seen, kFirst);
  ASSERT_EQ(keys.size(), 600u);
  for (size_t i = 0; i < keys.size(); ++i) {
    ASSERT_EQ(keys[i].extraInfo, kFirst + i) << i;
    EXPECT_EQ((keys[i].flags & LLKHF_UP) != 0, i % 2 == 1) << i;
  }
  // The note was posted while the events waited; the wait dispatches it.
  EXPECT_TRUE(WaitUntil([] { return g_notes.load() >= 1; }, test::kWaitDeadline,
                        "the window to be told that events wait"));
  hooks.Stop();
}

TEST(RecordingHooksTest, AStopHandsOverEverythingSeenBeforeIt) {
  NoteWindow notes;
  RecordingHooks hooks(notes.hwnd(), kEventsWaiting);
  ASSERT_TRUE(hooks.Start({}));
  constexpr ULONG_PTR kFirst = 0x51A80000;
  PressF24(50, kFirst);
  SendMarker();
  hooks.Stop();
  const auto seen = hooks.Take();
  EXPECT_EQ(KeysMarkedFrom(seen, kFirst).size(), 100u);
  EXPECT_TRUE(HasMarker(seen));
  // Nothing is queued once the hooks are out.
  PressF24(5, kFirst + 1000);
  EXPECT_TRUE(hooks.Take().empty());
  // Started again, they record again.
  ASSERT_TRUE(hooks.Start({}));
  PressF24(1, kFirst + 2000);
  SendMarker();
  std::vector<HookedInput> again;
  ASSERT_TRUE(WaitUntil([&] {
    const auto taken = hooks.Take();
    again.insert(again.end(), taken.begin(), taken.end());
    return HasMarker(again);
  }));
  EXPECT_EQ(KeysMarkedFrom(again, kFirst + 2000).size(), 2u);
}

// A window of this process in front: the keys go to it, and the procedure
// names this process while the event happens, whatever is in front when the
// queue is taken.
TEST(RecordingHooksTest, ThePlaceAndTheHeldStateAreReadWhenTheEventHappens) {
  NoteWindow notes;
  const HWND front = CreateWindowExW(0, L"STATIC", L"front", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50,
                                     nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  ASSERT_NE(front, nullptr);
  SetForegroundWindow(front);
  ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == front; }));
  RecordingHooks hooks(notes.hwnd(), kEventsWaiting);
  ASSERT_TRUE(hooks.Start({}));
  constexpr ULONG_PTR kFirst = 0x51A90000;
  // Down, down again (the keyboard's repeat), up.
  INPUT inputs[3]{};
  for (size_t i = 0; i < 3; ++i) {
    inputs[i].type = INPUT_KEYBOARD;
    inputs[i].ki.wVk = VK_F24;
    inputs[i].ki.dwFlags = i == 2 ? KEYEVENTF_KEYUP : 0;
    inputs[i].ki.dwExtraInfo = kFirst + i;
  }
  SendInput(3, inputs, sizeof(INPUT));
  SendMarker();
  std::vector<HookedInput> seen;
  ASSERT_TRUE(WaitUntil([&] {
    const auto taken = hooks.Take();
    seen.insert(seen.end(), taken.begin(), taken.end());
    return HasMarker(seen);
  }));
  DestroyWindow(front);
  const auto keys = KeysMarkedFrom(seen, kFirst);
  ASSERT_EQ(keys.size(), 3u);
  EXPECT_FALSE(keys[0].systemDown) << "a first press found the key already down";
  EXPECT_TRUE(keys[1].systemDown) << "a repeat found the key up";
  for (const HookedInput& key : keys) EXPECT_EQ(key.process, GetCurrentProcessId());
  hooks.Stop();
}

// A window that never takes its queue: moves stop at their limit, other
// events at twice that, and every dropped one is counted once.
TEST(RecordingHooksTest, TheQueueIsBoundedAndCountsWhatItDrops) {
  NoteWindow notes;
  RecordingHooks hooks(notes.hwnd(), kEventsWaiting);
  HookedInput move;
  move.message = WM_MOUSEMOVE;
  HookedInput key;
  key.keyboard = true;
  key.message = WM_KEYDOWN;
  for (size_t i = 0; i < kQueuedMovesLimit + 10; ++i) hooks.Queue(move);
  for (size_t i = 0; i < kQueuedMovesLimit + 5; ++i) hooks.Queue(key);
  const auto taken = hooks.Take();
  EXPECT_EQ(taken.size(), 2 * kQueuedMovesLimit);
  EXPECT_TRUE(taken.back().keyboard);
  EXPECT_EQ(hooks.TakeDropped(), 15u);
  EXPECT_EQ(hooks.TakeDropped(), 0u);
  hooks.Queue(move);
  EXPECT_EQ(hooks.Take().size(), 1u);
}

}  // namespace
}  // namespace kv::win

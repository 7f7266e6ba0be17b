// The mouse hook component with the real "mousehook.dll" (built beside the
// tests) and mouse input from SendInput under Wine, against a window of the
// test process and, for the program filter, KvTarget.exe.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "InputWindow.h"
#include "NothingElse.h"
#include "TargetProgram.h"
#include "Wait.h"
#include "WindowDriver.h"
#include "core/hooks/OwnInput.h"
#include "win/hooks/MouseHook.h"
#include "win/runner/Win32RunTriggers.h"

namespace kv::win {
namespace {

using test::InputWindow;
using test::NothingElseBefore;
using test::WaitUntil;

void SendMouse(DWORD flags, DWORD data = 0) {
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.mouseData = data;
  input.mi.dwFlags = flags;
  SendInput(1, &input, sizeof(INPUT));
}

void ClickAt(POINT screen, ULONG_PTR extraInfo = 0) { test::ClickScreenPoint(screen, extraInfo); }

void Wheel(int delta) { SendMouse(MOUSEEVENTF_WHEEL, static_cast<DWORD>(delta)); }

std::uint32_t HandleValue(HWND window) {
  return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(window));
}

POINT Middle(HWND window) {
  RECT area{};
  GetWindowRect(window, &area);
  return {(area.left + area.right) / 2, (area.top + area.bottom) / 2};
}

struct Seen {
  MouseHookEvent event;
  HookEventRecord record;
};

// "wheel <signed delta>", "left down", "left up" or "middle up".
std::string Describe(const Seen& seen) {
  switch (seen.event) {
    case MouseHookEvent::Wheel:
      return "wheel " + std::to_string(static_cast<std::int16_t>(seen.record.mouse_data));
    case MouseHookEvent::LButtonDown:
      return "left down";
    case MouseHookEvent::LButtonUp:
      return "left up";
    case MouseHookEvent::MButtonUp:
      return "middle up";
    default:
      return "other " + std::to_string(static_cast<int>(seen.event));
  }
}

std::vector<std::string> Describe(const std::vector<Seen>& seen) {
  std::vector<std::string> lines;
  for (const Seen& one : seen) lines.push_back(Describe(one));
  return lines;
}

// Longer than the 5 s a receiver was once given before its event was
// dropped.
constexpr auto kBusyFor = std::chrono::seconds(6);

// Keeps this thread, which owns the hook component's window, busy for
// kBusyFor while another thread injects input. The pause is the busy
// program under test, not a wait for something to happen.
void StayBusyWhile(const std::function<void()>& inject) {
  const auto until = std::chrono::steady_clock::now() + kBusyFor;
  std::thread injector(inject);
  injector.join();
  std::this_thread::sleep_until(until);
}

// The marker that ends a sequence: a middle button press and release.
void MiddleClick() {
  SendMouse(MOUSEEVENTF_MIDDLEDOWN);
  SendMouse(MOUSEEVENTF_MIDDLEUP);
}

class MouseHookTest : public ::testing::Test {
 protected:
  MouseHookTest()
      : hook_([this](TextView caption, TextView text) {
          boxes_.emplace_back(Text(caption), Text(text));
        }) {
    for (MouseHookEvent event :
         {MouseHookEvent::LButtonDown, MouseHookEvent::LButtonUp, MouseHookEvent::Wheel}) {
      hook_.On(event, [this, event](const HookEventRecord& record) {
        seen_.push_back({event, record});
      });
    }
  }
  void SetUp() override {
    ASSERT_TRUE(window_.TakeFocus());
    ASSERT_TRUE(window_.WaitUntilPainted());
  }
  void TearDown() override { hook_.StopHook(); }

  // Records wheel steps, the first of which (the trigger) keeps the thread
  // busy while `inject` runs, the marker, and the losses the hook says.
  void BusyOnFirstWheel(std::function<void()> inject) {
    hook_.On(MouseHookEvent::Wheel, [this, inject](const HookEventRecord& record) {
      seen_.push_back({MouseHookEvent::Wheel, record});
      if (seen_.size() == 1) StayBusyWhile(inject);
    });
    hook_.On(MouseHookEvent::MButtonUp, [this](const HookEventRecord& record) {
      seen_.push_back({MouseHookEvent::MButtonUp, record});
    });
    hook_.OnEventsLost([this](std::uint32_t total) { lostReports_.push_back(total); });
  }
  bool MarkerSeen() const {
    return !seen_.empty() && seen_.back().event == MouseHookEvent::MButtonUp;
  }
  // What the component reported, in order, for the marker check.
  test::Log Reported() const {
    return [this] { return Describe(seen_); };
  }

  // Clicks the test window's surface and waits until the window has it.
  bool ClickWindow(ULONG_PTR extraInfo = 0) {
    window_.ClearMessages();
    ClickAt(window_.SurfacePointOnScreen(), extraInfo);
    return WaitUntil([&] { return window_.Received(WM_LBUTTONUP); });
  }

  InputWindow window_;
  std::vector<std::pair<Text, Text>> boxes_;
  std::vector<Seen> seen_;
  std::vector<std::uint32_t> lostReports_;
  TMouseHook hook_;
};

// Every program's events, with the pointer, the window under it and the
// wheel's data as the component reads them from the shared memory.
TEST_F(MouseHookTest, EventsCarryThePointTheWindowAndTheWheelData) {
  ASSERT_TRUE(hook_.StartHook());
  ASSERT_TRUE(ClickWindow());
  Wheel(WHEEL_DELTA);
  Wheel(-WHEEL_DELTA);
  ASSERT_TRUE(WaitUntil([&] { return seen_.size() >= 4; }));
  ASSERT_EQ(seen_.size(), 4u);
  const POINT at = window_.SurfacePointOnScreen();
  EXPECT_EQ(seen_[0].event, MouseHookEvent::LButtonDown);
  EXPECT_EQ(seen_[1].event, MouseHookEvent::LButtonUp);
  EXPECT_EQ(seen_[1].record.x, at.x);
  EXPECT_EQ(seen_[1].record.y, at.y);
  EXPECT_EQ(seen_[1].record.window, HandleValue(window_.hwnd()));
  EXPECT_EQ(seen_[2].event, MouseHookEvent::Wheel);
  EXPECT_EQ(seen_[2].record.mouse_data, 120u);
  EXPECT_EQ(seen_[3].record.mouse_data, 65416u) << "the high word of -120";
  EXPECT_TRUE(boxes_.empty());

  // Korvane's own input is not reported: the wheel step after its click is
  // the next event. After the stop nothing is: the click reaches the window
  // only after what the hook would have reported of it.
  ASSERT_TRUE(ClickWindow(kOwnInputMark));
  Wheel(WHEEL_DELTA);
  EXPECT_TRUE(NothingElseBefore("wheel 120", Reported(), 4)) << "Korvane's own click";
  hook_.StopHook();
  const std::size_t atStop = seen_.size();
  ASSERT_TRUE(ClickWindow());
  EXPECT_EQ(seen_.size(), atStop);
}

TEST_F(MouseHookTest, BlockedHookSwallowsWhatItReports) {
  ASSERT_TRUE(ClickWindow());  // the pointer is over the window before moves are swallowed
  hook_.SetBlocked(true);
  ASSERT_TRUE(hook_.StartHook());
  window_.ClearMessages();
  SendMouse(MOUSEEVENTF_LEFTDOWN);
  SendMouse(MOUSEEVENTF_LEFTUP);
  ASSERT_TRUE(WaitUntil([&] { return seen_.size() == 2; }));
  // A key press after the clicks reaches the window behind them, unless
  // they were swallowed.
  test::PressChord({'M'});
  EXPECT_TRUE(NothingElseBefore(
      "key 4D", [this] { return window_.Presses(); }, 0));
  hook_.StopHook();
  EXPECT_TRUE(ClickWindow()) << "clicks pass again after the stop";
}

// A program whose thread is busy longer than any give-up time gets every
// event once it is free again, in the order they happened, and loses none.
TEST_F(MouseHookTest, EventsWaitInOrderForAProgramBusyLongerThanFiveSeconds) {
  std::vector<int> deltas;
  for (int step = 1; step <= 30; ++step) deltas.push_back(step % 2 == 1 ? step * 8 : -step * 8);
  BusyOnFirstWheel([&] {
    for (int delta : deltas) Wheel(delta);
    SendMouse(MOUSEEVENTF_LEFTDOWN);
    SendMouse(MOUSEEVENTF_LEFTUP);
    MiddleClick();
  });
  ASSERT_TRUE(hook_.StartHook());
  Wheel(-1);
  ASSERT_TRUE(WaitUntil([&] { return MarkerSeen(); }, kBusyFor + std::chrono::seconds(20)));

  std::vector<std::string> expected{"wheel -1"};
  for (int delta : deltas) expected.push_back("wheel " + std::to_string(delta));
  expected.insert(expected.end(), {"left down", "left up", "middle up"});
  EXPECT_EQ(Describe(seen_), expected);
  EXPECT_TRUE(lostReports_.empty());
}

// More events than may wait: the newest are lost, counted and said once;
// the kept ones arrive in order, and the kept and the lost add up to what
// happened.
TEST_F(MouseHookTest, EventsBeyondTheWaitingLimitAreCountedAndSaidOnce) {
  constexpr int kInjected = 1100;  // the library keeps 1024 waiting, and one in delivery
  BusyOnFirstWheel([] {
    for (int delta = 1; delta <= kInjected; ++delta) Wheel(delta);
  });
  ASSERT_TRUE(hook_.StartHook());
  Wheel(-1);
  const auto allKeptArrived = [&] {
    return !lostReports_.empty() && seen_.size() == 1 + kInjected - lostReports_.back();
  };
  ASSERT_TRUE(WaitUntil(allKeptArrived, kBusyFor + std::chrono::seconds(30)))
      << seen_.size() << " events, losses said: " << ::testing::PrintToString(lostReports_);
  MiddleClick();  // sent once the waiting events have drained, so it is kept
  ASSERT_TRUE(WaitUntil([&] { return MarkerSeen(); }));

  ASSERT_EQ(lostReports_.size(), 1u) << ::testing::PrintToString(lostReports_);
  const auto lost = static_cast<int>(lostReports_[0]);
  EXPECT_GE(lost, kInjected - 1025);
  EXPECT_LE(lost, kInjected - 1024);
  std::vector<std::string> expected{"wheel -1"};
  for (int delta = 1; delta <= kInjected - lost; ++delta) {
    expected.push_back("wheel " + std::to_string(delta));
  }
  expected.push_back("middle up");
  EXPECT_EQ(Describe(seen_), expected);
}

// A monitor left of or above the primary one puts the pointer at negative
// coordinates. Wine keeps the pointer on its one screen (SetCursorPos clips
// to it), so the event is written into the shared memory here as the
// library writes it, and its message sent to the component's window.
TEST_F(MouseHookTest, NegativePointerPositionsKeepTheirSign) {
  ASSERT_TRUE(hook_.StartHook());
  const HWND receiver = FindWindowExW(HWND_MESSAGE, nullptr, L"KvMouseHook", nullptr);
  ASSERT_NE(receiver, nullptr);
  KernelHandle mapping(OpenFileMappingW(FILE_MAP_WRITE, FALSE, L"57D6A971_MouseHookDLL_442C0DB1"));
  ASSERT_TRUE(mapping);
  auto* memory = static_cast<std::uint8_t*>(MapViewOfFile(mapping.get(), FILE_MAP_WRITE, 0, 0, 0));
  ASSERT_NE(memory, nullptr);
  const std::int32_t x = -1500, y = -20;
  std::memcpy(memory + 8, &x, sizeof x);
  std::memcpy(memory + 12, &y, sizeof y);
  SendMessageW(receiver, WM_LBUTTONUP, 0, 0);
  UnmapViewOfFile(memory);
  ASSERT_EQ(seen_.size(), 1u);
  EXPECT_EQ(seen_[0].event, MouseHookEvent::LButtonUp);
  EXPECT_EQ(seen_[0].record.x, -1500);
  EXPECT_EQ(seen_[0].record.y, -20);
}

// A changed property while hooked keeps its old value; one hook library at
// a time; a program that does not run fails the start.
TEST_F(MouseHookTest, GuardsAndRefusals) {
  hook_.SetHookedExeName(u"no-such-program.exe");
  EXPECT_FALSE(hook_.StartHook());
  hook_.SetHookedExeName(u"");
  ASSERT_TRUE(hook_.StartHook());
  hook_.SetBlocked(true);
  hook_.SetHookedExeName(u"other.exe");
  EXPECT_FALSE(hook_.Blocked());
  EXPECT_TRUE(hook_.HookedExeName().empty());
  EXPECT_FALSE(hook_.StartHook()) << "already started";

  TMouseHook second(
      [this](TextView caption, TextView text) { boxes_.emplace_back(Text(caption), Text(text)); });
  EXPECT_FALSE(second.StartHook()) << "one hook library in the program";
  hook_.StopHook();
  EXPECT_TRUE(second.StartHook());
  second.StopHook();
  EXPECT_EQ(boxes_, (std::vector<std::pair<Text, Text>>{{u"Info", u"指定的进程没有启动！"},
                                                        {u"Info", u"HOOK状态下不能设置阻塞属性！"},
                                                        {u"Info", u"请卸载钩子后再设置！"}}));
}

// An event handler may stop the hook (a run that stops on a trigger); the
// next start works.
TEST_F(MouseHookTest, HandlerThatStopsTheHookLeavesItStopped) {
  hook_.On(MouseHookEvent::LButtonDown, [this](const HookEventRecord&) { hook_.StopHook(); });
  ASSERT_TRUE(hook_.StartHook());
  ASSERT_TRUE(ClickWindow());
  ASSERT_TRUE(WaitUntil([&] { return !hook_.Started(); }));
  hook_.On(MouseHookEvent::LButtonDown, nullptr);
  ASSERT_TRUE(hook_.StartHook());
  Wheel(WHEEL_DELTA);
  EXPECT_TRUE(WaitUntil([&] { return !seen_.empty(); }));
}

// With a program named, only the events over that program's window count.
TEST_F(MouseHookTest, ProgramFilterReportsOnlyThatProgramsWindows) {
  test::TargetProgram target;
  ASSERT_TRUE(target.ready());
  SetWindowPos(target.window(), HWND_TOPMOST, 500, 100, 300, 200, SWP_SHOWWINDOW);
  hook_.SetHookedExeName(u"kvtarget.exe");  // any case
  ASSERT_TRUE(hook_.StartHook());
  ASSERT_TRUE(ClickWindow());
  ClickAt(Middle(target.window()));
  // A wheel step over the target follows the clicks through the hook.
  Wheel(WHEEL_DELTA);
  ASSERT_TRUE(NothingElseBefore("wheel 120", Reported(), 0, {"left down", "left up"}))
      << "the click on the test's own window was reported";
  const DWORD targetThread = GetWindowThreadProcessId(target.window(), nullptr);
  EXPECT_EQ(
      GetWindowThreadProcessId(
          reinterpret_cast<HWND>(static_cast<std::uintptr_t>(seen_[1].record.window)), nullptr),
      targetThread);
}

struct WheelCase {
  int delta;
  int item;  // the ChangMouseKey item: 2 up, 3 down
};

// What a run hears: remap-mouse items, the wheel by the sign of its delta
// (a precision touchpad turns in steps of less than 120).
TEST(MouseRemapTriggersTest, WheelStepsBecomeRemapItems) {
  const WheelCase cases[] = {{120, 2}, {-120, 3}, {40, 2}, {-40, 3}, {240, 2}, {-1, 3}};
  InputWindow window;
  ASSERT_TRUE(window.TakeFocus());
  std::vector<int> items;
  std::vector<Text> messages;
  SharedSystemKeyChoices choices;
  Win32RunTriggers triggers(
      RunTriggerActions{[](HotKeyValue) {},
                        [&](TextView, TextView text) { messages.emplace_back(text); },
                        [&](int item) { items.push_back(item); },
                        [&](TextView, TextView text) { messages.emplace_back(text); },
                        {}},
      choices);
  ASSERT_EQ(triggers.StartMouseHook(u""), TriggerStart::Started);
  for (const WheelCase& c : cases) Wheel(c.delta);
  ClickAt(window.SurfacePointOnScreen());
  ASSERT_TRUE(WaitUntil([&] { return !items.empty() && items.back() == 0; }));
  triggers.StopMouseHook();
  // Between the wheel steps and the release only the click's moves.
  ASSERT_GE(items.size(), std::size(cases) + 1);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(items[i], cases[i].item) << "delta " << cases[i].delta;
  }
  EXPECT_EQ(items.back(), 0);
  for (std::size_t i = std::size(cases); i + 1 < items.size(); ++i) EXPECT_EQ(items[i], 5) << i;
  EXPECT_TRUE(messages.empty());
}

}  // namespace
}  // namespace kv::win

// The mouse hook component with the real "mousehook.dll" (built beside the
// tests) and mouse input from SendInput under Wine, against a window of the
// test process and, for the program filter, KvTarget.exe.
#include <gtest/gtest.h>

#include <filesystem>
#include <utility>
#include <vector>

#include "TargetProgram.h"
#include "WindowDriver.h"
#include "dd32/InputWindow.h"
#include "dd32/Wait.h"
#include "hooks/MouseHook.h"
#include "hooks/OwnInput.h"
#include "runner/Win32RunTriggers.h"

namespace kv::win {
namespace {

using dd32::test::InputWindow;
using dd32::test::WaitUntil;

void SendMouse(DWORD flags, DWORD data = 0) {
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.mouseData = data;
  input.mi.dwFlags = flags;
  SendInput(1, &input, sizeof(INPUT));
}

void ClickAt(POINT screen, ULONG_PTR extraInfo = 0) { e2e::ClickScreenPoint(screen, extraInfo); }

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

  // Clicks the test window's surface and waits until the window has it.
  bool ClickWindow(ULONG_PTR extraInfo = 0) {
    window_.ClearMessages();
    ClickAt(window_.SurfacePointOnScreen(), extraInfo);
    return WaitUntil([&] { return window_.Received(WM_LBUTTONUP); });
  }

  InputWindow window_;
  std::vector<std::pair<Text, Text>> boxes_;
  std::vector<Seen> seen_;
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

  // Korvane's own input is not reported; after the stop nothing is.
  ASSERT_TRUE(ClickWindow(kOwnInputMark));
  hook_.StopHook();
  ASSERT_TRUE(ClickWindow());
  dd32::test::PumpMessages();
  EXPECT_EQ(seen_.size(), 4u);
}

TEST_F(MouseHookTest, BlockedHookSwallowsWhatItReports) {
  ASSERT_TRUE(ClickWindow());  // the pointer is over the window before moves are swallowed
  hook_.SetBlocked(true);
  ASSERT_TRUE(hook_.StartHook());
  window_.ClearMessages();
  SendMouse(MOUSEEVENTF_LEFTDOWN);
  SendMouse(MOUSEEVENTF_LEFTUP);
  ASSERT_TRUE(WaitUntil([&] { return seen_.size() == 2; }));
  Sleep(200);
  dd32::test::PumpMessages();
  EXPECT_FALSE(window_.Received(WM_LBUTTONDOWN));
  hook_.StopHook();
  EXPECT_TRUE(ClickWindow()) << "clicks pass again after the stop";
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
  e2e::TargetProgram target;
  ASSERT_TRUE(target.ready());
  SetWindowPos(target.window(), HWND_TOPMOST, 500, 100, 300, 200, SWP_SHOWWINDOW);
  hook_.SetHookedExeName(u"kvtarget.exe");  // any case
  ASSERT_TRUE(hook_.StartHook());
  ASSERT_TRUE(ClickWindow());
  ClickAt(Middle(target.window()));
  ASSERT_TRUE(WaitUntil([&] { return seen_.size() >= 2; }));
  Sleep(200);
  dd32::test::PumpMessages();
  ASSERT_EQ(seen_.size(), 2u) << "the click on the test's own window was reported";
  const DWORD targetThread = GetWindowThreadProcessId(target.window(), nullptr);
  EXPECT_EQ(
      GetWindowThreadProcessId(
          reinterpret_cast<HWND>(static_cast<std::uintptr_t>(seen_[1].record.window)), nullptr),
      targetThread);
}

// What a run hears: remap-mouse items, wheel data 120 up and anything else
// down.
TEST(MouseRemapTriggersTest, WheelStepsBecomeRemapItems) {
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
  Wheel(WHEEL_DELTA);
  Wheel(-WHEEL_DELTA);
  ClickAt(window.SurfacePointOnScreen());
  ASSERT_TRUE(WaitUntil([&] { return !items.empty() && items.back() == 0; }));
  triggers.StopMouseHook();
  // Between the wheel steps and the release only the click's moves.
  ASSERT_GE(items.size(), 3u);
  EXPECT_EQ(items[0], 2);
  EXPECT_EQ(items[1], 3);
  EXPECT_EQ(items.back(), 0);
  for (std::size_t i = 2; i + 1 < items.size(); ++i) EXPECT_EQ(items[i], 5) << i;
  EXPECT_TRUE(messages.empty());
}

}  // namespace
}  // namespace kv::win

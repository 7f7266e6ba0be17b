// From an injected input event to the tick of the remap line it triggers,
// through the real pieces of a run: the hot key manager of a remap-key line
// (WM_HOTKEY), or the mouse hook with "mousehook.dll" (wheel up), then the
// runner and the line's real timer (Delay 0.001 s). The part up to the
// runner's trigger handler is printed apart (hook_to_trigger): the rest is
// the line timer, whose interval the system rounds up to its minimum
// (USER_TIMER_MINIMUM, 10 ms). The reference, measured
// in the same run, is the same key injected into a focused window of this
// process: the floor of input delivery. Prints medians and 99th percentiles.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

#include "BenchMode.h"
#include "NullRunnerHost.h"
#include "core/runner/Runner.h"
#include "win/runner/LineTimers.h"
#include "win/runner/Win32RunTriggers.h"

namespace {

using Clock = std::chrono::steady_clock;
int g_samples = 200;  // per measurement; fewer in a short run
constexpr WORD kTriggerKey = VK_F7;

double Percentile(std::vector<double> values, double fraction) {
  std::sort(values.begin(), values.end());
  const auto index = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1));
  return values[index];
}

double MsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void Drain() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
}

// Pumps this thread's messages until `done` or a second has passed.
bool PumpUntil(const std::function<bool()>& done) {
  const auto deadline = Clock::now() + std::chrono::seconds(1);
  while (!done()) {
    if (Clock::now() > deadline) return false;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 1, QS_ALLINPUT);
    Drain();
  }
  return true;
}

void Key(WORD vk, bool up) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = vk;
  input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  SendInput(1, &input, sizeof(INPUT));
}

void WheelUp() {
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dwFlags = MOUSEEVENTF_WHEEL;
  input.mi.mouseData = WHEEL_DELTA;
  SendInput(1, &input, sizeof(INPUT));
}

// Times `inject` until `arrived` counts one more, g_samples times; empty when
// an event never arrived.
std::vector<double> Measure(const std::function<void()>& inject, const int& arrived,
                            Clock::time_point& injectedAt) {
  std::vector<double> times;
  for (int i = 0; i < g_samples; ++i) {
    const int before = arrived;
    const auto start = Clock::now();
    injectedAt = start;
    inject();
    if (!PumpUntil([&] { return arrived > before; })) return {};
    times.push_back(MsSince(start));
    Sleep(5);  // the key's release and any leftovers are handled apart
    Drain();
  }
  return times;
}

int g_keyDowns = 0;

LRESULT CALLBACK ReferenceProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_KEYDOWN && wParam == kTriggerKey) ++g_keyDowns;
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

HWND FocusedReferenceWindow() {
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = &ReferenceProc;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.lpszClassName = L"KvHookBenchReference";
  RegisterClassW(&windowClass);
  const HWND window =
      CreateWindowExW(0, windowClass.lpszClassName, L"reference", WS_POPUP | WS_VISIBLE, 0, 0, 200,
                      200, nullptr, nullptr, windowClass.hInstance, nullptr);
  SetForegroundWindow(window);
  SetFocus(window);
  return window;
}

void Print(const char* name, const std::vector<double>& times) {
  std::printf("%s_median_ms=%.3f\n%s_p99_ms=%.3f\n", name, Percentile(times, 0.5), name,
              Percentile(times, 0.99));
}

}  // namespace

int main(int argc, char** argv) {
  g_samples = kv::bench::ForMode(kv::bench::ModeFromArguments(argc, argv), g_samples, 5);
  const HWND reference = FocusedReferenceWindow();
  kv::bench::NullRunnerHost null;
  null.lines = {u"改键,,F7,118,1,前台,【脚本说明】,0.001",
                u"改鼠,,鼠标滚轮向上,0,1,前台,【脚本说明】,0.001"};
  int remapKeyTicks = 0;
  int remapMouseTicks = 0;
  std::vector<double> keyToTrigger;
  std::vector<double> wheelToTrigger;
  Clock::time_point injectedAt;
  kv::Runner* running = nullptr;
  kv::win::LineTimers timers([&](int tag) {
    (tag == 0 ? remapKeyTicks : remapMouseTicks) += 1;
    running->LineTick(tag);
  });
  kv::SharedSystemKeyChoices choices;
  const kv::ChangMouseKeyTexts mouseTexts = kv::ChineseLineVocabulary().remap_mouse_events;
  kv::win::Win32RunTriggers triggers(
      kv::win::RunTriggerActions{[&](kv::HotKeyValue value) {
                                   keyToTrigger.push_back(MsSince(injectedAt));
                                   running->RemapHotKeyHandler(value);
                                 },
                                 [](kv::TextView, kv::TextView) {},
                                 [&](int item) {
                                   if (item == 2) wheelToTrigger.push_back(MsSince(injectedAt));
                                   running->RemapMouseHandler(
                                       mouseTexts[static_cast<std::size_t>(item)]);
                                 },
                                 [](kv::TextView, kv::TextView) {},
                                 {}},
      choices);
  kv::Runner runner(kv::RunnerHost{null, timers, null, null, triggers},
                    kv::ChineseLineVocabulary());
  running = &runner;

  const auto floor = Measure(
      [] {
        Key(kTriggerKey, false);
        Key(kTriggerKey, true);
      },
      g_keyDowns, injectedAt);
  if (!runner.StartRun() || !runner.MouseHookActive()) {
    std::printf("hook_to_tick: the run or its mouse hook did not start\n");
    return 1;
  }
  const auto keyToTick = Measure(
      [] {
        Key(kTriggerKey, false);
        Key(kTriggerKey, true);
      },
      remapKeyTicks, injectedAt);
  const auto wheelToTick = Measure(&WheelUp, remapMouseTicks, injectedAt);
  runner.StopRun();
  DestroyWindow(reference);
  if (floor.empty() || keyToTick.empty() || wheelToTick.empty() || keyToTrigger.empty() ||
      wheelToTrigger.empty()) {
    std::printf("hook_to_tick: an injected event never arrived\n");
    return 1;
  }
  Print("hook_to_tick", keyToTick);
  Print("hook_to_trigger", keyToTrigger);
  Print("wheel_hook_to_tick", wheelToTick);
  Print("wheel_hook_to_trigger", wheelToTrigger);
  Print("key_delivery_reference", floor);
  std::printf("hook_to_tick_ratio_to_reference=%.2f (medians, %d samples each)\n",
              Percentile(keyToTick, 0.5) / Percentile(floor, 0.5), g_samples);
  // The mouse hook library's delivery alone: from the wheel step to the
  // runner's trigger handler, before any line timer.
  std::printf("wheel_hook_to_trigger_ratio_to_reference=%.2f (medians)\n",
              Percentile(wheelToTrigger, 0.5) / Percentile(floor, 0.5));
  return 0;
}

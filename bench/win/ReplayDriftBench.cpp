// How far a sequential replay of a recording strays from the recorded clock:
// 200 key lines 50 ms apart (a 10 s span) sent by the foreground method to
// KvTarget.exe through the real pieces of a run (the line timers, the send
// layer), with no key interval and with a 20 ms one, whose pauses the ticks
// spend inside the span. The drift is the last line's tick against the
// moment the recording puts it at, as a share of the span (the goal is at
// most 1 %). The reference, measured in the same run, is a plain loop that
// waits for each recorded moment as closely as the thread can (a message wait
// until the deadline) and makes the same sends: what the machine allows. Its
// drift is printed beside, and the runner's excess over it. The target's log
// is checked for every key, so a run that sent nothing cannot pass for a
// fast one.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "BenchMode.h"
#include "NullRunnerHost.h"
#include "TargetProgram.h"
#include "core/language/TextFill.h"
#include "core/runner/Runner.h"
#include "win/runner/LineTimers.h"
#include "win/runner/Win32RunSender.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kGapMs = 50;

class NoReports final : public kv::ImageSearchReport {
 public:
  void ShowMessage(kv::TextView) override {}
  void ShowStatus(kv::TextView) override {}
};

struct Replay {
  double spanMs = 0;
  double lastTickMs = 0;
  bool finished = false;
  // Each line's tick against its recorded moment.
  std::vector<double> lateMs;
};

double Percentile(std::vector<double> values, double fraction) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1))];
}

// Replays `lines` key lines and returns when the last one has ticked.
Replay ReplayOnce(int lines, std::uint32_t keyIntervalMs, HWND target) {
  kv::bench::NullRunnerHost null;
  null.mode = kv::ExecutionMode::Sequential;
  null.key_interval_ms = keyIntervalMs;
  for (int i = 0; i < lines; ++i) {
    // A, B, C ... in turn, so the target's log shows every line.
    const int code = 0x41 + i % 26;
    null.lines.push_back(u"按键正常,,K," + kv::DecimalText(code) + u",1,前台,【脚本说明】,0.05");
  }
  NoReports reports;
  kv::win::Win32RunSender sender(
      kv::win::RunSendInputs{[target] { return target; },
                             [] { return kv::ImageSearchSettings{}; },
                             [](kv::TextView path) { return std::filesystem::path(path); },
                             {}},
      reports);
  kv::Runner* running = nullptr;
  Replay replay;
  Clock::time_point start;
  kv::win::LineTimers timers([&](int tag) {
    const double at = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    if (!replay.finished && tag == static_cast<int>(replay.lateMs.size()))
      replay.lateMs.push_back(at - static_cast<double>((tag + 1) * kGapMs));
    if (tag == lines - 1 && !replay.finished) {
      replay.lastTickMs = at;
      replay.finished = true;
    }
    running->LineTick(tag);
  });
  kv::Runner runner(kv::RunnerHost{null, timers, sender, null, null}, kv::ChineseLineVocabulary());
  running = &runner;
  null.SelectLine(0);
  replay.spanMs = static_cast<double>(lines) * kGapMs;
  start = Clock::now();
  if (!runner.StartRun()) return replay;
  const auto deadline = start + std::chrono::milliseconds(lines * kGapMs * 3 + 5000);
  MSG message;
  while (!replay.finished && Clock::now() < deadline) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
  }
  runner.StopRun();
  return replay;
}

// The same sends at the recorded moments, without the runner or its timers.
Replay ReferenceOnce(int lines, std::uint32_t keyIntervalMs, HWND target) {
  NoReports reports;
  kv::win::Win32RunSender sender(
      kv::win::RunSendInputs{[target] { return target; },
                             [] { return kv::ImageSearchSettings{}; },
                             [](kv::TextView path) { return std::filesystem::path(path); },
                             {}},
      reports);
  Replay replay;
  replay.spanMs = static_cast<double>(lines) * kGapMs;
  const Clock::time_point start = Clock::now();
  MSG message;
  for (int i = 0; i < lines; ++i) {
    const auto due = start + std::chrono::milliseconds((i + 1) * kGapMs);
    for (auto now = Clock::now(); now < due; now = Clock::now()) {
      const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(due - now).count();
      MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(wait), QS_ALLINPUT);
      while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
    }
    const double at = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    replay.lateMs.push_back(at - static_cast<double>((i + 1) * kGapMs));
    replay.lastTickMs = at;
    sender.SendKey(kv::SendMethod::Foreground, 0x41 + i % 26, kv::ModifierKey::None,
                   kv::PressType::Normal, keyIntervalMs);
  }
  replay.finished = true;
  return replay;
}

void Print(const char* name, std::uint32_t interval, int lines, const Replay& replay) {
  const double drift = replay.lastTickMs - replay.spanMs;
  std::printf(
      "%s_key_interval_%ums: lines=%d span_ms=%.0f last_tick_ms=%.1f drift_ms=%.1f "
      "drift_share_of_span=%.2f%% line_late_ms_p50=%.1f p99=%.1f max=%.1f\n",
      name, interval, lines, replay.spanMs, replay.lastTickMs, drift, 100.0 * drift / replay.spanMs,
      Percentile(replay.lateMs, 0.5), Percentile(replay.lateMs, 0.99),
      Percentile(replay.lateMs, 1.0));
}

}  // namespace

int main(int argc, char** argv) {
  const int lines = kv::bench::ForMode(kv::bench::ModeFromArguments(argc, argv), 200, 20);
  kv::test::TargetProgram target;
  if (!target.ready() || !target.Focus()) {
    std::printf("replay_drift: the target window did not come up\n");
    return 1;
  }
  int expectedKeys = 0;
  for (std::uint32_t interval : {0u, 20u}) {
    const Replay replay = ReplayOnce(lines, interval, target.window());
    const Replay reference = ReferenceOnce(lines, interval, target.window());
    expectedKeys += 2 * lines;
    if (!replay.finished) {
      std::printf("replay_drift: the replay with a %u ms key interval did not finish\n", interval);
      return 1;
    }
    Print("replay_drift", interval, lines, replay);
    Print("reference_drift", interval, lines, reference);
    std::printf("replay_drift_key_interval_%ums_excess_over_reference=%.2f%% of the span\n",
                interval, 100.0 * (replay.lastTickMs - reference.lastTickMs) / replay.spanMs);
  }
  target.Sync();
  const auto keys = target.LinesOf(WM_KEYDOWN).size();
  if (keys < static_cast<std::size_t>(expectedKeys)) {
    std::printf("replay_drift: the target saw %zu of %d keys\n", keys, expectedKeys);
    return 1;
  }
  return 0;
}

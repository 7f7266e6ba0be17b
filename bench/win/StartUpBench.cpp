// Start-up of the real program, against the start of the smallest window
// program (KvTarget.exe) under the same Wine, measured in the same run. Two
// moments of Korvane's start are timed from the start of its process:
//  - usable: the main window is up, enabled and answering, and its script
//    list takes input, so the user can edit a script (the start-up data
//    still loads behind it; only "运行" and "导入" wait for it);
//  - ready: the status bar reads the ready text ("已准备", followed by the
//    hot key), which comes after the start-up data has loaded and the
//    1.2 s wait after the load has passed.
// Prints medians and their ratios to the reference.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "BenchMode.h"
#include "KorvaneProgram.h"
#include "TargetProgram.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr std::chrono::milliseconds kStartDeadline{20000};
constexpr wchar_t kReadyText[] = L"已准备";

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

double MsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Whether the user could edit now: the window and its script list are
// enabled and visible, and the window's thread answers at once.
bool Usable(const kv::test::KorvaneProgram& korvane) {
  const HWND window = korvane.window();
  const HWND list = korvane.Control(kv::test::KorvaneProgram::kScriptListId);
  DWORD_PTR count = 0;
  return IsWindowVisible(window) && IsWindowEnabled(window) && list != nullptr &&
         IsWindowEnabled(list) &&
         SendMessageTimeoutW(list, LB_GETCOUNT, 0, 0, SMTO_ABORTIFHUNG, 1000, &count) != 0;
}

struct KorvaneTimes {
  double usableMs;
  double readyMs;
};

// Says which moment never came, so a failed run names what to look at.
std::optional<KorvaneTimes> KorvaneStart() {
  const auto start = Clock::now();
  kv::test::KorvaneProgram korvane({}, kv::test::KorvaneProgram::Start::Seeded,
                                   kv::test::KorvaneProgram::Wait::ForWindow);
  if (!korvane.ready()) {
    std::printf("start-up: Korvane's main window did not come up\n");
    return std::nullopt;
  }
  if (!kv::test::WaitUntil([&] { return Usable(korvane); }, kStartDeadline)) {
    std::printf("start-up: Korvane's main window did not become usable\n");
    return std::nullopt;
  }
  const double usable = MsSince(start);
  if (!kv::test::WaitUntil([&] { return korvane.StatusText().rfind(kReadyText, 0) == 0; },
                           kStartDeadline)) {
    std::printf("start-up: the status bar never began with the ready text; it reads \"%ls\"\n",
                korvane.StatusText().c_str());
    return std::nullopt;
  }
  const double ready = MsSince(start);
  korvane.CloseAndAnswer(IDYES);
  korvane.process().WaitForExit(std::chrono::seconds(10));
  return KorvaneTimes{usable, ready};
}

std::optional<double> ReferenceStartMs() {
  const auto start = Clock::now();
  const kv::test::TargetProgram target;
  if (!target.ready()) {
    std::printf("start-up: the reference window (KvTarget.exe) did not come up\n");
    return std::nullopt;
  }
  return MsSince(start);
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = kv::bench::ForMode(kv::bench::ModeFromArguments(argc, argv), 5, 1);
  std::vector<double> usable;
  std::vector<double> ready;
  std::vector<double> reference;
  for (int i = 0; i < runs; ++i) {
    const auto korvane = KorvaneStart();
    const auto bare = ReferenceStartMs();
    if (!korvane || !bare) return 1;
    usable.push_back(korvane->usableMs);
    ready.push_back(korvane->readyMs);
    reference.push_back(*bare);
  }
  const double usableMs = Median(usable);
  const double readyMs = Median(ready);
  const double referenceMs = Median(reference);
  std::printf("startup_usable_ms=%.1f (main window up and taking input, median of %d)\n", usableMs,
              runs);
  std::printf(
      "startup_ready_ms=%.1f (status bar shows the ready text: start-up data loaded, then the "
      "1.2 s after-load wait)\n",
      readyMs);
  std::printf("startup_reference_ms=%.1f (KvTarget.exe window up)\n", referenceMs);
  std::printf("startup_usable_ratio_to_reference=%.2f\n", usableMs / referenceMs);
  std::printf("startup_ready_ratio_to_reference=%.2f\n", readyMs / referenceMs);
  return 0;
}

// Start-up of the real program: from starting Korvane.exe until its main
// window is up and the start-up completion has shown "已准备", against the
// start of the smallest window program (KvTarget.exe) under the same Wine,
// measured in the same run. Prints medians and their ratio.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "KorvaneProgram.h"
#include "TargetProgram.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kRuns = 5;

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

double MsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double KorvaneStartMs() {
  const auto start = Clock::now();
  kv::e2e::KorvaneProgram korvane;
  if (!korvane.ready() ||
      !kv::e2e::WaitUntil([&] { return korvane.StatusText() == L"已准备"; }, 20000)) {
    return -1;
  }
  const double ms = MsSince(start);
  korvane.CloseAndAnswer(IDYES);
  korvane.process().WaitForExit(10000);
  return ms;
}

double ReferenceStartMs() {
  const auto start = Clock::now();
  const kv::e2e::TargetProgram target;
  return target.ready() ? MsSince(start) : -1;
}

}  // namespace

int main() {
  std::vector<double> korvane;
  std::vector<double> reference;
  for (int i = 0; i < kRuns; ++i) {
    korvane.push_back(KorvaneStartMs());
    reference.push_back(ReferenceStartMs());
    if (korvane.back() < 0 || reference.back() < 0) {
      std::printf("start-up: a program did not come up\n");
      return 1;
    }
  }
  const double korvaneMs = Median(korvane);
  const double referenceMs = Median(reference);
  std::printf("startup_korvane_ms=%.1f (window up and start-up completed, median of %d)\n",
              korvaneMs, kRuns);
  std::printf("startup_reference_ms=%.1f (KvTarget.exe window up)\n", referenceMs);
  std::printf("startup_ratio_to_reference=%.2f\n", korvaneMs / referenceMs);
  return 0;
}

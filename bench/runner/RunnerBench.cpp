// Start cost by script length, and the runner's overhead per tick.
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "BenchMode.h"
#include "NullRunnerHost.h"
#include "core/runner/Runner.h"
#include "core/script/LineVocabulary.h"

namespace {

using Clock = std::chrono::steady_clock;
using kv::Text;
using kv::bench::NullRunnerHost;

// What the sends added up to, printed so that no loop can be dropped.
std::uint64_t sink = 0;

// A script of families: a first-level key line with three second-level
// click lines, repeated.
std::vector<Text> FamilyScript(int lines) {
  std::vector<Text> script;
  for (int i = 0; i < lines; ++i) {
    script.push_back(i % 4 == 0
                         ? kv::FromUtf8("按键正常,Ctrl,A,65,2,前台,【脚本说明】,0.01")
                         : kv::FromUtf8("┖点击,鼠标左键单击,120,45,1,前台,【脚本说明】,0.5"));
  }
  return script;
}

// Nanoseconds per StartRun over `lines` lines (the stop is not timed).
double StartCostNs(int lines, int repeats) {
  NullRunnerHost host;
  host.lines = FamilyScript(lines);
  kv::Runner runner(host.Host(), kv::ChineseLineVocabulary());
  Clock::duration total{};
  for (int i = 0; i < repeats; ++i) {
    const auto begin = Clock::now();
    runner.StartRun();
    total += Clock::now() - begin;
    runner.StopRun();
  }
  return std::chrono::duration<double, std::nano>(total).count() / repeats;
}

// Nanoseconds per tick of one endless line, and per plain call making the
// same send to the same backend.
struct TickCost {
  double tick_ns;
  double plain_ns;
};

TickCost TickCostNs(const char* line, bool mouse, int ticks) {
  NullRunnerHost host;
  host.lines = {kv::FromUtf8(line)};
  kv::Runner runner(host.Host(), kv::ChineseLineVocabulary());
  runner.StartRun();
  auto begin = Clock::now();
  for (int i = 0; i < ticks; ++i) runner.LineTick(0);
  const double tick = std::chrono::duration<double, std::nano>(Clock::now() - begin).count();
  kv::RunSender& backend = host;
  kv::RunScriptSource& script = host;
  begin = Clock::now();
  for (int i = 0; i < ticks; ++i) {
    if (mouse) {
      backend.SendMouse(kv::SendMethod::Foreground, kv::MouseAction::LeftClick, {120, 45}, {},
                        script.KeyIntervalMs());
    } else {
      backend.SendKey(kv::SendMethod::Foreground, 65, kv::ModifierKey::Ctrl, kv::PressType::Normal,
                      script.KeyIntervalMs());
    }
  }
  const double plain = std::chrono::duration<double, std::nano>(Clock::now() - begin).count();
  sink += host.sends;
  return {tick / ticks, plain / ticks};
}

}  // namespace

int main(int argc, char** argv) {
  using kv::bench::ForMode;
  const kv::bench::BenchMode mode = kv::bench::ModeFromArguments(argc, argv);
  StartCostNs(1000, ForMode(mode, 20, 1));  // warm-up
  const double start100 = StartCostNs(100, ForMode(mode, 400, 2));
  const double start1000 = StartCostNs(1000, ForMode(mode, 40, 1));
  std::printf("start, 100 lines:   %10.0f ns (%.0f ns per line)\n", start100, start100 / 100);
  std::printf("start, 1000 lines:  %10.0f ns (%.0f ns per line)\n", start1000, start1000 / 1000);
  std::printf("start 1000 / start 100: %.2f (linear is 10)\n", start1000 / start100);

  const int ticks = ForMode(mode, 200000, 1000);
  const TickCost key = TickCostNs("按键正常,Ctrl,A,65,0,前台,【脚本说明】,0.01", false, ticks);
  const TickCost click =
      TickCostNs("点击,鼠标左键单击,120,45,0,前台,【脚本说明】,0.01", true, ticks);
  std::printf("key tick:   %7.0f ns, plain send %5.1f ns, runner overhead %7.0f ns per tick\n",
              key.tick_ns, key.plain_ns, key.tick_ns - key.plain_ns);
  std::printf("click tick: %7.0f ns, plain send %5.1f ns, runner overhead %7.0f ns per tick\n",
              click.tick_ns, click.plain_ns, click.tick_ns - click.plain_ns);
  std::printf("(checksum %llu)\n", static_cast<unsigned long long>(sink % 1000));
  std::printf(
      "(a line timer fires at most every 10 ms or so; the overhead is that share of it: "
      "%.4f%%)\n",
      (key.tick_ns - key.plain_ns) / 1e7 * 100);
  return 0;
}

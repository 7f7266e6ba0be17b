#include "win/runner/LineTimers.h"

#include <algorithm>
#include <chrono>

#include "win/base/ExceptionBarrier.h"
#include "win/base/HiddenWindow.h"

namespace kv::win {
namespace {

constexpr wchar_t kClassName[] = L"KvLineTimers";

}  // namespace

LineTimers::LineTimers(TickHandler onTick) : onTick_(std::move(onTick)) {
  window_.reset(CreateHiddenWindow(kClassName, HWND_MESSAGE, 0));
  AttachProcedure(window_.get(), &WindowProc, this);
}

LineTimers::~LineTimers() {
  FreeAll();
  AttachProcedure(window_.get(), nullptr, nullptr);
}

bool LineTimers::CreateLineTimer(int tag, std::uint32_t intervalMs) {
  FreeLineTimer(tag);
  if (!window_) return false;
  timers_[tag] = Timer{intervalMs};
  if (!resolution_) resolution_.emplace();
  return true;
}

bool LineTimers::EnableLineTimer(int tag) {
  auto timer = timers_.find(tag);
  if (timer == timers_.end() || timer->second.enabled) return true;
  if (timer->second.intervalMs > 0 &&
      !Arm(tag, timer->second, NextTimerDue(tickMeant_, timer->second.intervalMs, NowMs()))) {
    return false;
  }
  timer->second.enabled = true;
  timer->second.arms += 1;
  return true;
}

std::uint64_t LineTimers::NowMs() {
  using namespace std::chrono;
  return static_cast<std::uint64_t>(
      duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// A timer set again under the same id replaces the one before. The system
// raises an elapse below USER_TIMER_MINIMUM (10 ms) to it: a line due at
// once fires that much late, and the lines after it make it up.
bool LineTimers::Arm(int tag, Timer& timer, TimerDue due) {
  const std::uint64_t now = NowMs();
  const std::uint64_t wait = due.fire > now ? due.fire - now : 0;
  const auto elapse = static_cast<UINT>(std::clamp<std::uint64_t>(wait, 1, 0x7FFFFFFF));
  if (SetTimer(window_.get(), IdOf(tag), elapse, nullptr) == 0) return false;
  timer.meant = due.meant;
  return true;
}

void LineTimers::DisableLineTimer(int tag) {
  auto timer = timers_.find(tag);
  if (timer == timers_.end() || !timer->second.enabled) return;
  timer->second.enabled = false;
  KillTimer(window_.get(), IdOf(tag));
}

void LineTimers::FreeLineTimer(int tag) {
  DisableLineTimer(tag);
  timers_.erase(tag);
  if (timers_.empty()) resolution_.reset();
}

void LineTimers::FreeAll() {
  for (const auto& [tag, timer] : timers_)
    if (timer.enabled) KillTimer(window_.get(), IdOf(tag));
  timers_.clear();
  resolution_.reset();
}

bool LineTimers::Enabled(int tag) const {
  auto timer = timers_.find(tag);
  return timer != timers_.end() && timer->second.enabled;
}

LRESULT CALLBACK LineTimers::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = AttachedComponent<LineTimers>(hwnd);
  if (message == WM_TIMER && self != nullptr) {
    return Guarded(hwnd, LRESULT{0}, [&] {
      self->OnTimer(static_cast<UINT_PTR>(wParam));
      return LRESULT{0};
    });
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

void LineTimers::OnTimer(UINT_PTR id) {
  // KillTimer does not take back a WM_TIMER already in the queue: a tick of
  // a timer disabled or freed since then (for example by the stop) is dropped,
  // so that nothing runs after the run has ended.
  const int tag = static_cast<int>(id) - 1;
  auto timer = timers_.find(tag);
  if (timer == timers_.end() || !timer->second.enabled) return;
  // Set for its next time before the tick, so that a message loop inside the
  // tick (a box) sees it then and not at once; set again after the tick,
  // when the time the tick took is known.
  const std::uint64_t meant = TickMeant(timer->second.meant, NowMs());
  const std::uint64_t arms = timer->second.arms;
  const std::uint32_t interval = timer->second.intervalMs;
  Arm(tag, timer->second, RepeatTimerDue(meant, interval, NowMs()));
  struct TickMeant {
    std::optional<std::uint64_t>& current;
    std::optional<std::uint64_t> outer;
    TickMeant(std::optional<std::uint64_t>& slot, std::uint64_t meant)
        : current(slot), outer(slot) {
      current = meant;
    }
    ~TickMeant() { current = outer; }
    TickMeant(const TickMeant&) = delete;
    TickMeant& operator=(const TickMeant&) = delete;
  };
  {
    TickMeant scope(tickMeant_, meant);
    onTick_(tag);
  }
  auto still = timers_.find(tag);
  if (still != timers_.end() && still->second.enabled && still->second.arms == arms)
    Arm(tag, still->second, RepeatTimerDue(meant, interval, NowMs()));
}

}  // namespace kv::win

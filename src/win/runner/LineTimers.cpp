#include "win/runner/LineTimers.h"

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
  timers_[tag] = Timer{intervalMs, false};
  return true;
}

bool LineTimers::EnableLineTimer(int tag) {
  auto timer = timers_.find(tag);
  if (timer == timers_.end() || timer->second.enabled) return true;
  if (timer->second.intervalMs > 0 &&
      SetTimer(window_.get(), IdOf(tag), timer->second.intervalMs, nullptr) == 0) {
    return false;
  }
  timer->second.enabled = true;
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
}

void LineTimers::FreeAll() {
  for (const auto& [tag, timer] : timers_)
    if (timer.enabled) KillTimer(window_.get(), IdOf(tag));
  timers_.clear();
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
  if (!Enabled(tag)) return;
  onTick_(tag);
}

}  // namespace kv::win

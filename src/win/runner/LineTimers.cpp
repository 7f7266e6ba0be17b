#include "runner/LineTimers.h"

#include "base/ExceptionBarrier.h"

namespace kv::win {
namespace {

constexpr wchar_t kClassName[] = L"KvLineTimers";

void RegisterTimerWindowClass() {
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = DefWindowProcW;  // replaced per window below
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.lpszClassName = kClassName;
  RegisterClassW(&windowClass);  // fails harmlessly when already registered
}

}  // namespace

LineTimers::LineTimers(TickHandler onTick) : onTick_(std::move(onTick)) {
  RegisterTimerWindowClass();
  window_.reset(CreateWindowExW(0, kClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                GetModuleHandleW(nullptr), nullptr));
  SetWindowLongPtrW(window_.get(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  SetWindowLongPtrW(window_.get(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&WindowProc));
}

LineTimers::~LineTimers() {
  FreeAll();
  SetWindowLongPtrW(window_.get(), GWLP_USERDATA, 0);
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
  auto* self = reinterpret_cast<LineTimers*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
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

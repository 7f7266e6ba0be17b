#include "win/hooks/RecordingHooks.h"

#include <utility>

namespace kv::win {
namespace {

// Each hook thread knows the hooks it serves; only that thread calls its
// procedure.
thread_local RecordingHooks* t_hooks = nullptr;

DWORD ProcessOf(HWND window) {
  DWORD process = 0;
  if (window != nullptr) GetWindowThreadProcessId(window, &process);
  return process;
}

bool SystemHasDown(int virtualKey) { return (GetAsyncKeyState(virtualKey) & 0x8000) != 0; }

int ButtonKeyOf(UINT message, DWORD mouseData) {
  switch (message) {
    case WM_LBUTTONDOWN:
      return VK_LBUTTON;
    case WM_RBUTTONDOWN:
      return VK_RBUTTON;
    case WM_MBUTTONDOWN:
      return VK_MBUTTON;
    case WM_XBUTTONDOWN:
      return HIWORD(mouseData) == XBUTTON2 ? VK_XBUTTON2 : VK_XBUTTON1;
    default:
      return 0;
  }
}

}  // namespace

RecordingHooks::RecordingHooks(HWND notify, UINT message) : notify_(notify), message_(message) {}

RecordingHooks::~RecordingHooks() { Stop(); }

bool RecordingHooks::Start(const RecordingHookOptions& options) {
  Stop();
  options_ = options;
  lastEventTime_ = GetTickCount();
  const auto enter = [this] { t_hooks = this; };
  const auto leave = [] { t_hooks = nullptr; };
  const HMODULE module = GetModuleHandleW(nullptr);
  if (!keyboard_.Start(WH_KEYBOARD_LL, &KeyboardProc, module, enter, leave)) return false;
  if (!mouse_.Start(WH_MOUSE_LL, &MouseProc, module, enter, leave)) {
    keyboard_.Stop();
    return false;
  }
  return true;
}

void RecordingHooks::Stop() {
  keyboard_.Stop();
  mouse_.Stop();
}

std::size_t RecordingHooks::TakeDropped() {
  const std::lock_guard lock(mutex_);
  return std::exchange(dropped_, 0);
}

std::vector<HookedInput> RecordingHooks::Take() {
  std::vector<HookedInput> taken;
  const std::lock_guard lock(mutex_);
  taken.swap(queue_);
  return taken;
}

// The lock is held only for a push or a swap, never across a call that
// could wait, so the procedure returns at once.
void RecordingHooks::Queue(const HookedInput& input) {
  bool wasEmpty = false;
  {
    const std::lock_guard lock(mutex_);
    const std::size_t limit =
        input.message == WM_MOUSEMOVE ? kQueuedMovesLimit : 2 * kQueuedMovesLimit;
    if (queue_.size() >= limit) {
      ++dropped_;
      return;
    }
    wasEmpty = queue_.empty();
    queue_.push_back(input);
  }
  if (wasEmpty) PostMessageW(notify_, message_, 0, 0);
}

DWORD RecordingHooks::ProcessAt(POINT physical) const {
  return ProcessOf(
      WindowFromPoint(options_.programPoint ? options_.programPoint(physical) : physical));
}

LRESULT CALLBACK RecordingHooks::KeyboardProc(int code, WPARAM wParam, LPARAM lParam) {
  try {
    if (code == HC_ACTION && t_hooks != nullptr) {
      const auto& key = *reinterpret_cast<const KBDLLHOOKSTRUCT*>(lParam);
      HookedInput input;
      input.keyboard = true;
      input.message = static_cast<UINT>(wParam);
      input.key = key.vkCode;
      input.flags = key.flags;
      input.time = key.time;
      input.extraInfo = key.dwExtraInfo;
      input.process = ProcessOf(GetForegroundWindow());
      input.systemDown = SystemHasDown(static_cast<int>(key.vkCode));
      t_hooks->lastEventTime_ = key.time;
      t_hooks->Queue(input);
    }
  } catch (...) {
    // Out of memory: the event is lost, the system's input is not.
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

LRESULT CALLBACK RecordingHooks::MouseProc(int code, WPARAM wParam, LPARAM lParam) {
  try {
    if (code == HC_ACTION && t_hooks != nullptr) {
      const auto& mouse = *reinterpret_cast<const MSLLHOOKSTRUCT*>(lParam);
      HookedInput input;
      input.message = static_cast<UINT>(wParam);
      input.point = mouse.pt;
      input.mouseData = mouse.mouseData;
      input.flags = mouse.flags;
      input.time = mouse.time;
      input.extraInfo = mouse.dwExtraInfo;
      t_hooks->lastEventTime_ = mouse.time;
      // Unrecorded moves are neither queued nor asked for their window.
      if (input.message != WM_MOUSEMOVE || t_hooks->options_.moves) {
        input.process = t_hooks->ProcessAt(mouse.pt);
        if (const int button = ButtonKeyOf(input.message, mouse.mouseData)) {
          input.systemDown = SystemHasDown(button);
        }
        t_hooks->Queue(input);
      }
    }
  } catch (...) {
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace kv::win

#include "win/hooks/RecordingHooks.h"

namespace kv::win {
namespace {

// Each hook thread knows the hooks it serves; only that thread calls its
// procedure.
thread_local RecordingHooks* t_hooks = nullptr;

}  // namespace

RecordingHooks::RecordingHooks(HWND notify, UINT message) : notify_(notify), message_(message) {}

RecordingHooks::~RecordingHooks() { Stop(); }

bool RecordingHooks::Start() {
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
    wasEmpty = queue_.empty();
    queue_.push_back(input);
  }
  if (wasEmpty) PostMessageW(notify_, message_, 0, 0);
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
      t_hooks->Queue(input);
    }
  } catch (...) {
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace kv::win

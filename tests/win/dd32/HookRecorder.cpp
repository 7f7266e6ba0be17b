/*
 * Records what system-wide low-level keyboard and mouse hooks see, from a thread of its own. The
 * constructor starts that thread and waits for it to install both hooks. The thread then pumps
 * messages, which is where the system calls the hook procedures, and each call appends an event
 * under the mutex for the test thread to read. The destructor posts WM_QUIT, the loop ends, and
 * the hooks are removed as Run returns.
 */
#include "HookRecorder.h"

namespace kv::dd32::test {
namespace {

// A hook procedure has no context argument; each hook thread knows its recorder.
thread_local HookRecorder* tRecorder = nullptr;

void Unhook(HHOOK hook) { UnhookWindowsHookEx(hook); }
using Hook = win::Handle<HHOOK, Unhook>;

}  // namespace

HookRecorder::HookRecorder() {
  std::promise<bool> ready;
  auto installedFuture = ready.get_future();
  thread_ = std::thread([this, &ready] { Run(ready); });
  // Blocks until Run has stored threadId_ and installed the hooks, so the destructor has a thread
  // id to post to and ready is no longer used once this returns.
  installed_ = installedFuture.get();
}

HookRecorder::~HookRecorder() {
  PostThreadMessageW(threadId_, WM_QUIT, 0, 0);
  thread_.join();
}

void HookRecorder::Run(std::promise<bool>& ready) {
  tRecorder = this;
  MSG message;
  PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE);  // the queue for WM_QUIT
  threadId_ = GetCurrentThreadId();
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  const Hook keyboard(SetWindowsHookExW(WH_KEYBOARD_LL, &KeyboardProc, instance, 0));
  const Hook mouse(SetWindowsHookExW(WH_MOUSE_LL, &MouseProc, instance, 0));
  ready.set_value(keyboard && mouse);
  while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
}

LRESULT CALLBACK HookRecorder::KeyboardProc(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HC_ACTION) {
    const auto* key = reinterpret_cast<const KBDLLHOOKSTRUCT*>(lParam);
    tRecorder->Record({true, key->vkCode, key->scanCode, {}, key->flags, key->dwExtraInfo});
  }
  // The event is passed on for every code, so other hooks still see it.
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

LRESULT CALLBACK HookRecorder::MouseProc(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HC_ACTION) {
    const auto* mouse = reinterpret_cast<const MSLLHOOKSTRUCT*>(lParam);
    tRecorder->Record(
        {false, static_cast<DWORD>(wParam), 0, mouse->pt, mouse->flags, mouse->dwExtraInfo});
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

void HookRecorder::Record(const HookedEvent& event) {
  const std::lock_guard lock(mutex_);
  events_.push_back(event);
}

std::vector<HookedEvent> HookRecorder::InjectedEvents() const {
  const std::lock_guard lock(mutex_);
  std::vector<HookedEvent> injected;
  for (const HookedEvent& e : events_) {
    // The two hook structures keep the injected mark in different flag bits.
    if (e.flags & (e.keyboard ? LLKHF_INJECTED : LLMHF_INJECTED)) injected.push_back(e);
  }
  return injected;
}

}  // namespace kv::dd32::test

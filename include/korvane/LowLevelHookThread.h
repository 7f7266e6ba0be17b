#pragma once
// A low-level hook (WH_KEYBOARD_LL, WH_MOUSE_LL) on a thread of its own.
// Windows calls a low-level hook through the message loop of the thread that
// installed it and silently removes a hook that does not return within its
// time-out, so the hook cannot live on a thread that sleeps or waits. This
// thread's loop does nothing but dispatch the hook and never waits on
// anything else. Shared by the program's keyboard filter and mousehook.dll.
#include <windows.h>

#include <functional>
#include <future>
#include <thread>

#include "korvane/Win32Handles.h"

namespace kv::win {

class LowLevelHookThread {
 public:
  LowLevelHookThread() = default;
  ~LowLevelHookThread() { Stop(); }
  LowLevelHookThread(const LowLevelHookThread&) = delete;
  LowLevelHookThread& operator=(const LowLevelHookThread&) = delete;

  // Starts the thread and installs the hook there. `enter` runs on the thread
  // before the hook is installed (the hook procedure's state is set up there)
  // and `leave` after it is removed. False (and no thread) when the system
  // refused the hook.
  bool Start(int kind, HOOKPROC procedure, HMODULE module, std::function<void()> enter,
             std::function<void()> leave) {
    if (Running()) return true;
    std::promise<DWORD> installed;
    std::future<DWORD> threadId = installed.get_future();
    thread_ = std::thread([=, this, promise = std::move(installed)]() mutable {
      Run(kind, procedure, module, enter, leave, promise);
    });
    threadId_ = threadId.get();
    if (threadId_ != 0) return true;
    thread_.join();
    return false;
  }

  // Ends the thread, which unhooks on its way out; false when the system
  // refused the unhook (the hook goes with its thread all the same).
  bool Stop() {
    if (!Running()) return true;
    PostThreadMessageW(threadId_, WM_QUIT, 0, 0);
    thread_.join();  // orders the thread's last write before the read below
    threadId_ = 0;
    return unhooked_;
  }

  bool Running() const { return thread_.joinable(); }

 private:
  // Tells the starter the thread's id once the hook is in, or 0 when refused.
  void Run(int kind, HOOKPROC procedure, HMODULE module, const std::function<void()>& enter,
           const std::function<void()>& leave, std::promise<DWORD>& installed) {
    MSG message;
    PeekMessageW(&message, nullptr, WM_USER, WM_USER, PM_NOREMOVE);  // the thread's queue
    if (enter) enter();
    WindowsHook hook(SetWindowsHookExW(kind, procedure, module, 0));
    installed.set_value(hook ? GetCurrentThreadId() : 0);
    if (hook) {
      while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
      // Unhooked here rather than by the handle, whose deleter cannot report.
      unhooked_ = UnhookWindowsHookEx(hook.release()) != FALSE;
    }
    if (leave) leave();
  }

  std::thread thread_;
  DWORD threadId_ = 0;
  bool unhooked_ = true;  // written by the hook thread before it ends
};

}  // namespace kv::win

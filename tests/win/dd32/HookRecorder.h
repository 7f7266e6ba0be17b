#pragma once
// Low-level keyboard and mouse hooks that record what they see, as Korvane's
// own hooks would see the library's input. They run on a thread of their own
// with a message loop: the system calls a low-level hook on the thread that
// installed it, and would wait on the test thread while it sits in SendInput.
#include <windows.h>

#include <future>
#include <mutex>
#include <thread>
#include <vector>

#include "korvane/Handle.h"

namespace kv::dd32::test {

struct HookedEvent {
  bool keyboard;
  DWORD code;      // the virtual-key code, or the mouse message
  DWORD scanCode;  // keyboard only
  POINT point;     // mouse only
  DWORD flags;
  ULONG_PTR extraInfo;
};

class HookRecorder {
 public:
  HookRecorder();
  ~HookRecorder();
  HookRecorder(const HookRecorder&) = delete;
  HookRecorder& operator=(const HookRecorder&) = delete;

  bool installed() const { return installed_; }
  // The events flagged as injected, in order; the display server's own
  // pointer events (a window mapped under the pointer) are left out.
  std::vector<HookedEvent> InjectedEvents() const;

 private:
  void Run(std::promise<bool>& ready);
  static LRESULT CALLBACK KeyboardProc(int code, WPARAM wParam, LPARAM lParam);
  static LRESULT CALLBACK MouseProc(int code, WPARAM wParam, LPARAM lParam);
  void Record(const HookedEvent& event);

  mutable std::mutex mutex_;
  std::vector<HookedEvent> events_;
  DWORD threadId_ = 0;
  bool installed_ = false;
  std::thread thread_;
};

}  // namespace kv::dd32::test

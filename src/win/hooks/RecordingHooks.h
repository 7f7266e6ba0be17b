#pragma once
// The recorder's keyboard and mouse low-level hooks, each on a thread of its
// own (LowLevelHookThread). Windows removes a low-level hook that does not
// return within LowLevelHooksTimeout, and a recording lasts as long as the
// user likes, so the procedures only copy the event into a queue and pass it
// on; the main window takes the queue when told and does the rest there.
// Nothing is ever swallowed.
#include <windows.h>

#include <mutex>
#include <vector>

#include "korvane/LowLevelHookThread.h"

namespace kv::win {

struct HookedInput {
  bool keyboard = false;
  UINT message = 0;     // WM_KEYDOWN ... WM_MOUSEWHEEL, as the hook got it
  DWORD key = 0;        // keyboard: the virtual-key code
  DWORD flags = 0;      // LLKHF_* or LLMHF_*
  POINT point{};        // mouse: physical screen pixels
  DWORD mouseData = 0;  // mouse: wheel delta or X button in the high word
  DWORD time = 0;       // the event's time stamp, milliseconds
  ULONG_PTR extraInfo = 0;
};

class RecordingHooks {
 public:
  // `notify` gets `message` posted whenever events wait in an empty queue.
  RecordingHooks(HWND notify, UINT message);
  ~RecordingHooks();
  RecordingHooks(const RecordingHooks&) = delete;
  RecordingHooks& operator=(const RecordingHooks&) = delete;

  // Both hooks in, or (false) neither.
  bool Start();
  // Both hooks out; their threads have ended, so Take then holds every event
  // they saw.
  void Stop();
  // The events queued so far, oldest first; the queue is empty afterwards.
  std::vector<HookedInput> Take();

  // Called by the hook procedures on the hook threads.
  void Queue(const HookedInput& input);

 private:
  static LRESULT CALLBACK KeyboardProc(int code, WPARAM wParam, LPARAM lParam);
  static LRESULT CALLBACK MouseProc(int code, WPARAM wParam, LPARAM lParam);

  HWND notify_;
  UINT message_;
  std::mutex mutex_;
  std::vector<HookedInput> queue_;
  LowLevelHookThread keyboard_;
  LowLevelHookThread mouse_;
};

}  // namespace kv::win

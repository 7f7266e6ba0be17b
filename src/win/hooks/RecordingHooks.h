#pragma once
// The recorder's keyboard and mouse low-level hooks, each on a thread of its
// own (LowLevelHookThread). Windows removes a low-level hook that does not
// return within LowLevelHooksTimeout, and a recording lasts as long as the
// user likes, so the procedures only copy the event into a queue and pass it
// on; the main window takes the queue when told and does the rest there.
// What must be known as it happened is read in the procedure: whose window
// the event went to (the foreground window for keys, the one under the
// pointer for the mouse) and whether the system had the key or button down
// before it (in a low-level hook the system's key state does not yet hold
// the event itself). The queue is bounded, so a stalled window costs
// bounded memory; what it drops is counted. Nothing is ever swallowed.
#include <windows.h>

#include <atomic>
#include <cstddef>
#include <functional>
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
  DWORD process = 0;        // whose window it went to; 0 when not asked
  bool systemDown = false;  // the key or button was down before this event
};

struct RecordingHookOptions {
  bool moves = false;  // queue pointer moves (and ask their window)
  // The hooks' physical points in the program's own pixels (as
  // WindowFromPoint takes them); called on the hook threads.
  std::function<POINT(POINT)> programPoint;
};

// Moves beyond this many waiting events are dropped; any event beyond twice
// as many. A drained window takes them all at once: at 1 kHz this is half a
// minute of moves, a few megabytes.
inline constexpr std::size_t kQueuedMovesLimit = 1 << 15;

class RecordingHooks {
 public:
  // `notify` gets `message` posted whenever events wait in an empty queue.
  RecordingHooks(HWND notify, UINT message);
  ~RecordingHooks();
  RecordingHooks(const RecordingHooks&) = delete;
  RecordingHooks& operator=(const RecordingHooks&) = delete;

  // Both hooks in, or (false) neither.
  bool Start(const RecordingHookOptions& options);
  // Both hooks out; their threads have ended, so Take then holds every event
  // they saw.
  void Stop();
  // The events queued so far, oldest first; the queue is empty afterwards.
  std::vector<HookedInput> Take();
  // The events the full queue dropped since the last call.
  std::size_t TakeDropped();
  // The time stamp of the last event the hooks saw, or of their start.
  DWORD LastEventTime() const { return lastEventTime_.load(); }

  // Called by the hook procedures on the hook threads.
  void Queue(const HookedInput& input);

 private:
  static LRESULT CALLBACK KeyboardProc(int code, WPARAM wParam, LPARAM lParam);
  static LRESULT CALLBACK MouseProc(int code, WPARAM wParam, LPARAM lParam);
  DWORD ProcessAt(POINT physical) const;

  HWND notify_;
  UINT message_;
  std::mutex mutex_;
  std::vector<HookedInput> queue_;
  std::size_t dropped_ = 0;
  std::atomic<DWORD> lastEventTime_{0};
  RecordingHookOptions options_;  // set before the threads start
  LowLevelHookThread keyboard_;
  LowLevelHookThread mouse_;
};

}  // namespace kv::win

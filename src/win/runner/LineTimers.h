#pragma once
// The run's per-line timers as real timers on the GUI thread: one timer per
// script line, tag = line index, owned by a message-only window. The runner's
// LineTick is called from the message loop, one tick at a time. Each timer is
// set for the moment its line is meant to run (TimerDue.h) and set again
// after every firing; while any timer exists the system's timer resolution
// is raised (TimerResolution.h).
#include <windows.h>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>

#include "core/runner/RunTimers.h"
#include "core/runner/TimerDue.h"
#include "korvane/Win32Handles.h"
#include "win/runner/TimerResolution.h"

namespace kv::win {

class LineTimers final : public RunTimers {
 public:
  using TickHandler = std::function<void(int tag)>;

  explicit LineTimers(TickHandler onTick);
  ~LineTimers();
  LineTimers(const LineTimers&) = delete;
  LineTimers& operator=(const LineTimers&) = delete;

  // Created disabled. An interval of 0 never fires. False when the timers'
  // window could not be created.
  bool CreateLineTimer(int tag, std::uint32_t intervalMs) override;
  // Enabling a disabled timer makes it due one interval after the moment the
  // tick running now was meant to run (after now outside a tick); enabling an
  // enabled one changes nothing. False when SetTimer refused: the timer stays
  // disabled.
  bool EnableLineTimer(int tag) override;
  void DisableLineTimer(int tag) override;
  // Removes the timer; a WM_TIMER of it still in the queue is ignored.
  void FreeLineTimer(int tag) override;
  void FreeAll();

  bool Enabled(int tag) const;

 private:
  struct Timer {
    std::uint32_t intervalMs = 0;
    bool enabled = false;
    std::uint64_t meant = 0;  // when its line is meant to run next
    std::uint64_t arms = 0;   // times it was switched on
  };

  static std::uint64_t NowMs();
  // Sets the system timer for `due`; false when SetTimer refused.
  bool Arm(int tag, Timer& timer, TimerDue due);

  static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  void OnTimer(UINT_PTR id);
  static UINT_PTR IdOf(int tag) { return static_cast<UINT_PTR>(tag) + 1; }

  TickHandler onTick_;
  OwnedWindow window_;
  std::map<int, Timer> timers_;
  std::optional<std::uint64_t> tickMeant_;
  std::optional<RaisedTimerResolution> resolution_;
};

}  // namespace kv::win

#pragma once
// The system's timer resolution raised to 1 ms for as long as this lives.
// Without it WM_TIMER comes on the system's tick (15.6 ms on most machines,
// 10 ms on some), so a line fires up to a tick after its time, and a delay
// shorter than a tick rounds up to a whole tick. Raised only while a run has
// timers: a 1 ms resolution keeps the processor waking a thousand times a
// second, which costs battery on laptops, so an idle Korvane must not hold
// it. Since Windows 10 2004 the setting is the process's own and touches no
// other program's timers. Under Wine the call succeeds and changes nothing:
// its timers already fire to the millisecond.
#include <windows.h>

#include <mmsystem.h>

namespace kv::win {

class RaisedTimerResolution {
 public:
  RaisedTimerResolution() : raised_(timeBeginPeriod(kResolutionMs) == TIMERR_NOERROR) {}
  ~RaisedTimerResolution() {
    if (raised_) timeEndPeriod(kResolutionMs);
  }
  RaisedTimerResolution(const RaisedTimerResolution&) = delete;
  RaisedTimerResolution& operator=(const RaisedTimerResolution&) = delete;

 private:
  static constexpr UINT kResolutionMs = 1;
  bool raised_;
};

}  // namespace kv::win

#pragma once
// The run's per-line timers, tag = line index.
#include <cstdint>

namespace kv {

class RunTimers {
 public:
  virtual ~RunTimers() = default;

  // Created disabled. An interval of 0 never fires. False when the system
  // could not give the line a timer.
  virtual bool CreateLineTimer(int tag, std::uint32_t interval_ms) = 0;
  // Enabling a disabled timer makes it due one interval after the moment the
  // tick running now was meant to run, or after now outside a tick, and never
  // before now (TimerDue.h); a timer left on fires again one interval after
  // its tick was meant to run. Enabling an enabled one changes nothing.
  // False when the system refused the timer: it stays disabled.
  virtual bool EnableLineTimer(int tag) = 0;
  virtual void DisableLineTimer(int tag) = 0;
  // Removes the timer and any of its pending events.
  virtual void FreeLineTimer(int tag) = 0;
};

}  // namespace kv

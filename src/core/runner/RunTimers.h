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
  // Enabling a disabled timer starts a full interval from now; enabling an
  // enabled one changes nothing (the framework's timer compares the flag).
  // False when the system refused the timer: it stays disabled.
  virtual bool EnableLineTimer(int tag) = 0;
  virtual void DisableLineTimer(int tag) = 0;
  // Removes the timer and any of its pending events.
  virtual void FreeLineTimer(int tag) = 0;
};

}  // namespace kv

#pragma once
// The system-wide inputs a run listens to: the remap hot keys, the global
// mouse hook and the filter that blocks chosen system keys.
#include <cstdint>

#include "core/base/Text.h"

namespace kv {

// How asking for a trigger ended.
enum class TriggerStart {
  Started,
  Refused,  // the system said no: the combination is held, the hook failed
};

class RunTriggers {
 public:
  virtual ~RunTriggers() = default;

  // The low-level keyboard hook that blocks chosen system keys during a run.
  virtual void InstallSystemKeyFilter() = 0;
  virtual void RemoveSystemKeyFilter() = 0;
  // Registers `value` as a system-wide hot key of line `line`'s own hot key
  // manager, whose event is the runner's RemapHotKeyHandler.
  virtual TriggerStart RegisterRemapHotKey(int line, std::uint32_t value) = 0;
  // Unregisters every hot key of the line's manager and frees it.
  virtual void FreeRemapHotKeys(int line) = 0;
  virtual Text HotKeyDisplayText(std::uint32_t value) = 0;
  // Starts the global mouse hook with a process filter (empty: every program).
  virtual TriggerStart StartMouseHook(TextView process_filter) = 0;
  virtual void StopMouseHook() = 0;
};

}  // namespace kv

/*
 * Grows the timer flags on demand and adds each key code or mouse x to `sends`, so the sent values
 * show up in the count.
 */
#include "NullRunnerHost.h"

namespace kv::bench {

bool NullRunnerHost::CreateLineTimer(int tag, std::uint32_t) {
  // Creating a tag beyond the end widens the vector; a new timer starts disabled.
  if (enabled.size() <= static_cast<std::size_t>(tag))
    enabled.resize(static_cast<std::size_t>(tag) + 1);
  enabled[static_cast<std::size_t>(tag)] = false;
  return true;
}

void NullRunnerHost::SendKey(SendMethod, KeyCode key, ModifierKey, PressType, std::uint32_t) {
  sends += static_cast<std::uint64_t>(key);
}

void NullRunnerHost::SendMouse(SendMethod, MouseAction, Point at, Point, std::uint32_t) {
  sends += static_cast<std::uint64_t>(at.x);
}

}  // namespace kv::bench

#pragma once
// Windows removes a low-level hook without a word when its procedure once
// failed to return within LowLevelHooksTimeout (a busy machine, one waking
// from sleep); the recorder then records nothing while its button still
// says it records. Every input the system takes moves its last-input time
// and passes the hooks at the same moment, so input the system saw well
// after the hooks' last event means the hooks are gone.
#include <cstdint>

namespace kv {

// Longer than any delay between the system taking an input and the hook
// procedure getting it, short enough that little goes unrecorded.
inline constexpr std::uint32_t kHookSilenceMs = 2000;

// Both times are of the system's millisecond tick, which wraps after 49.7
// days; `last_hooked_ms` is the hooks' last event, or their start.
constexpr bool HooksLost(std::uint32_t last_input_ms, std::uint32_t last_hooked_ms) {
  const auto ahead = static_cast<std::int32_t>(last_input_ms - last_hooked_ms);
  return ahead > static_cast<std::int32_t>(kHookSilenceMs);
}

}  // namespace kv

#pragma once
// The mouse hook's events: which message raises which event, the latest event
// as the hook library leaves it in its shared memory, and what a remap-mouse
// line hears of an event.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>

#include "core/platform/PlatformTypes.h"
#include "korvane/MouseHookContract.h"

namespace kv {

// The events the hook library reports: it watches with a low-level hook,
// which sees neither non-client areas nor double clicks, so only these
// client messages ever arrive.
enum class MouseHookEvent {
  Move,
  LButtonDown,
  LButtonUp,
  RButtonDown,
  RButtonUp,
  MButtonDown,
  MButtonUp,
  Wheel,
};
inline constexpr std::size_t kMouseHookEventCount = 8;

// The event a message code raises; none for codes the hook does not report.
std::optional<MouseHookEvent> MouseHookEventOf(std::uint32_t message);

// The latest event as read from the shared memory's fields at 8, 12, 16, 28.
// The pointer keeps its sign: a monitor left of or above the primary one
// has negative coordinates.
struct HookEventRecord {
  std::int32_t x = 0;
  std::int32_t y = 0;
  WindowHandle window = 0;
  std::uint32_t mouse_data = 0;  // the high 16 bits of the field at 28
};
inline constexpr std::size_t kHookSharedMemorySize = KV_MOUSEHOOK_SHARED_MEMORY_SIZE;

// Reads the little-endian fields; `memory` holds at least 32 bytes.
HookEventRecord ReadHookSharedMemory(std::span<const std::uint8_t> memory);

// One handler per event; an unassigned one is skipped. Every handler gets the
// whole record (the wheel's handler reads mouse_data).
using MouseHookHandler = std::function<void(const HookEventRecord&)>;
using MouseHookHandlers = std::array<MouseHookHandler, kMouseHookEventCount>;

// Raises the event of `message`; false when the message is not a hook event.
bool DispatchHookMessage(std::uint32_t message, const HookEventRecord& record,
                         const MouseHookHandlers& handlers);

// The ChangMouseKey item a remap-mouse line names for an event: left, right
// and middle releases, moves, and the wheel by the sign of its delta (a
// precision touchpad turns in steps smaller than 120); a delta of 0 turns
// neither way.
std::optional<int> RemapMouseItemOf(MouseHookEvent event, std::uint32_t mouse_data);

}  // namespace kv

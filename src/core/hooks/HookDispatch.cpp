/*
 * Maps the hook library's window messages to events, decodes the latest event from the
 * little-endian bytes of its shared memory, and calls the handler that the message's event
 * selects. RemapMouseItemOf turns an event into the item number a remap-mouse line compares
 * against; only button releases, moves and non-zero wheel turns produce one.
 */
#include "core/hooks/HookDispatch.h"

namespace kv {
namespace {

using E = MouseHookEvent;

struct HookMessage {
  std::uint32_t message;
  MouseHookEvent event;
};

// The client messages the library sends (WM_MOUSEMOVE ... WM_MOUSEWHEEL
// without the double clicks).
constexpr std::array kHookMessages = {
    HookMessage{0x200, E::Move},      HookMessage{0x201, E::LButtonDown},
    HookMessage{0x202, E::LButtonUp}, HookMessage{0x204, E::RButtonDown},
    HookMessage{0x205, E::RButtonUp}, HookMessage{0x207, E::MButtonDown},
    HookMessage{0x208, E::MButtonUp}, HookMessage{0x20A, E::Wheel},
};
// Changing the event count without adding a matching message row here stops the build.
static_assert(kHookMessages.size() == kMouseHookEventCount);

// Assembles four bytes least significant first, so the result does not depend on the host's byte
// order; `offset` + 3 must lie inside `memory`.
std::uint32_t Field(std::span<const std::uint8_t> memory, std::size_t offset) {
  return static_cast<std::uint32_t>(memory[offset]) |
         static_cast<std::uint32_t>(memory[offset + 1]) << 8 |
         static_cast<std::uint32_t>(memory[offset + 2]) << 16 |
         static_cast<std::uint32_t>(memory[offset + 3]) << 24;
}

constexpr int kLeftClick = 0, kRightClick = 1, kWheelUp = 2, kWheelDown = 3, kWheelClick = 4,
              kMouseMove = 5;
// The wheel delta, signed, from the high word of the field at 28.
std::int16_t WheelDelta(std::uint32_t mouse_data) {
  // ReadHookSharedMemory has already shifted the field's high word down, so the low 16 bits are
  // the delta: 0xFF88 reads as -120, which WheelItem maps to kWheelDown.
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(mouse_data));
}

std::optional<int> WheelItem(std::uint32_t mouse_data) {
  const std::int16_t delta = WheelDelta(mouse_data);
  if (delta == 0) return std::nullopt;
  return delta > 0 ? kWheelUp : kWheelDown;
}

}  // namespace

std::optional<MouseHookEvent> MouseHookEventOf(std::uint32_t message) {
  for (const HookMessage& hook : kHookMessages) {
    if (hook.message == message) return hook.event;
  }
  return std::nullopt;
}

HookEventRecord ReadHookSharedMemory(std::span<const std::uint8_t> memory) {
  return {static_cast<std::int32_t>(Field(memory, offsetof(KvMouseHookRecord, x))),
          static_cast<std::int32_t>(Field(memory, offsetof(KvMouseHookRecord, y))),
          Field(memory, offsetof(KvMouseHookRecord, window)),
          Field(memory, offsetof(KvMouseHookRecord, mouse_data)) >> 16};
}

bool DispatchHookMessage(std::uint32_t message, const HookEventRecord& record,
                         const MouseHookHandlers& handlers) {
  const std::optional<MouseHookEvent> event = MouseHookEventOf(message);
  if (!event) return false;
  // The enumerators are listed in the same order as the handler array, so an event's value is its
  // handler's index.
  const MouseHookHandler& handler = handlers[static_cast<std::size_t>(*event)];
  // The message still counts as a hook event when no handler is assigned; true does not mean a
  // handler ran.
  if (handler) handler(record);
  return true;
}

std::optional<int> RemapMouseItemOf(MouseHookEvent event, std::uint32_t mouse_data) {
  switch (event) {
    case E::LButtonUp:
      return kLeftClick;
    case E::RButtonUp:
      return kRightClick;
    case E::MButtonUp:
      return kWheelClick;
    case E::Move:
      return kMouseMove;
    case E::Wheel:
      return WheelItem(mouse_data);
    default:
      return std::nullopt;
  }
}

}  // namespace kv

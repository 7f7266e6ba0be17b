#include "hooks/HookDispatch.h"

namespace kv {
namespace {

using E = MouseHookEvent;

struct MessageRange {
  std::uint32_t first;
  std::uint32_t last;
  MouseHookEvent first_event;
};

// Each range maps consecutive message codes to consecutive events.
constexpr std::array kMessageRanges = {
    MessageRange{0x21, 0x21, E::Activate},        MessageRange{0x84, 0x84, E::NCHitTest},
    MessageRange{0xA0, 0xA9, E::NCMove},          MessageRange{0x200, 0x20A, E::Move},
    MessageRange{0x215, 0x215, E::CaptureChange},
};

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
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(mouse_data));
}

std::optional<int> WheelItem(std::uint32_t mouse_data) {
  const std::int16_t delta = WheelDelta(mouse_data);
  if (delta == 0) return std::nullopt;
  return delta > 0 ? kWheelUp : kWheelDown;
}

}  // namespace

std::optional<MouseHookEvent> MouseHookEventOf(std::uint32_t message) {
  for (const MessageRange& range : kMessageRanges) {
    if (message < range.first || message > range.last) continue;
    return static_cast<MouseHookEvent>(static_cast<std::uint32_t>(range.first_event) + message -
                                       range.first);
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
  const MouseHookHandler& handler = handlers[static_cast<std::size_t>(*event)];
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

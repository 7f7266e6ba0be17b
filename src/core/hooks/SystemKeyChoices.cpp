/*
 * Decides from a snapshot of the six choices whether one key event is swallowed, and builds that
 * snapshot from the atomic flags.
 */
#include "core/hooks/SystemKeyChoices.h"

namespace kv {
namespace {

constexpr std::uint32_t kTab = 0x09;
constexpr std::uint32_t kEscape = 0x1B;
constexpr std::uint32_t kSpace = 0x20;
constexpr std::uint32_t kF4 = 0x73;

bool IsWindowsOrMenuKey(std::uint32_t vk) { return vk == 0x5B || vk == 0x5C || vk == 0x5D; }

}  // namespace

bool ShouldBlockSystemKey(const SystemKeyChoiceSet& choices, const SystemKeyEvent& event) {
  const std::uint32_t vk = event.virtual_key;
  const bool alt = event.alt_held;
  // Each combination is blocked only while its own box is ticked; Alt+F4 needs vk 0x73, Alt held
  // and alt_f4 set. The Windows and Menu keys are blocked on their own, with no modifier needed.
  return (vk == kTab && alt && choices.alt_tab) || (vk == kEscape && alt && choices.alt_esc) ||
         (vk == kEscape && event.ctrl_held && choices.ctrl_esc) ||
         (vk == kF4 && alt && choices.alt_f4) || (vk == kSpace && alt && choices.alt_space) ||
         (IsWindowsOrMenuKey(vk) && choices.windows_keys);
}

SystemKeyChoiceSet SharedSystemKeyChoices::Snapshot() const {
  return {Get(SystemKeyChoice::AltTab),   Get(SystemKeyChoice::AltEsc),
          Get(SystemKeyChoice::CtrlEsc),  Get(SystemKeyChoice::AltF4),
          Get(SystemKeyChoice::AltSpace), Get(SystemKeyChoice::WindowsKeys)};
}

}  // namespace kv

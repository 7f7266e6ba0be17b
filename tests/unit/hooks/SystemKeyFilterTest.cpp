// The system-key filter's decision for each of the six boxes, with Alt known
// from the event's flag or only from the hook's own record of Alt events.
#include <gtest/gtest.h>

#include <vector>

#include "core/hooks/KeyboardHookEvent.h"
#include "core/hooks/OwnInput.h"

namespace kv {
namespace {

constexpr std::uint32_t kTab = 0x09, kEsc = 0x1B, kSpace = 0x20, kF4 = 0x73, kLWin = 0x5B,
                        kRWin = 0x5C, kApps = 0x5D, kLAlt = 0xA4, kLCtrl = 0xA2, kA = 0x41;

struct FilterCase {
  const char* name;
  SystemKeyChoice box;
  std::vector<std::uint32_t> held;  // modifiers pressed before the key
  std::uint32_t key;
  bool blocked;
};

const FilterCase kCases[] = {
    {"alt tab", SystemKeyChoice::AltTab, {kLAlt}, kTab, true},
    {"tab alone", SystemKeyChoice::AltTab, {}, kTab, false},
    {"alt esc", SystemKeyChoice::AltEsc, {kLAlt}, kEsc, true},
    {"alt tab under alt esc", SystemKeyChoice::AltEsc, {kLAlt}, kTab, false},
    {"ctrl esc", SystemKeyChoice::CtrlEsc, {kLCtrl}, kEsc, true},
    {"alt esc under ctrl esc", SystemKeyChoice::CtrlEsc, {kLAlt}, kEsc, false},
    {"alt f4", SystemKeyChoice::AltF4, {kLAlt}, kF4, true},
    {"alt space", SystemKeyChoice::AltSpace, {kLAlt}, kSpace, true},
    {"left windows", SystemKeyChoice::WindowsKeys, {}, kLWin, true},
    {"right windows", SystemKeyChoice::WindowsKeys, {}, kRWin, true},
    {"menu key", SystemKeyChoice::WindowsKeys, {}, kApps, true},
    {"alt a", SystemKeyChoice::AltTab, {kLAlt}, kA, false},
};

// Presses the held keys, then the key; the Alt flag of the events is set
// when `alt_flag` (else Alt is known only from the record).
bool KeyBlocked(KeyboardHookState& state, const FilterCase& c, bool alt_flag) {
  const bool alt = alt_flag && !c.held.empty() && c.held.front() == kLAlt;
  for (std::uint32_t vk : c.held) OnLowLevelKey(state, {vk, true, alt, 0});
  return OnLowLevelKey(state, {c.key, true, alt, 0});
}

TEST(SystemKeyFilterTest, EachBoxBlocksItsOwnCombinationsOnly) {
  for (bool alt_flag : {true, false}) {
    for (const FilterCase& c : kCases) {
      SharedSystemKeyChoices choices;
      choices.Set(c.box, true);
      KeyboardHookState state;
      state.choices = &choices;
      EXPECT_EQ(KeyBlocked(state, c, alt_flag), c.blocked) << c.name << " flag " << alt_flag;
      KeyboardHookState unticked;
      SharedSystemKeyChoices none;
      unticked.choices = &none;
      EXPECT_FALSE(KeyBlocked(unticked, c, alt_flag)) << c.name << " unticked";
    }
  }
}

TEST(SystemKeyFilterTest, AltReleasedAndNoFilterPassEverything) {
  SharedSystemKeyChoices choices;
  choices.Set(SystemKeyChoice::AltTab, true);
  KeyboardHookState state;
  state.choices = &choices;
  OnLowLevelKey(state, {kLAlt, true, false, 0});
  OnLowLevelKey(state, {kLAlt, false, false, 0});
  EXPECT_FALSE(OnLowLevelKey(state, {kTab, true, false, 0}));
  OnLowLevelKey(state, {kLAlt, true, false, 0});
  state.choices = nullptr;  // removed at the stop
  EXPECT_FALSE(OnLowLevelKey(state, {kTab, true, false, 0}));
}

}  // namespace
}  // namespace kv

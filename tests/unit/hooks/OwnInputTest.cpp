// A remap whose replacement sends its own trigger key: the system turns the
// injected key into a hot key press like the user's. A small stand-in for
// the system feeds every key through the hook (as Windows calls low-level
// hooks before its hot key check) and raises the hot key for unswallowed
// key-downs of the registered combination.
#include <gtest/gtest.h>

#include <deque>

#include "core/hooks/KeyboardHookEvent.h"
#include "core/hooks/OwnInput.h"

namespace kv {
namespace {

constexpr std::uint32_t kF2 = 0x71;

class KeyboardWithHotKey {
 public:
  explicit KeyboardWithHotKey(HotKeyValue hot_key) : hot_key_(hot_key) {
    ledger_.Watch(hot_key);
    hook_.own_presses = &ledger_;
  }

  // One key press (down and up) entering the system.
  void Press(std::uint32_t vk, std::uintptr_t extra_info) {
    for (bool down : {true, false}) {
      if (OnLowLevelKey(hook_, {vk, down, false, extra_info})) continue;
      if (down && hook_.modifiers.ValueOf(vk) == hot_key_) posted_.push_back(hot_key_);
    }
  }

  // The GUI thread's message loop: each press that is not one of ours
  // triggers the remap, whose replacement presses the same key again.
  int RunHotKeys(std::uintptr_t replacement_mark) {
    int triggers = 0;
    for (int guard = 0; !posted_.empty() && guard < 100; ++guard) {
      const HotKeyValue value = posted_.front();
      posted_.pop_front();
      if (ledger_.TakeOwnPress(value)) continue;
      ++triggers;
      Press(kF2, replacement_mark);
    }
    return triggers;
  }

 private:
  HotKeyValue hot_key_;
  OwnPressLedger ledger_;
  KeyboardHookState hook_;
  std::deque<HotKeyValue> posted_;
};

TEST(OwnInputTest, OwnInjectedTriggerKeysDoNotTriggerTheRemapAgain) {
  KeyboardWithHotKey system(kF2);
  system.Press(kF2, 0);
  system.Press(kF2, 0);
  EXPECT_EQ(system.RunHotKeys(kOwnInputMark), 2);
}

TEST(OwnInputTest, InputMarkedByOtherProgramsStillTriggers) {
  KeyboardWithHotKey system(kF2);
  system.Press(kF2, 0x1234);
  // Unmarked replacements feed the remap again: the guard ends the loop.
  EXPECT_EQ(system.RunHotKeys(0x1234), 100);
}

TEST(OwnInputTest, LedgerCountsOnlyWatchedCombinationsAndForgetsAtTheStop) {
  OwnPressLedger ledger;
  ledger.Watch(kF2);
  ledger.NoteOwnPress(0x72);
  EXPECT_FALSE(ledger.TakeOwnPress(0x72));
  ledger.NoteOwnPress(kF2);
  ledger.NoteOwnPress(kF2);
  EXPECT_TRUE(ledger.TakeOwnPress(kF2));
  ledger.Clear();
  EXPECT_FALSE(ledger.TakeOwnPress(kF2));
}

}  // namespace
}  // namespace kv

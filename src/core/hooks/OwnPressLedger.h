#pragma once
// Presses of remap combinations that Korvane sent itself. A remap whose
// replacement sends its own trigger key would otherwise trigger itself without
// end: the system turns the injected key into a hot key press like any other.
// The low-level keyboard hook sees each key before the system's hot key
// check, notes the own presses of watched combinations here, and the hot key
// handler drops as many presses of that combination as were noted.
//
// Watch and Clear run on the GUI thread between runs' registrations; the
// hook thread only reads the watched values and counts; nothing waits.
#include <array>
#include <atomic>

#include "core/hooks/HotKeyValue.h"

namespace kv {

class OwnPressLedger {
 public:
  static constexpr std::size_t kSlots = 64;

  // False when every slot is taken (the combination is then not guarded).
  bool Watch(HotKeyValue value);
  void Clear();
  // Hook thread: a key-down of `value` carrying Korvane's own mark.
  void NoteOwnPress(HotKeyValue value);
  // GUI thread: true when this press of `value` was one of ours (and is used up).
  bool TakeOwnPress(HotKeyValue value);

 private:
  struct Slot {
    std::atomic<HotKeyValue> value{0};
    std::atomic<int> pending{0};
  };
  Slot* Find(HotKeyValue value);
  std::array<Slot, kSlots> slots_;
};

}  // namespace kv

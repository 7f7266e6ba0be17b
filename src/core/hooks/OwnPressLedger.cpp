/*
 * Watched values sit in a fixed array of slots, each holding a value and a press count, and a
 * value of 0 marks a free slot. The GUI thread fills and empties slots and the hook thread only
 * counts presses, without locks.
 */
#include "core/hooks/OwnPressLedger.h"

namespace kv {

OwnPressLedger::Slot* OwnPressLedger::Find(HotKeyValue value) {
  if (value == 0) return nullptr;
  for (Slot& slot : slots_) {
    if (slot.value.load(std::memory_order_acquire) == value) return &slot;
  }
  return nullptr;
}

bool OwnPressLedger::Watch(HotKeyValue value) {
  if (value == 0 || Find(value) != nullptr) return true;
  for (Slot& slot : slots_) {
    if (slot.value.load(std::memory_order_relaxed) != 0) continue;
    slot.pending.store(0, std::memory_order_relaxed);
    // The count is reset before the value is published with release, so a hook thread that finds
    // the value also sees the zero count.
    slot.value.store(value, std::memory_order_release);
    return true;
  }
  return false;
}

void OwnPressLedger::Clear() {
  for (Slot& slot : slots_) {
    slot.value.store(0, std::memory_order_release);
    slot.pending.store(0, std::memory_order_relaxed);
  }
}

void OwnPressLedger::NoteOwnPress(HotKeyValue value) {
  if (Slot* slot = Find(value)) slot->pending.fetch_add(1, std::memory_order_acq_rel);
}

bool OwnPressLedger::TakeOwnPress(HotKeyValue value) {
  Slot* slot = Find(value);
  if (slot == nullptr) return false;
  int pending = slot->pending.load(std::memory_order_acquire);
  // compare_exchange_weak reloads `pending` when it fails, so a concurrent press or a spurious
  // failure just retries; the count never drops below zero.
  while (pending > 0) {
    if (slot->pending.compare_exchange_weak(pending, pending - 1, std::memory_order_acq_rel))
      return true;
  }
  return false;
}

}  // namespace kv

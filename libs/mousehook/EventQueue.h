#pragma once
// The events the hook thread hands to the delivery thread. The hook only
// appends under a lock held for a few instructions; the delivery thread waits
// here and takes one event at a time, oldest first. Consecutive moves fold
// into the latest one, so a pointer moving while the receiver is busy costs
// one entry: a receiver that is busy handles back-to-back moves as one
// anyway, and a move between two other events keeps its place.
//
// The queue is bounded, so a receiver that stays busy cannot make the
// library grow without end; an event that finds it full is refused and
// counted, never dropped silently.
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <optional>

#include "mousehook.h"

namespace mousehook {

class EventQueue {
 public:
  static constexpr std::size_t kCapacity = 1024;

  explicit EventQueue(std::size_t capacity = kCapacity) : capacity_(capacity) {}

  // False when the event is not kept: the queue is full (the event counts
  // as lost) or closed.
  bool Push(const KvMouseHookRecord& event);
  // The oldest event, waiting for one; nothing once the queue is closed.
  std::optional<KvMouseHookRecord> Pop();
  // Wakes the waiting Pop and refuses everything from now on.
  void Close();
  // The events refused because the queue was full.
  DWORD Lost() const { return lost_.load(std::memory_order_relaxed); }

 private:
  const std::size_t capacity_;
  std::mutex lock_;
  std::condition_variable ready_;
  std::deque<KvMouseHookRecord> events_;
  bool closed_ = false;
  std::atomic<DWORD> lost_{0};
};

}  // namespace mousehook

#pragma once
// The events the hook thread hands to the delivery thread. The hook only
// appends under a lock held for a few instructions; the delivery thread waits
// here and takes one event at a time. Consecutive moves fold into the latest
// one, so a pointer moving while the receiver is busy costs one entry.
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

  // False when the queue is full (the event is dropped) or closed.
  bool Push(const MouseHookEvent& event);
  // The next event, or nothing once the queue is closed.
  std::optional<MouseHookEvent> Pop();
  void Close();

 private:
  std::mutex lock_;
  std::condition_variable ready_;
  std::deque<MouseHookEvent> events_;
  bool closed_ = false;
};

}  // namespace mousehook

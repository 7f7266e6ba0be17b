#include "EventQueue.h"

namespace mousehook {

bool EventQueue::Push(const KvMouseHookRecord& event) {
  {
    std::lock_guard<std::mutex> hold(lock_);
    if (closed_) return false;
    if (event.message == WM_MOUSEMOVE && !events_.empty() &&
        events_.back().message == WM_MOUSEMOVE) {
      events_.back() = event;
      return true;
    }
    if (events_.size() >= capacity_) {
      lost_.fetch_add(1, std::memory_order_relaxed);
      return false;
    }
    events_.push_back(event);
  }
  ready_.notify_one();
  return true;
}

std::optional<KvMouseHookRecord> EventQueue::Pop() {
  std::unique_lock<std::mutex> hold(lock_);
  ready_.wait(hold, [this] { return closed_ || !events_.empty(); });
  if (closed_) return std::nullopt;
  KvMouseHookRecord event = events_.front();
  events_.pop_front();
  return event;
}

void EventQueue::Close() {
  {
    std::lock_guard<std::mutex> hold(lock_);
    closed_ = true;
    events_.clear();
  }
  ready_.notify_all();
}

}  // namespace mousehook

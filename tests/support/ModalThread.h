#pragma once
// A modal call (a dialog, a message box) run on a thread of its own while the
// test thread drives its window as a user would. Should a test fail with the
// window still up, `closeLeftover` is called until the call returns, so that
// a failed test never hangs the run.
#include <windows.h>

#include <atomic>
#include <functional>
#include <thread>

#include "Driver.h"

namespace kv::test {

template <typename Result>
class ModalThread {
 public:
  ModalThread(std::function<Result()> run, std::function<void()> closeLeftover)
      : closeLeftover_(std::move(closeLeftover)), thread_([this, run = std::move(run)] {
          result_ = run();
          returned_ = true;
        }) {}
  ~ModalThread() { Join(); }
  ModalThread(const ModalThread&) = delete;
  ModalThread& operator=(const ModalThread&) = delete;

  // Waits for the modal call to return and gives its result. A test that
  // checks how a window closes waits for that first: this closes leftovers.
  Result Finish() {
    Join();
    return result_;
  }

 private:
  void Join() {
    if (!thread_.joinable()) return;
    test::WaitUntil(
        [this] {
          if (returned_) return true;
          closeLeftover_();
          return false;
        },
        20s);
    thread_.join();
  }

  std::function<void()> closeLeftover_;
  Result result_{};
  std::atomic<bool> returned_{false};
  std::thread thread_;  // last: it starts at once and uses the members above
};

}  // namespace kv::test

#pragma once
// Helpers shared by the remote client's tests: wire integers, the requests a
// client sent, and waiting on a condition with a deadline.
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "wire/Protocol.h"

namespace kv::remote_test {

inline std::string Int(std::int32_t v) {
  std::string out;
  wire::AppendInt(out, v);
  return out;
}

// Every whole request in `sent`, in order.
inline std::vector<protocol::Request> Requests(const std::string& sent) {
  wire::MemorySource source(sent);
  std::vector<protocol::Request> requests;
  protocol::Request request;
  while (protocol::ReadRequest(source, request) == protocol::ReadOutcome::Read) {
    requests.push_back(request);
  }
  return requests;
}

// True once `condition` holds; false when 20 seconds passed first.
template <typename Condition>
bool WaitFor(Condition condition) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::yield();
  }
  return true;
}

}  // namespace kv::remote_test

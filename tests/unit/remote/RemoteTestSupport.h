#pragma once
// Helpers shared by the remote client's tests: wire integers, the requests a
// client sent, and how long to wait for the threads of the server and the client.
#include <chrono>
#include <string>
#include <vector>

#include "Wait.h"
#include "core/wire/Protocol.h"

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

using test::WaitUntil;

// How long a test waits for the server's or the client's own threads.
inline constexpr std::chrono::milliseconds kOtherThreadDeadline = std::chrono::seconds(20);

}  // namespace kv::remote_test

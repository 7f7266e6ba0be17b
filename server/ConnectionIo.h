#pragma once
// Blocking reads and writes on an accepted connection, with the idle bound
// as the system's receive and send time-outs.
#include <chrono>
#include <optional>
#include <string_view>

#include "core/wire/WireBytes.h"

namespace kv::server {

void SetConnectionTimeouts(int fd, int idleSeconds);

// Reads until `count` bytes arrived; false on a close, an error, the idle
// time-out or the deadline.
class ConnectionSource : public wire::ByteSource {
 public:
  using Deadline = std::chrono::steady_clock::time_point;

  explicit ConnectionSource(int fd) : fd_(fd) {}
  bool ReadExact(char* buffer, std::size_t count) override;
  // Every read from now on must end by `deadline` (none: each receive
  // waits up to the idle time-out alone), so a peer that trickles its bytes
  // in cannot stretch a read without end.
  void SetDeadline(std::optional<Deadline> deadline) { deadline_ = deadline; }

 private:
  bool WaitReadable() const;

  int fd_;
  std::optional<Deadline> deadline_;
};

bool SendAll(int fd, std::string_view bytes);

}  // namespace kv::server

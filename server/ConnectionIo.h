#pragma once
// Blocking reads and writes on an accepted connection, with the idle bound
// as the system's receive and send time-outs.
#include <string_view>

#include "remote/WireBytes.h"

namespace kv::server {

void SetConnectionTimeouts(int fd, int idleSeconds);

// Reads until `count` bytes arrived; false on a close, an error or the idle
// time-out.
class ConnectionSource : public wire::ByteSource {
 public:
  explicit ConnectionSource(int fd) : fd_(fd) {}
  bool ReadExact(char* buffer, std::size_t count) override;

 private:
  int fd_;
};

bool SendAll(int fd, std::string_view bytes);

}  // namespace kv::server

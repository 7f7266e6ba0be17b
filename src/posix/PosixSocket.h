#pragma once
// The socket interfaces over POSIX sockets, for the data server and the
// native tests. errno values are reported as the core's error kinds.
#include <cstdint>

#include "core/platform/StreamSocket.h"

namespace kv {

// The error kind of an errno value (Other for the ones without a kind).
SocketError SocketErrorOf(int posixError);

class PosixSocketSystem : public SocketSystem {
 public:
  std::string StartFailure() override { return {}; }
  std::unique_ptr<StreamSocket> OpenTcp(SocketError& error) override;
  std::optional<std::uint32_t> ResolveIpv4(std::string_view name) override;
};

// A TCP port of 127.0.0.1 that nothing listens on: the system's choice for a
// socket bound to port 0, then closed (0 when none could be had).
std::uint16_t FreeLoopbackPort();

}  // namespace kv

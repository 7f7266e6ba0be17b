#pragma once
// The socket interfaces over POSIX sockets, for the data server and the
// native tests. errno values are reported as the Windows Sockets numbers the
// core expects.
#include <cstdint>

#include "platform/StreamSocket.h"

namespace kv {

// The Windows Sockets number of an errno value (10000 + the value for the
// ones without a counterpart).
std::int32_t WinsockErrorOf(int posixError);

class PosixSocketSystem : public SocketSystem {
 public:
  std::int32_t StartError() override { return 0; }
  std::unique_ptr<StreamSocket> OpenTcp(std::int32_t& error) override;
  std::optional<std::uint32_t> ResolveIpv4(std::string_view name) override;
};

// A TCP port of 127.0.0.1 that nothing listens on: the system's choice for a
// socket bound to port 0, then closed (0 when none could be had).
std::uint16_t FreeLoopbackPort();

}  // namespace kv

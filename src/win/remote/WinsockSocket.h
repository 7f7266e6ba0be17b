#pragma once
// The socket interfaces over Windows Sockets 2.2. The library is started once
// when the system object is made (one per process, made at program start) and
// cleaned up when it goes, if it started.
#include "platform/StreamSocket.h"

namespace kv::win {

class WinsockSocketSystem : public SocketSystem {
 public:
  WinsockSocketSystem();
  ~WinsockSocketSystem() override;
  WinsockSocketSystem(const WinsockSocketSystem&) = delete;
  WinsockSocketSystem& operator=(const WinsockSocketSystem&) = delete;

  std::int32_t StartError() override { return startError_; }
  std::unique_ptr<StreamSocket> OpenTcp(std::int32_t& error) override;
  std::optional<std::uint32_t> ResolveIpv4(std::string_view name) override;

 private:
  std::int32_t startError_ = 0;
};

}  // namespace kv::win

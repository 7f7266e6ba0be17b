#pragma once
// The socket interfaces over Windows Sockets 2.2. The library is started once
// when the system object is made (one per process, made at program start) and
// cleaned up when it goes, if it started.
#include <mutex>
#include <set>
#include <vector>

#include "core/platform/StreamSocket.h"

namespace kv::win {

class WinsockSocketSystem : public SocketSystem {
 public:
  WinsockSocketSystem();
  ~WinsockSocketSystem() override;
  WinsockSocketSystem(const WinsockSocketSystem&) = delete;
  WinsockSocketSystem& operator=(const WinsockSocketSystem&) = delete;

  std::string StartFailure() override;
  // Called by a socket as it closes, with its handle value.
  void NoteClosed(std::uintptr_t handle);
  std::unique_ptr<StreamSocket> OpenTcp(SocketError& error) override;
  std::optional<std::uint32_t> ResolveIpv4(std::string_view name) override;

 private:
  std::int32_t startError_ = 0;
  // Under Wine (8.0, observed here) a new socket that gets the handle value
  // of a connection closed earlier fails its sends ("not a socket"). Such values
  // are never handed out again: the socket that gets one is kept aside,
  // open and unused, until the system goes.
  std::mutex lock_;
  std::set<std::uintptr_t> closed_;
  std::vector<std::uintptr_t> parked_;
};

}  // namespace kv::win

#pragma once
// A scripted socket library: each receive takes from the next scripted
// arrival (never more than arrived in it, so partial and split reads are
// written as separate arrivals), sends are recorded, and errors are given
// where the script puts them. When the script runs out the peer has closed.
#include <atomic>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/platform/StreamSocket.h"

namespace kv::remote_test {

struct Arrival {
  std::string bytes;
  SocketError error = SocketError::None;  // else the receive fails with it instead
};

// What one connection's peer does; shared with the socket the test sees.
struct ScriptedPeer {
  std::deque<Arrival> arrivals;
  // Errors returned by the next sends, one each, before sends succeed.
  std::deque<SocketError> sendErrors;
  SocketError connectError = SocketError::None;
  // Readiness checks that report "not yet" before the socket is writable.
  int notWritable = 0;
  // Set: the readiness check reports the connection failed with it.
  SocketError writeError = SocketError::None;
  std::set<std::int32_t> refusedReceiveBuffers;
  // While set, a receive waits (as one on a stalled service would); `held`
  // says one is waiting.
  std::atomic<bool> holdReceives{false};
  std::atomic<bool> held{false};

  std::string sent;
  std::vector<std::int32_t> sendSizes;
  std::map<SocketOption, std::int32_t> options;
  std::vector<SocketClose> closes;
  int receiveCalls = 0;
  std::uint32_t connectedAddress = 0;
  std::uint16_t connectedPort = 0;
  std::int32_t connectTimeoutMs = 0;

  void Reply(const std::string& bytes) { arrivals.push_back({bytes, SocketError::None}); }
  bool Closed() const { return !closes.empty(); }
};

class ScriptedSocketSystem : public SocketSystem {
 public:
  // The peer of the next socket opened; each OpenTcp takes the next one.
  std::shared_ptr<ScriptedPeer> AddPeer();
  std::map<std::string, std::uint32_t> names;  // host name -> address
  std::string startFailure;
  std::atomic<int> opened{0};

  std::string StartFailure() override { return startFailure; }
  std::unique_ptr<StreamSocket> OpenTcp(SocketError& error) override;
  std::optional<std::uint32_t> ResolveIpv4(std::string_view name) override;

 private:
  std::deque<std::shared_ptr<ScriptedPeer>> peers_;
};

}  // namespace kv::remote_test

/*
 * Implements the scripted sockets: each socket opened is bound to the next queued ScriptedPeer,
 * and all of its calls act on that peer. Sends, options, connect arguments and closes are written
 * into the peer for the test to inspect. Receives take from the peer's arrivals in order, and
 * queued errors are returned at the point where the script places them.
 */
#include "ScriptedSocket.h"

#include <algorithm>
#include <cstring>
#include <thread>

namespace kv::remote_test {
namespace {

class ScriptedSocket : public StreamSocket {
 public:
  explicit ScriptedSocket(std::shared_ptr<ScriptedPeer> peer) : peer_(std::move(peer)) {}

  SocketError Connect(std::uint32_t ipv4, std::uint16_t port, std::int32_t timeoutMs) override {
    peer_->connectedAddress = ipv4;
    peer_->connectedPort = port;
    peer_->connectTimeoutMs = timeoutMs;
    return peer_->connectError;
  }

  bool SetOption(SocketOption option, std::int32_t value) override {
    // A receive buffer size listed as refused fails and is not recorded in `options`.
    if (option == SocketOption::ReceiveBufferBytes && peer_->refusedReceiveBuffers.count(value)) {
      return false;
    }
    peer_->options[option] = value;
    return true;
  }

  SocketIo WaitWritable(std::int32_t) override {
    // A write error is reported before any of the "not yet" answers still left on the countdown.
    if (peer_->writeError != SocketError::None) return {-1, peer_->writeError};
    if (peer_->notWritable > 0) {
      --peer_->notWritable;
      return {0, SocketError::None};
    }
    return {1, SocketError::None};
  }

  SocketIo Send(const char* bytes, std::int32_t count) override {
    // Each queued send error is used up by exactly one send. Nothing is recorded for that send.
    if (!peer_->sendErrors.empty()) {
      const SocketError error = peer_->sendErrors.front();
      peer_->sendErrors.pop_front();
      return {-1, error};
    }
    peer_->sent.append(bytes, static_cast<std::size_t>(count));
    peer_->sendSizes.push_back(count);
    return {count, SocketError::None};
  }

  SocketIo Receive(char* buffer, std::int32_t size) override {
    // Spins until the test clears `holdReceives`, and sets `held` so the test can tell a receive
    // is blocked.
    while (peer_->holdReceives) {
      peer_->held = true;
      std::this_thread::yield();
    }
    ++peer_->receiveCalls;
    auto& arrivals = peer_->arrivals;
    // An empty script reads as the peer having closed the connection: zero bytes and no error.
    if (arrivals.empty()) return {0, SocketError::None};
    Arrival& next = arrivals.front();
    if (next.error != SocketError::None) {
      const SocketError error = next.error;
      arrivals.pop_front();
      return {-1, error};
    }
    // A receive never goes past the current arrival. For example, a 4-byte read of a 10-byte
    // arrival returns 4 bytes and leaves 6 for the next receive.
    const std::size_t n = std::min(static_cast<std::size_t>(size), next.bytes.size());
    std::memcpy(buffer, next.bytes.data(), n);
    next.bytes.erase(0, n);
    if (next.bytes.empty()) arrivals.pop_front();
    return {static_cast<std::int32_t>(n), SocketError::None};
  }

  SocketIo BytesWaiting() override {
    std::int32_t waiting = 0;
    for (const auto& arrival : peer_->arrivals) {
      waiting += static_cast<std::int32_t>(arrival.bytes.size());
    }
    return {waiting, SocketError::None};
  }

  // Only the first close is recorded, so a socket closed by the client is not recorded again when
  // the destructor runs.
  void Close(SocketClose how) override {
    if (closed_) return;
    closed_ = true;
    peer_->closes.push_back(how);
  }

  ~ScriptedSocket() override { Close(SocketClose::Graceful); }

 private:
  std::shared_ptr<ScriptedPeer> peer_;
  bool closed_ = false;
};

}  // namespace

// Peers are handed to OpenTcp in the order they were added.
std::shared_ptr<ScriptedPeer> ScriptedSocketSystem::AddPeer() {
  peers_.push_back(std::make_shared<ScriptedPeer>());
  return peers_.back();
}

std::unique_ptr<StreamSocket> ScriptedSocketSystem::OpenTcp(SocketError& error) {
  // Every attempt is counted, including one that fails because no peer is left.
  ++opened;
  if (peers_.empty()) {
    error = SocketError::Other;  // no more sockets to be had
    return nullptr;
  }
  auto peer = peers_.front();
  peers_.pop_front();
  error = SocketError::None;
  return std::make_unique<ScriptedSocket>(std::move(peer));
}

std::optional<std::uint32_t> ScriptedSocketSystem::ResolveIpv4(std::string_view name) {
  // Only names the test put into `names` resolve; any other name gives no address.
  const auto found = names.find(std::string(name));
  if (found == names.end()) return std::nullopt;
  return found->second;
}

}  // namespace kv::remote_test

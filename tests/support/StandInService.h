#pragma once
// Small stand-ins for the data service, on a free port of 127.0.0.1, for the
// ways a real service or network goes wrong: one that accepts and then says
// nothing, one that answers the login and then trickles a reply one byte a
// second, and a relay in front of the real service that counts the client's
// keep-alive requests and can cut the connection when the client asks for
// its second update file. Every thread of a stand-in wakes at least every
// 100 ms to see whether it should end, so none outlives the object.
#include <winsock2.h>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace kv::test {

class StandInService {
 public:
  enum class Kind {
    Silent,   // accepts, reads what comes, never answers
    Trickle,  // answers the login, then a reply announcing 1 MB, one byte a second
    Relay,    // passes everything between the client and the real service
  };

  // `upstreamPort`: the real service behind a relay.
  explicit StandInService(Kind kind, std::uint16_t upstreamPort = 0);
  ~StandInService();
  StandInService(const StandInService&) = delete;
  StandInService& operator=(const StandInService&) = delete;

  std::uint16_t Port() const { return port_; }
  // A relay closes both sides when the client's second update file request
  // (9997) comes, before it reaches the service.
  void CutAtSecondUpdateFile() { cutAtSecondFile_ = true; }
  // Keep-alive requests (a lone 4) the client sent through a relay.
  int KeepAlives() const { return keepAlives_; }
  // Update file requests (9997) seen.
  int UpdateFileRequests() const { return fileRequests_; }

 private:
  void Accept();
  void Serve(SOCKET client);
  void Relay(SOCKET client);
  void Pump(SOCKET from, SOCKET to, bool fromClient);
  bool Stopping() const { return stopping_; }

  Kind kind_;
  std::uint16_t upstreamPort_;
  std::uint16_t port_ = 0;
  SOCKET listener_ = INVALID_SOCKET;
  std::atomic<bool> stopping_{false};
  std::atomic<bool> cutAtSecondFile_{false};
  std::atomic<int> keepAlives_{0};
  std::atomic<int> fileRequests_{0};
  std::mutex lock_;
  std::vector<std::thread> threads_;
  std::thread acceptor_;
};

}  // namespace kv::test

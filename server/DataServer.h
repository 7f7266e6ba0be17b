#pragma once
// The listening side: accepts connections on one address and serves each on
// a thread of its own, within bounds: at most `maxConnections` at once (a
// connection beyond them is closed at once), an idle connection is closed
// after `idleSeconds`, and every request is bounded by the wire's limits.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <set>
#include <string>
#include <thread>

#include "DataStore.h"
#include "ReplyCache.h"
#include "RequestHandler.h"

namespace kv::server {

struct ServerLimits {
  int maxConnections = 256;
  int idleSeconds = 120;
  // Off where something else writes to the same data (a shared database).
  bool cacheReplies = true;
};

class DataServer {
 public:
  DataServer(DataStore& store, ServiceConfig config, ServerLimits limits);
  ~DataServer();
  DataServer(const DataServer&) = delete;
  DataServer& operator=(const DataServer&) = delete;

  // Binds and listens; port 0 picks a free port. False with `error` set.
  bool Listen(const std::string& host, std::uint16_t port, std::string& error);
  std::uint16_t Port() const { return port_; }
  // Accepts until Stop.
  void Run();
  // Run on a thread of its own.
  void Start();
  // Stops accepting, ends every connection and waits for their threads.
  void Stop();
  // Ends Run from a signal handler: only writes to a pipe.
  void RequestStopFromSignal() const;

 private:
  void Serve(int fd);
  void Admit(int fd);
  void Forget(int fd);

  DataStore& store_;
  const ServiceConfig config_;
  const ServerLimits limits_;
  int listener_ = -1;
  int wake_[2] = {-1, -1};
  std::uint16_t port_ = 0;
  std::thread runner_;
  std::atomic<bool> stopping_{false};
  std::mutex lock_;
  std::condition_variable idle_;
  std::set<int> connections_;
  ReplyCache cache_;
};

}  // namespace kv::server

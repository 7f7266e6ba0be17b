#pragma once
// The listening side: accepts connections on one address and serves each on
// a thread of its own, within bounds: at most `maxConnections` at once (a
// connection beyond them is closed at once), an idle connection is closed
// after `idleSeconds`, a connection must have logged in within that time too,
// and every request is bounded by the wire's limits. Before its login a
// connection is read no further than a login.
#include <atomic>
#include <cstdint>
#include <list>
#include <mutex>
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
  // Stops accepting, ends every connection and joins their threads; a
  // connection in the middle of a statement ends with the statement.
  void Stop();
  // Ends Run from a signal handler: only writes to a pipe.
  void RequestStopFromSignal() const;

 private:
  // One accepted connection and the thread that serves it. The thread
  // closes the socket and marks it ended; whoever reaps it joins the thread.
  struct Connection {
    int fd = -1;
    bool ended = false;
    std::thread thread;
  };

  void Serve(Connection& connection);
  void Admit(int fd);
  void Forget(Connection& connection);
  // Joins the threads of ended connections, so that they do not pile up.
  void ReapEnded();

  DataStore& store_;
  const ServiceConfig config_;
  const ServerLimits limits_;
  int listener_ = -1;
  int wake_[2] = {-1, -1};
  std::uint16_t port_ = 0;
  std::thread runner_;
  std::atomic<bool> stopping_{false};
  std::mutex lock_;
  std::list<Connection> connections_;  // stable addresses for their threads
  ReplyCache cache_;
};

}  // namespace kv::server

#pragma once
// The listening side: accepts connections on one address and serves each on
// a thread of its own, within bounds: at most `maxConnections` at once, an
// idle connection is closed after `idleSeconds`, a connection must have
// logged in within `loginSeconds`, and every request is bounded by the
// wire's limits. Before its login a connection is read no further than a
// login. Once half the slots are taken, connections that have sent no login
// yet (strangers) hold at most half of them, and those of one address an
// eighth: a newcomer beyond
// either share replaces the oldest such stranger, so strangers never keep
// out a client that logs in for long, and a client that did (or whose login
// is being checked) is never put out for one.
#include <atomic>
#include <chrono>
#include <condition_variable>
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
  // A login must have arrived this long after the connection was accepted
  // (and within the idle bound).
  int loginSeconds = 5;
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
  // The same, but waits for the connections' threads at most `patience`:
  // false when a statement still runs then (its thread is left running; the
  // caller ends the process).
  bool StopWithin(std::chrono::milliseconds patience);
  // Ends Run from a signal handler: only writes to a pipe.
  void RequestStopFromSignal() const;

 private:
  // One accepted connection and the thread that serves it. The thread
  // closes the socket and marks it ended; whoever reaps it joins the thread.
  enum class Stage : std::uint8_t { Silent, LoggingIn, LoggedIn };
  struct Connection {
    int fd = -1;
    std::uint32_t address = 0;
    std::chrono::steady_clock::time_point accepted{};
    Stage stage = Stage::Silent;  // written by its thread under the lock
    bool ended = false;
    // Shut down to make room; its thread has yet to end.
    bool evicted = false;
    std::thread thread;
  };

  void Serve(Connection& connection);
  void Admit(int fd, std::uint32_t address);
  // Under the lock: makes room for a newcomer from `address`; false when
  // every slot is held by clients that logged in.
  bool MakeRoom(std::uint32_t address);
  void SetStage(Connection& connection, Stage stage);

  static constexpr std::chrono::milliseconds kSilentGrace{1000};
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
  std::condition_variable connectionEnded_;
  std::list<Connection> connections_;  // stable addresses for their threads, oldest first
  ReplyCache cache_;
};

}  // namespace kv::server

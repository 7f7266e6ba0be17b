#include "DataServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <iterator>
#include <system_error>

#include "ConnectionIo.h"
#include "core/wire/NormalizeAddress.h"

namespace kv::server {

DataServer::DataServer(DataStore& store, ServiceConfig config, ServerLimits limits)
    : store_(store), config_(std::move(config)), limits_(limits) {}

DataServer::~DataServer() {
  Stop();
  if (listener_ >= 0) ::close(listener_);
  for (const int fd : wake_) {
    if (fd >= 0) ::close(fd);
  }
}

bool DataServer::Listen(const std::string& host, std::uint16_t port, std::string& error) {
  const auto address = ParseDottedIpv4(host);
  if (!address) {
    error = "not a dotted IPv4 address: " + host;
    return false;
  }
  listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const int on = 1;
  ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  sockaddr_in bound{};
  bound.sin_family = AF_INET;
  bound.sin_port = htons(port);
  bound.sin_addr.s_addr = htonl(*address);
  socklen_t size = sizeof bound;
  if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&bound), sizeof bound) != 0 ||
      ::listen(listener_, 128) != 0 ||
      ::getsockname(listener_, reinterpret_cast<sockaddr*>(&bound), &size) != 0 ||
      ::pipe2(wake_, O_CLOEXEC) != 0) {
    error = std::strerror(errno);
    return false;
  }
  port_ = ntohs(bound.sin_port);
  return true;
}

void DataServer::Run() {
  pollfd watched[2] = {{listener_, POLLIN, 0}, {wake_[0], POLLIN, 0}};
  while (!stopping_) {
    if (::poll(watched, 2, -1) < 0 && errno != EINTR) break;
    if (stopping_ || (watched[1].revents & POLLIN)) break;
    if (!(watched[0].revents & POLLIN)) continue;
    sockaddr_in peer{};
    socklen_t size = sizeof peer;
    const int fd = ::accept4(listener_, reinterpret_cast<sockaddr*>(&peer), &size, SOCK_CLOEXEC);
    if (fd >= 0) Admit(fd, ntohl(peer.sin_addr.s_addr));
  }
}

// Silent connections are those that have sent no login yet; a login being
// checked, or a client that logged in, is never put out. Only a silent
// connection older than kSilentGrace may give way: a client on a busy
// machine sends its login within that time.
bool DataServer::MakeRoom(std::uint32_t address) {
  const int silentShare = std::max(1, limits_.maxConnections / 2);
  const int addressShare = std::max(1, limits_.maxConnections / 8);
  const auto matured = std::chrono::steady_clock::now() - kSilentGrace;
  int live = 0;
  int silent = 0;
  int silentFromAddress = 0;
  Connection* oldest = nullptr;
  Connection* oldestFromAddress = nullptr;
  for (Connection& connection : connections_) {
    if (connection.ended || connection.evicted) continue;
    ++live;
    if (connection.stage != Stage::Silent) continue;
    ++silent;
    const bool mayLeave = connection.accepted <= matured;
    if (mayLeave && !oldest) oldest = &connection;
    if (connection.address == address) {
      ++silentFromAddress;
      if (mayLeave && !oldestFromAddress) oldestFromAddress = &connection;
    }
  }
  // With half the slots free there is no contest: a burst of clients (an
  // office starting at once behind one address) is let in whole.
  if (live < limits_.maxConnections / 2) return true;
  Connection* leaving = nullptr;
  if (silentFromAddress >= addressShare) leaving = oldestFromAddress;
  if (!leaving && (silent >= silentShare || live >= limits_.maxConnections)) leaving = oldest;
  if (live >= limits_.maxConnections && !leaving) return false;
  if (leaving) {
    // Wakes its thread, which then closes the socket and ends.
    leaving->evicted = true;
    ::shutdown(leaving->fd, SHUT_RDWR);
  }
  return true;
}

void DataServer::Admit(int fd, std::uint32_t address) {
  ReapEnded();
  std::lock_guard<std::mutex> hold(lock_);
  if (!MakeRoom(address)) {
    ::close(fd);
    return;
  }
  Connection& connection = connections_.emplace_back();
  connection.fd = fd;
  connection.address = address;
  connection.accepted = std::chrono::steady_clock::now();
  // The thread waits for the lock before it marks itself ended, so it is
  // stored before anyone may join it.
  try {
    connection.thread = std::thread([this, &connection] { Serve(connection); });
  } catch (const std::system_error&) {
    // No thread to be had: this connection is turned away, the service goes on.
    connections_.pop_back();
    ::close(fd);
  }
}

void DataServer::ReapEnded() {
  std::list<Connection> ended;
  {
    std::lock_guard<std::mutex> hold(lock_);
    for (auto it = connections_.begin(); it != connections_.end();) {
      const auto next = std::next(it);
      if (it->ended) ended.splice(ended.end(), connections_, it);
      it = next;
    }
  }
  for (Connection& connection : ended) connection.thread.join();
}

void DataServer::Forget(Connection& connection) {
  std::lock_guard<std::mutex> hold(lock_);
  ::close(connection.fd);
  connection.ended = true;
  connectionEnded_.notify_all();
}

void DataServer::SetStage(Connection& connection, Stage stage) {
  std::lock_guard<std::mutex> hold(lock_);
  connection.stage = stage;
}

void DataServer::Serve(Connection& connection) {
  const int fd = connection.fd;
  try {
    SetConnectionTimeouts(fd, limits_.idleSeconds);
    ConnectionSource source(fd);
    source.SetDeadline(std::chrono::steady_clock::now() +
                       std::chrono::seconds(std::min(limits_.loginSeconds, limits_.idleSeconds)));
    RequestHandler handler(store_, config_, limits_.cacheReplies ? &cache_ : nullptr);
    protocol::Request request;
    while (!stopping_) {
      const auto outcome = protocol::ReadRequest(source, request, !handler.LoggedIn());
      if (outcome != protocol::ReadOutcome::Read && outcome != protocol::ReadOutcome::NotLogin) {
        break;
      }
      if (connection.stage == Stage::Silent) SetStage(connection, Stage::LoggingIn);
      const RequestHandler::Answer answer = handler.Handle(request);
      if (!SendAll(fd, answer.reply) || !answer.keepOpen) break;
      if (handler.LoggedIn() && connection.stage != Stage::LoggedIn) {
        SetStage(connection, Stage::LoggedIn);
        source.SetDeadline(std::nullopt);
      }
    }
  } catch (...) {
    // A connection that fails ends alone; the service goes on.
  }
  Forget(connection);
}

void DataServer::RequestStopFromSignal() const {
  if (wake_[1] < 0) return;
  const char byte = 1;
  [[maybe_unused]] const auto written = ::write(wake_[1], &byte, 1);
}

void DataServer::Start() {
  runner_ = std::thread([this] { Run(); });
}

void DataServer::Stop() { StopWithin(std::chrono::milliseconds::max()); }

bool DataServer::StopWithin(std::chrono::milliseconds patience) {
  if (!stopping_.exchange(true)) {
    RequestStopFromSignal();
    if (runner_.joinable()) runner_.join();
  }
  std::list<Connection> ended;
  bool allEnded = false;
  {
    std::unique_lock<std::mutex> hold(lock_);
    // Wakes every read and write; the threads then close their sockets.
    for (const Connection& connection : connections_) {
      if (!connection.ended) ::shutdown(connection.fd, SHUT_RDWR);
    }
    const auto everyoneEnded = [this] {
      return std::all_of(connections_.begin(), connections_.end(),
                         [](const Connection& connection) { return connection.ended; });
    };
    if (patience == std::chrono::milliseconds::max()) {
      connectionEnded_.wait(hold, everyoneEnded);
      allEnded = true;
    } else {
      allEnded = connectionEnded_.wait_for(hold, patience, everyoneEnded);
    }
    for (auto it = connections_.begin(); it != connections_.end();) {
      const auto next = std::next(it);
      if (it->ended) ended.splice(ended.end(), connections_, it);
      it = next;
    }
  }
  for (Connection& connection : ended) connection.thread.join();
  return allEnded;
}

}  // namespace kv::server

#include "DataServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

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
    const int fd = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd >= 0) Admit(fd);
  }
}

void DataServer::Admit(int fd) {
  ReapEnded();
  std::lock_guard<std::mutex> hold(lock_);
  if (static_cast<int>(connections_.size()) >= limits_.maxConnections) {
    ::close(fd);
    return;
  }
  Connection& connection = connections_.emplace_back();
  connection.fd = fd;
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
}

void DataServer::Serve(Connection& connection) {
  const int fd = connection.fd;
  try {
    SetConnectionTimeouts(fd, limits_.idleSeconds);
    ConnectionSource source(fd);
    source.SetDeadline(std::chrono::steady_clock::now() +
                       std::chrono::seconds(limits_.idleSeconds));
    RequestHandler handler(store_, config_, limits_.cacheReplies ? &cache_ : nullptr);
    protocol::Request request;
    while (!stopping_) {
      const auto outcome = protocol::ReadRequest(source, request, !handler.LoggedIn());
      if (outcome != protocol::ReadOutcome::Read && outcome != protocol::ReadOutcome::NotLogin) {
        break;
      }
      const RequestHandler::Answer answer = handler.Handle(request);
      if (!SendAll(fd, answer.reply) || !answer.keepOpen) break;
      if (handler.LoggedIn()) source.SetDeadline(std::nullopt);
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

void DataServer::Stop() {
  if (stopping_.exchange(true)) return;
  RequestStopFromSignal();
  if (runner_.joinable()) runner_.join();
  std::list<Connection> all;
  {
    std::lock_guard<std::mutex> hold(lock_);
    // Wakes every read and write; the threads then close their sockets.
    for (const Connection& connection : connections_) {
      if (!connection.ended) ::shutdown(connection.fd, SHUT_RDWR);
    }
    all.splice(all.end(), connections_);
  }
  for (Connection& connection : all) connection.thread.join();
}

}  // namespace kv::server
